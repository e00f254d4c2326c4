#pragma once

#include <QStringList>
#include <QWidget>

namespace orv {

// The open list of a drop-down selector: a floating top-level window above every other window that
// never takes the keyboard focus. The row under the pointer is highlighted and reported as it moves;
// a press on a row is reported to the selector.
class ComboPopupList : public QWidget {
    Q_OBJECT
public:
    // Rows are 18 pixels (270 twips) apart: the 12-pixel list text with room above and below, so
    // that CJK rows are not cramped. A one-pixel frame surrounds the rows.
    static constexpr double kTwipsPerPixel = 15.0;
    static constexpr int kRowPixels = 18;
    static constexpr double kRowTwips = kRowPixels * kTwipsPerPixel;
    static constexpr int kFramePixels = 1;
    // The height of a list of `rows` rows, frame included.
    static constexpr int HeightFor(int rows) { return rows * kRowPixels + 2 * kFramePixels; }

    explicit ComboPopupList(QWidget* owner);

    void SetItems(const QStringList& items);
    int Count() const { return static_cast<int>(items_.size()); }
    const QStringList& Items() const { return items_; }
    void SetCurrent(int index);
    int Current() const { return current_; }
    // The row at a vertical pixel offset inside the list, or -1 past the last item.
    int RowAt(double y) const;

signals:
    void RowHovered(int row);
    void RowPressed();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QStringList items_;
    int current_ = 0;
};

} // namespace orv
