/*
 * Creates every control of the main window from the layout and binding tables, then answers
 * lookups over the result. BuildMainControls runs a private Builder once. The Builder makes one
 * SkinPanel per area and adds the wells. For each layout row and each control k of it, Create
 * builds the widget and binds it into its MainControls slot, and Place positions it and fills
 * focusOrder, rightAnchored, bandSlots and the captions. Last, every "Button" slot is gathered
 * into ButtonTagged. The MainControls methods here only read the slots afterwards, and a slot that
 * no row fills stays null.
 */
#include "MainControls.h"

#include "ControlBinding.h"
#include "MBtnFlag.h"
#include "MComboBox.h"
#include "MScrollBar.h"
#include "SkinPanel.h"

#include <QFont>
#include <QPushButton>
#include <QVariant>

#include <algorithm>

namespace orv {

// Returns the slot itself, so Bind can store a new button through it and Build can read it back.
// For array names, at() checks i and throws std::out_of_range past the end. For single names i is
// ignored: cmdPage with 3 gives cmdPage[3], but cmdLoad with 5 still gives cmdLoad.
MBtnFlag*& MainControls::Button(ButtonName name, int i) {
    const auto at = [i](auto& array) -> MBtnFlag*& { return array.at(static_cast<std::size_t>(i)); };
    switch (name) {
    case ButtonName::MBtnFlag2: return MBtnFlag2;
    case ButtonName::Command3: return at(Command3);
    case ButtonName::cmdBassAutoControl: return cmdBassAutoControl;
    case ButtonName::OptionFBX2: return at(OptionFBX2);
    case ButtonName::OptionFBX: return at(OptionFBX);
    case ButtonName::OptionInput: return at(OptionInput);
    case ButtonName::cmdModeCopy: return cmdModeCopy;
    case ButtonName::cmdBassMode: return at(cmdBassMode);
    case ButtonName::cmdBassAutoControl2: return at(cmdBassAutoControl2);
    case ButtonName::cmdReset: return cmdReset;
    case ButtonName::cmdByPass: return cmdByPass;
    case ButtonName::cmdRedo: return cmdRedo;
    case ButtonName::cmdUndo: return cmdUndo;
    case ButtonName::cmdPreShow: return cmdPreShow;
    case ButtonName::cmdLoad: return cmdLoad;
    case ButtonName::SingleMute: return at(SingleMute);
    case ButtonName::cmdSaveDevice: return cmdSaveDevice;
    case ButtonName::cmdPage: return at(cmdPage);
    case ButtonName::cmdRecordPage: return cmdRecordPage;
    case ButtonName::cmdMinForm: return cmdMinForm;
    case ButtonName::cmdConnectStatus: return cmdConnectStatus;
    }
    return cmdMinForm; // not reached: every name is listed
}

// Bounds are inclusive and null slots are skipped; first greater than last yields an empty vector.
// The result is grouped by family in scan order, each family by ascending index, not sorted by
// address.
std::vector<BoundControl*> MainControls::BoundIn(int first, int last) const {
    std::vector<BoundControl*> out;
    auto take = [&](auto& array) {
        for (auto* c : array)
            if (c && c->Addr() >= first && c->Addr() <= last) out.push_back(c);
    };
    take(MyScrollBar);
    take(MyBTN);
    take(MyComboBox);
    return out;
}

// Follows the layout table: Mute rows 0 and 1 sit on Page4, 2 and 3 on Page5, 4 on Page6 and 5 on
// Page7. Any other page, 0..3 included, gets an empty vector.
std::vector<MBtnFlag*> MainControls::PageMutes(int page) const {
    switch (page) {
    case 4: return {MyMute[0], MyMute[1]};
    case 5: return {MyMute[2], MyMute[3]};
    case 6: return {MyMute[4]};
    case 7: return {MyMute[5]};
    default: return {};
    }
}

// Two passes over focusOrder keep the table order inside each group: everything outside the bottom
// strip, then the graph, then the bottom strip. Controls with NoFocus, parked ones included, stay
// in the list; a null graph is left out.
std::vector<QWidget*> MainControls::TabOrder(QWidget* graph) const {
    std::vector<QWidget*> order;
    for (const auto& [area, w] : focusOrder)
        if (area != Area::BottomStrip) order.push_back(w);
    if (graph) order.push_back(graph);
    for (const auto& [area, w] : focusOrder)
        if (area == Area::BottomStrip) order.push_back(w);
    return order;
}

// Linear scan in index order, so when two sliders share addr the lower index wins.
MScrollBar* MainControls::SliderAt(int addr) const {
    for (MScrollBar* s : MyScrollBar)
        if (s && s->Addr() == addr) return s;
    return nullptr;
}

// A function-local static is initialised once, on the first call, so every caller shares one
// QFont. Its size is set in pixels rather than points.
const QFont& EditorUiFont() {
    static const QFont font = [] {
        QFont f(QStringLiteral("Noto Sans CJK SC"));
        f.setPixelSize(12);
        return f;
    }();
    return font;
}

namespace {

// Gives the array-style object name: "MyScrollBar" and 12 give "MyScrollBar(12)".
QString ArrayName(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

// Parses every selector tag on each call and returns the first index whose address equals addr, or
// -1; FlagButtonIndexOf below does the same over the MyBTN tags.
int SelectorIndexOf(int addr) {
    for (std::size_t i = 0; i < kMainSelectors.size(); ++i)
        if (ParseBindingTag(kMainSelectors[i].tag) == addr) return static_cast<int>(i);
    return -1;
}

int FlagButtonIndexOf(int addr) {
    for (std::size_t i = 0; i < kMainFlagButtonTags.size(); ++i)
        if (ParseBindingTag(kMainFlagButtonTags[i]) == addr) return static_cast<int>(i);
    return -1;
}

// A null picture list falls back to "142,143" and a null special feature to "0", so every button
// gets a non-empty string.
void SetPictures(MBtnFlag& b, const LayoutRow& row) {
    b.SetPNGIndexStr(QString::fromLatin1(row.pictures ? row.pictures : "142,143"));
    b.SetActionType(row.actionType);
    b.SetKind(row.kind);
    b.SetSpecialFeature(QString::fromLatin1(row.special ? row.special : "0"));
    b.SetValue(row.value);
}

// Holds references to the window, the control set and the context for one Build call; the widgets
// it creates are parented to the window or to a panel.
class Builder {
public:
    Builder(QWidget& window, MainControls& c, ControlContext& context) : window_(window), c_(c), context_(context) {}

    // Panels come first because wells and controls are added through c_.Area, which only reads the
    // pointer stored here. ButtonTagged is filled after all rows, so it sees every created button;
    // an array element that no row places is pushed as nullptr.
    void Build() {
        for (int a = 0; a < kAreaCount; ++a) {
            auto* panel = new SkinPanel(AreaBackground(static_cast<Area>(a)), &window_);
            // Areas 0..7 are the page panels, named "PictureMode(0)" to "PictureMode(7)"; the rest
            // take fixed names.
            panel->setObjectName(a < 8 ? ArrayName("PictureMode", a) : AreaName(static_cast<Area>(a)));
            c_.areas[static_cast<std::size_t>(a)] = panel;
            panel->setVisible(a == 0 || a >= 8); // the design shows the first page
        }
        for (const LayoutWell& w : MainWells())
            c_.Area(w.area)->AddWell(QRect(w.x, w.y, w.w, w.h), QString::fromUtf8(w.title));
        for (const LayoutRow& row : MainLayout())
            for (int k = 0; k < row.count; ++k) Place(row, k, Create(row, k));
        for (const ButtonArray& b : kButtonArrays)
            for (int i = 0; i < b.count; ++i) c_.ButtonTagged.push_back(c_.Button(b.name, i));
    }

private:
    static QString AreaName(Area a) {
        switch (a) {
        case Area::TopStrip: return QStringLiteral("Picture2");
        case Area::BottomStrip: return QStringLiteral("Picture4");
        case Area::PageRow: return QStringLiteral("PageRow");
        default: return QStringLiteral("MenuRow");
        }
    }

    // Sliders, selectors and flag buttons find their table index from the address key + k. Mutes
    // use row.key + k as the index directly. Plain buttons take their ButtonName from row.key and
    // their element from row.index + k. Push buttons are built here without Bind, because Bind
    // calls SetContext, which QPushButton lacks. A family not listed returns nullptr.
    QWidget* Create(const LayoutRow& row, int k) {
        SkinPanel* panel = c_.Area(row.area);
        const int addr = RowAddress(row, k);
        switch (row.family) {
        case Family::Slider: {
            const int index = MainSliderIndexOf(addr);
            const MainSliderBinding& b = MainSliderBindings()[static_cast<std::size_t>(index)];
            auto* s = new MScrollBar(panel);
            s->ApplyDesign(b.design);
            return Bind(s, ArrayName("MyScrollBar", index), QString::fromStdString(b.tag), c_.MyScrollBar[static_cast<std::size_t>(index)]);
        }
        case Family::Selector: {
            const int index = SelectorIndexOf(addr);
            const MainSelectorBinding& b = kMainSelectors[static_cast<std::size_t>(index)];
            auto* s = new MComboBox(panel);
            s->ApplyDesign({b.showType, true, QString::fromLatin1(b.specialFeature)});
            return Bind(s, ArrayName("MyComboBox", index), QString::fromLatin1(b.tag), c_.MyComboBox[static_cast<std::size_t>(index)]);
        }
        case Family::FlagButton: {
            const int index = FlagButtonIndexOf(addr);
            auto* b = new MBtnFlag(panel);
            SetPictures(*b, row);
            return Bind(b, ArrayName("MyBTN", index), QString::fromLatin1(kMainFlagButtonTags[static_cast<std::size_t>(index)]),
                        c_.MyBTN[static_cast<std::size_t>(index)]);
        }
        case Family::Mute: {
            const int index = row.key + k;
            auto* b = new MBtnFlag(panel);
            SetPictures(*b, row);
            return Bind(b, ArrayName("MyMute", index), QString::fromLatin1(kMainMuteTags[static_cast<std::size_t>(index)]),
                        c_.MyMute[static_cast<std::size_t>(index)]);
        }
        case Family::Button: {
            const auto name = static_cast<ButtonName>(row.key);
            const ButtonArray& array = ButtonArrayOf(name);
            const int index = row.index + k;
            auto* b = new MBtnFlag(panel);
            SetPictures(*b, row);
            // An array of more than one button is named "text(index)" and a single button only its
            // text, e.g. "cmdPage(3)" beside "cmdLoad".
            const QString objectName = array.count > 1 ? ArrayName(array.text, index) : QString::fromLatin1(array.text);
            return Bind(b, objectName, QString::fromLatin1(kButtonTag.data(), static_cast<int>(kButtonTag.size())),
                        c_.Button(name, index));
        }
        case Family::PushButton: {
            // Only Command1 is tested; any other PushName row is built as Command5.
            const bool first = static_cast<PushName>(row.key) == PushName::Command1;
            auto* b = new QPushButton(first ? QStringLiteral("联机开启") : QStringLiteral("0Hz"), panel);
            b->setObjectName(first ? QStringLiteral("Command1") : QStringLiteral("Command5"));
            b->setFixedSize(first ? 58 : 48, 24);
            b->setFont(EditorUiFont());
            b->setStyleSheet(QStringLiteral(
                "QPushButton { color: #d8dce2; border: 1px solid #050607; border-radius: 3px;"
                " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3a3f46, stop:1 #1c1f23); }"
                "QPushButton:pressed { color: #2ec8f2; background: #16181b; }"
                "QPushButton:focus { border: 2px solid #2ec8f2; }"));
            // Command5 only shows the redraw rate.
            b->setFocusPolicy(first ? Qt::TabFocus : Qt::NoFocus);
            if (!first) b->setAccessibleName(QStringLiteral("重绘帧率"));
            (first ? c_.Command1 : c_.Command5) = b;
            return b;
        }
        }
        return nullptr;
    }

    // Sets the object name, stores the tag string in the dynamic property "Tag", hands over the
    // shared context and writes the control into its MainControls slot.
    template <class Control, class Slot>
    QWidget* Bind(Control* control, const QString& name, const QString& tag, Slot& slot) {
        control->setObjectName(name);
        control->setProperty("Tag", tag);
        control->SetContext(&context_);
        slot = control;
        return control;
    }

    // Every control enters focusOrder before the parked check, in table order. A parked row, or
    // one of band group 1 or above, goes to kParkedX without focus, caption, rightAnchored or
    // bandSlots entry.
    void Place(const LayoutRow& row, int k, QWidget* w) {
        const QString name = AccessibleNameOf(row, k);
        if (!name.isEmpty()) w->setAccessibleName(name);
        // Parked controls too: a band group brought back takes its place in the order.
        c_.focusOrder.emplace_back(row.area, w);
        if (row.Parked() || row.bandGroup > 0) {
            // Out of sight and out of the keyboard's reach (Pages brings a band group back).
            w->move(kParkedX, 0);
            w->setFocusPolicy(Qt::NoFocus);
            return;
        }
        // A right-anchored row measures x back from the design width. x 110 gives left kWidth -
        // 110, and the stored distance row.x - k*dx always equals kWidth minus the control's
        // actual left.
        const int left = row.anchor == Anchor::Right ? WindowGeometry::kWidth - row.x : row.x;
        const QPoint at(left + k * row.dx, row.y + k * row.dy);
        w->move(at);
        if (row.anchor == Anchor::Right) c_.rightAnchored.push_back({w, row.x - k * row.dx});
        // Only band group 0 records positions, control k into bandSlots[k]; at() throws if such a
        // row had more than five controls.
        if (row.bandGroup == 0) c_.bandSlots.at(static_cast<std::size_t>(k)) = at;
        const QString text = CaptionText(row, k);
        if (text.isEmpty()) return;
        SkinPanel::Align align = SkinPanel::Align::Left;
        // A caption above a control narrower than 60 is centred on it. A left caption is
        // right-aligned so it ends next to the control. The width is the one the control has after
        // Create.
        if (row.side == CaptionSide::Above && w->width() < 60) align = SkinPanel::Align::Centre;
        if (row.side == CaptionSide::Left) align = SkinPanel::Align::Right;
        c_.Area(row.area)->AddCaption(CaptionField(row, QRect(at, w->size())), text, align);
    }

    QWidget& window_;
    MainControls& c_;
    ControlContext& context_;
};

} // namespace

// Meant to run once: a second call builds a new set of panels and controls and appends again to
// focusOrder, rightAnchored and ButtonTagged.
void BuildMainControls(QWidget& window, MainControls& c, ControlContext& context) {
    Builder(window, c, context).Build();
}

} // namespace orv
