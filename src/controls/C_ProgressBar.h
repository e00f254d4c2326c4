#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>

namespace orv {

// The busy and progress bar shown over the graph and in the save dialog while the editor talks to
// the device at length: a yellow border, a red-to-blue gradient for the completed share, one line of
// text. Not skinned.
class C_ProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit C_ProgressBar(QWidget* parent = nullptr);

    std::int16_t Value() const { return value_; }
    void SetValue(std::int16_t v);
    std::int16_t MaxValue() const { return maxValue_; }
    void SetMaxValue(std::int16_t m);
    std::uint8_t ShowContent() const { return showContent_; }
    void SetShowContent(std::uint8_t c) { showContent_ = c; }

    // The text the bar shows now.
    QString Text() const;
    // The completed width: W x Value / MaxValue, halves to even; 0 while MaxValue is 0.
    int Fill() const;
    // Composes the bar at its current size onto the inner surface.
    void Redraw();
    const QImage& Surface() const { return surface_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    std::int16_t value_ = 0;
    std::int16_t maxValue_ = 100;
    std::uint8_t showContent_ = 0;
    QImage surface_;
};

} // namespace orv
