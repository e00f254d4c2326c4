#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

namespace orv {

// One band of the main window: its skin picture stretched to the band, the wells of its groups and
// the captions of its controls, all painted at the screen's own resolution. Controls take their
// background snapshots from it.
class SkinPanel : public QWidget {
public:
    enum class Align { Left, Centre, Right };

    SkinPanel(int backgroundId, QWidget* parent);

    void AddCaption(const QRect& field, const QString& text, Align align);
    void AddWell(const QRect& rect, const QString& title);

    struct Caption {
        QRect field;
        QString text;
        Align align;
    };
    struct Well {
        QRect rect;
        QString title;
    };
    const std::vector<Caption>& Captions() const { return captions_; }
    const std::vector<Well>& Wells() const { return wells_; }

    static const QColor kCaptionColour;
    static const QColor kTitleColour;
    // Where a caption's text starts and stands in its field: left edge and baseline.
    static QPointF TextOrigin(const Caption& c);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Composes the band once at the size and pixel ratio it is drawn at; every paint then copies
    // the part it needs (each control's background snapshot is one such paint).
    void Compose(qreal ratio);

    int backgroundId_;
    QPixmap composed_;
    std::vector<Caption> captions_;
    std::vector<Well> wells_;
};

} // namespace orv
