#pragma once

#include "BoundControl.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace orv {

class ComboPopupList;

// Design data of one selector.
struct MComboBoxDesign {
    int ShowType = 0;
    bool Enabled = true;
    QString SpecialFeature = QStringLiteral("0");
};

// What closing the open list without picking a row does to the current item.
enum class ComboCloseRule { RestoreOpeningItem, KeepRowUnderPointer };

// The skinned drop-down selector: a frame, the picture of the current item and an arrow, all skin
// pictures; a press opens a floating list of the items, and a press on a row raises ItemSelected.
class MComboBox : public BoundControl {
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_PROPERTY(int ShowType READ ShowType WRITE SetShowType)

public:
    // The pictures and geometry of one ShowType.
    struct Style {
        QStringList items;
        int itemBase = 0;
        float itemX = 0, itemY = 0;
        int frame = 0;
        float frameX = 0, frameY = 0;
        int arrowUp = 151, arrowDown = 152;
        float arrowX = 117, arrowY = 5, arrowDownY = 7;
        int width = 87, height = 20;
    };
    static Style StyleOf(int showType);

    explicit MComboBox(QWidget* parent = nullptr);
    ~MComboBox() override;

    // Reads the design data: fills the list of the ShowType, selects item 0.
    void ApplyDesign(const MComboBoxDesign& d);

    int ShowType() const { return showType_; }
    void SetShowType(int t) { showType_ = t; }
    int Value() const { return current_; }
    void SetValue(int v);
    ComboCloseRule CloseRule() const { return closeRule_; }
    void SetCloseRule(ComboCloseRule r) { closeRule_ = r; }

    void Refresh() override;

    // Operating the selector without the pointer, with the checks and events of the mouse.
    // A press and release on the box: opens the list, or closes it without a choice.
    void PressBox();
    // Picks a row as a press on it in the open list does (opening the list first): ItemSelected.
    bool ChooseItem(int row);
    // The text of the current item, empty for none.
    QString CurrentText() const;
    AccessibleLook Look() const override;

    // State the owner and the tests read.
    bool Dropped() const { return dropped_; }
    bool Pressed() const { return pressed_; }
    int ItemCount() const;
    ComboPopupList* Popup() const { return popup_; }
    // The skin pictures the last redraw drew, in order.
    const std::vector<int>& DrawnImages() const { return drawn_; }
    // Where the open list goes for a box at this screen rectangle on a screen this high (pixels).
    static QRect PopupGeometry(const QRect& boxOnScreen, int popupWidth, int popupHeight, int screenBottom);

signals:
    void ItemSelected(int index);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    bool Blocked();
    void PressOnBox();
    void ReleaseOnBox();
    void CloseWithoutChoice();
    // Closes the list without a choice, without redrawing.
    void DropClosed();
    void OnRowHovered(int row);
    void OnRowPressed();
    void FitSize();
    void PlacePopup();

    ComboPopupList* popup_ = nullptr;
    int showType_ = 0;
    int current_ = 0;
    int openingItem_ = 0;
    bool pressed_ = false;
    bool dropped_ = false;
    bool fitting_ = false;
    ComboCloseRule closeRule_ = ComboCloseRule::RestoreOpeningItem;
    std::vector<int> drawn_;
};

} // namespace orv
