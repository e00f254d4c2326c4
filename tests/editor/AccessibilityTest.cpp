// The main window as assistive technology sees it, walked through Qt's accessibility layer: what
// every page offers, that its names tell the controls apart, that states follow the looks, that an
// action is an edit like any other, and the way the keyboard goes through a page.
#include "SkinAccessibility.h"
#include "EditorRig.h"

#include "GraphAccessibility.h"
#include "MBtnFlag.h"
#include "MComboBox.h"
#include "MScrollBar.h"
#include "SecondaryWindows.h"
#include "frmProgramManager.h"
#include "frmSet.h"
#include "ValueScales.h"

#include <QAccessible>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <set>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace orv::test {
namespace {

// Every object of the window that shows, depth first, in the order assistive technology lists them.
void Walk(QAccessibleInterface* a, std::vector<QAccessibleInterface*>& out) {
    for (int i = 0; i < a->childCount(); ++i) {
        QAccessibleInterface* c = a->child(i);
        if (!c || c->state().invisible) continue;
        out.push_back(c);
        Walk(c, out);
    }
}

std::vector<QAccessibleInterface*> Showing(QWidget& window) {
    std::vector<QAccessibleInterface*> all;
    Walk(QAccessible::queryAccessibleInterface(&window), all);
    return all;
}

QAccessibleInterface* Named(QWidget& window, const QString& name) {
    for (QAccessibleInterface* a : Showing(window))
        if (a->text(QAccessible::Name) == name) return a;
    return nullptr;
}

bool IsContainer(QAccessible::Role r) {
    return r == QAccessible::Client || r == QAccessible::Pane || r == QAccessible::MenuBar || r == QAccessible::Window ||
           r == QAccessible::Dialog || r == QAccessible::Grouping;
}

// What a window offers: every object that shows has a name (containers aside), the objects a user
// operates have names no other has, and each bound control has its role and a value. Returns the
// number of bound controls seen.
int CheckWindow(QWidget& window) {
    std::multiset<QString> names;
    int bound = 0;
    for (QAccessibleInterface* a : Showing(window)) {
        const QString name = a->text(QAccessible::Name);
        if (!IsContainer(a->role())) {
            EXPECT_FALSE(name.isEmpty()) << a->object();
            if (a->role() != QAccessible::StaticText) names.insert(name);
        }
        auto* control = qobject_cast<BoundControl*>(a->object());
        if (!control) continue;
        ++bound;
        if (qobject_cast<MScrollBar*>(control)) {
            EXPECT_EQ(a->role(), QAccessible::Slider);
            EXPECT_TRUE(a->valueInterface() && a->valueInterface()->currentValue().isValid());
            EXPECT_FALSE(a->text(QAccessible::Value).isEmpty()) << name.toStdString();
        } else if (qobject_cast<MComboBox*>(control)) {
            EXPECT_EQ(a->role(), QAccessible::ComboBox);
            EXPECT_FALSE(a->text(QAccessible::Value).isEmpty()) << name.toStdString();
        } else {
            EXPECT_TRUE(a->actionInterface()) << name.toStdString();
        }
    }
    for (const QString& n : names) EXPECT_EQ(names.count(n), 1u) << n.toStdString();
    return bound;
}

void ExpectRoles(QWidget& window, const std::vector<std::pair<const char*, QAccessible::Role>>& expected) {
    for (const auto& [name, role] : expected) {
        QAccessibleInterface* a = Named(window, QString::fromUtf8(name));
        ASSERT_TRUE(a) << name;
        EXPECT_EQ(a->role(), role) << name;
    }
}

// Names of the focus chain from the focus that Tab moves to, `steps` times.
QStringList TabThrough(QWidget& window, int steps, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QStringList names;
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Tab, mods);
        QWidget* f = QApplication::focusWidget();
        names << (f ? QAccessible::queryAccessibleInterface(f)->text(QAccessible::Name) : QStringLiteral("(none)"));
    }
    return names;
}

struct AccessRig : EditorRig {
    AccessRig() { EXPECT_TRUE(Connect()); }
    QAccessibleInterface* Control(const char* name) { return Named(w(), QString::fromUtf8(name)); }
    void Act(const char* name, const QString& action) {
        QAccessibleInterface* a = Control(name);
        ASSERT_TRUE(a) << name;
        a->actionInterface()->doAction(action);
    }
};

// On each page: every bound control that shows has its role, a name and a value; no two objects
// that show share a name; each page names the controls a sound engineer looks for.
TEST(Accessibility, EveryPageNamesItsControlsOnceAndGivesEachItsRoleAndValue) {
    AccessRig rig;
    const std::map<int, std::vector<std::pair<const char*, QAccessible::Role>>> expected = {
        {0, {{"音乐总音量", QAccessible::Slider}, {"音乐静音", QAccessible::CheckBox}, {"当前预置", QAccessible::StaticText},
             {"音乐", QAccessible::PageTab}, {"连接状态", QAccessible::Button}, {"输入2", QAccessible::RadioButton},
             {"高通滤波器频点", QAccessible::Slider}, {"EQ15", QAccessible::Slider}, {"频率响应", QAccessible::Graphic},
             {"直通", QAccessible::CheckBox}, {"演唱", QAccessible::RadioButton}}},
        {1, {{"话筒音量", QAccessible::Slider}, {"反馈抑制：关", QAccessible::RadioButton}, {"压缩比例", QAccessible::Slider}}},
        {3, {{"混响模式", QAccessible::ComboBox}, {"均衡器：混响", QAccessible::RadioButton}, {"Echo EQ1", QAccessible::Slider},
             {"专业设置", QAccessible::Button}}},
        {4, {{"高通滤波器类型", QAccessible::ComboBox}, {"左通道静音", QAccessible::CheckBox}, {"右通道延时", QAccessible::Slider}}},
        {6, {{"中置通道静音", QAccessible::CheckBox}}},
        {7, {{"控制对象：辅助通道", QAccessible::CheckBox}, {"超低音相位", QAccessible::CheckBox}, {"低通滤波器类型", QAccessible::ComboBox},
             {"项目5", QAccessible::CheckBox}}},
    };
    for (int page = 0; page < 8; ++page) {
        SCOPED_TRACE(page);
        rig.w().cmdPage_Click(page);
        const int bound = CheckWindow(rig.w());
        // Every bound control of the page that is in sight is there: the page's own and the globals.
        int inSight = 0;
        for (BoundControl* c : rig.controls().BoundIn(rig.model().PageFirstAddr[page], rig.model().PageLastAddr[page]))
            inSight += c->x() >= 0 && (!qobject_cast<MScrollBar*>(c) || static_cast<MScrollBar*>(c)->TVisible());
        EXPECT_GE(bound, inSight + 3); // and at least the three common levels
        if (auto it = expected.find(page); it != expected.end()) ExpectRoles(rig.w(), it->second);
    }
}

// The same of each window the main window opens.
TEST(Accessibility, EachSecondaryWindowNamesItsControlsOnceAndGivesEachItsRoleAndValue) {
    AccessRig rig;
    SecondaryWindows& windows = rig.w().SecondaryPart();
    rig.w().MenuItems().cmdOption->trigger();
    ASSERT_TRUE(windows.DeviceControl());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&rig.w())->role(), QAccessible::Window);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(windows.DeviceControl())->role(), QAccessible::Dialog);
    EXPECT_EQ(CheckWindow(*windows.DeviceControl()), 10);
    ExpectRoles(*windows.DeviceControl(), {{"音量上限：音乐", QAccessible::Slider}, {"开机音量：音乐", QAccessible::Slider},
                                           {"开机预置", QAccessible::ComboBox}, {"输出增益", QAccessible::ComboBox}});
    EXPECT_TRUE(Named(*windows.DeviceControl(), QStringLiteral("输出增益"))->state().disabled);
    // An action there is that window's edit: one packet of its parameter.
    ParamModel& m = rig.model();
    const int before = m.ParamTable.at(0, 2565).Value;
    rig.StartCounting();
    Named(*windows.DeviceControl(), QStringLiteral("开机音量：音乐"))->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(m.ParamTable.at(0, 2565).Value, before + 1);
    EXPECT_EQ(rig.WrittenAddresses(), std::vector<int>{2565});

    rig.w().MenuItems().cmdSetupPassword->trigger();
    ASSERT_TRUE(windows.PasswordWindow());
    CheckWindow(*windows.PasswordWindow());
    ExpectRoles(*windows.PasswordWindow(), {{"权限管理", QAccessible::EditableText}, {"权限管理：确认", QAccessible::Button},
                                            {"自动键盘锁：确认", QAccessible::Button}, {"权限管理：新密码", QAccessible::EditableText},
                                            {"自动键盘锁：修改", QAccessible::Button}, {"来宾", QAccessible::RadioButton}});
    EXPECT_TRUE(Named(*windows.PasswordWindow(), QStringLiteral("权限管理"))->state().passwordEdit);

    // The two modal windows, looked at while they are open.
    auto inside = [&](const std::function<void()>& open, const std::function<void(QWidget&)>& look) {
        bool looked = false;
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_TRUE(w);
            look(*w);
            looked = true;
            w->close();
        });
        open();
        EXPECT_TRUE(looked);
    };
    inside([&] { rig.w().OpenEffectWindow(); }, [](QWidget& w) {
        EXPECT_EQ(CheckWindow(w), 9);
        ExpectRoles(w, {{"混响空间", QAccessible::Slider}, {"早期反射音量", QAccessible::Slider}});
    });
    inside([&] { rig.w().OpenRecordingWindow(); }, [](QWidget& w) {
        EXPECT_EQ(CheckWindow(w), 16); // the last item of each side stands out of sight
        ExpectRoles(w, {{"录音左声道混音：音乐音量L", QAccessible::Slider}, {"录音右声道混音：话筒音量", QAccessible::Slider},
                        {"录音R通道音量", QAccessible::Slider}});
        // Tab reads each side's mixes, then its channel.
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.findChildren<MScrollBar*>().front()->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(TabThrough(w, 9).mid(5), (QStringList{"录音左声道混音：混响音量R", "录音L通道音量", "录音右声道混音：音乐音量L",
                                                        "录音右声道混音：音乐音量R"}));
    });
}

TEST(Accessibility, StatesFollowTheLooks) {
    AccessRig rig;
    auto unavailable = [&](const char* name) {
        QAccessibleInterface* a = rig.Control(name);
        EXPECT_TRUE(a) << name;
        return a && a->state().disabled;
    };
    EXPECT_FALSE(unavailable("EQ3"));

    // The device hides EQ3 of the music page (menu 0, item 3 in its order).
    std::uint8_t payload[64] = {};
    payload[2 * 3 + 1] = 1;
    rig.w().Visibility().StoreItemFlags(0, payload, sizeof payload);
    rig.w().Visibility().RebuildAddressTable();
    rig.w().RefreshPage();
    EXPECT_TRUE(unavailable("EQ3"));
    EXPECT_TRUE(rig.Control("EQ3")->text(QAccessible::Description).contains(QString::fromUtf8(kHiddenByDeviceText)));
    QAccessibleInterface* graph = rig.Control("频率响应");
    ASSERT_TRUE(graph);
    bool bandGreyed = false;
    for (int i = 0; i < graph->childCount(); ++i)
        if (graph->child(i)->text(QAccessible::Name).startsWith(QStringLiteral("EQ3:"))) bandGreyed = graph->child(i)->state().disabled;
    EXPECT_TRUE(bandGreyed);

    // A band switched off through the fader's switch.
    rig.Act("EQ5", QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(unavailable("EQ5"));
    rig.Act("EQ5", QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(unavailable("EQ5"));

    // The page buttons a reduced device has no use for.
    rig.w().ApplyDeviceModel(true);
    EXPECT_TRUE(unavailable("话筒3.4"));
    EXPECT_FALSE(unavailable("话筒1.2"));
}

// An action through assistive technology is the edit a click is: the table changes and the device
// gets exactly the one packet of the control.
TEST(Accessibility, ActionsEditTheTableAndSendOnePacketEach) {
    AccessRig rig;
    ParamModel& m = rig.model();
    const struct {
        const char* what;
        int page;
        const char* name;
        QString action;
        int addr;
        std::function<int()> stored;
        int expected;
    } cases[] = {
        {"EQ fader up", 0, "EQ1", QAccessibleActionInterface::increaseAction(), 0,
         [&] { return m.ParamTable.at(m.CurrentMode, 0).Gain; }, m.ParamTable.at(m.CurrentMode, 0).Gain + 1},
        {"common level down", 0, "话筒总音量", QAccessibleActionInterface::decreaseAction(), 2561,
         [&] { return m.ParamTable.at(0, 2561).Value; }, m.ParamTable.at(0, 2561).Value - 1},
        {"mute", 4, "右通道静音", QAccessibleActionInterface::pressAction(), 2577,
         [&] { return m.ParamTable.at(0, 2577).Value; }, 1},
        {"target switch", 7, "控制对象：中置通道", QAccessibleActionInterface::pressAction(), 1816,
         [&] { return m.ParamTable.at(m.CurrentMode, 1816).Value; }, 1 - m.ParamTable.at(m.CurrentMode, 1816).Value},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rig.w().cmdPage_Click(c.page);
        rig.StartCounting();
        rig.Act(c.name, c.action);
        EXPECT_EQ(c.stored(), c.expected);
        EXPECT_EQ(rig.WrittenAddresses(), std::vector<int>{c.addr});
    }

    // A selector's item, pressed in its list.
    rig.w().cmdPage_Click(4);
    rig.StartCounting();
    QAccessibleInterface* type = rig.Control("高通滤波器类型");
    ASSERT_TRUE(type);
    type->child(0)->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(m.ParamTable.at(m.CurrentMode, 1030).Value, 1);
    EXPECT_EQ(rig.WrittenAddresses(), std::vector<int>{1030});

    // While the window takes no input (a read of the device runs), an action changes nothing.
    rig.w().cmdPage_Click(0);
    rig.StartCounting();
    const int gain = m.ParamTable.at(m.CurrentMode, 0).Gain;
    rig.w().SetMainWindowEnabled(false);
    rig.Act("EQ1", QAccessibleActionInterface::increaseAction());
    rig.Act("音乐静音", QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(rig.Control("EQ1")->state().disabled);
    rig.w().SetMainWindowEnabled(true);
    EXPECT_EQ(m.ParamTable.at(m.CurrentMode, 0).Gain, gain);
    EXPECT_EQ(m.ParamTable.at(0, 2593).Value, 0);
    EXPECT_TRUE(rig.WrittenAddresses().empty());

    // A page button: the page shows, and nothing is sent.
    rig.StartCounting();
    rig.Act("效果", QAccessibleActionInterface::pressAction());
    EXPECT_EQ(m.CurrentPage, 3);
    EXPECT_TRUE(rig.Control("效果")->state().selected);
    EXPECT_TRUE(rig.WrittenAddresses().empty());
}

// The graph: a child per band named with its readout, the selected one selected; Press selects.
TEST(Accessibility, TheGraphNamesEachBandAndSelectsItOnPress) {
    AccessRig rig;
    ParamModel& m = rig.model();
    ParamRecord& eq3 = m.ParamTable.at(m.CurrentMode, 2);
    eq3.FreqIndex = FreqToIndex(1210.0f);
    eq3.Gain = 83;
    eq3.QIndex = QToIndex(21.0f);
    eq3.BandType = 0;
    rig.w().RefreshPage();
    QAccessibleInterface* graph = rig.Control("频率响应");
    ASSERT_TRUE(graph);
    QStringList names;
    QAccessibleInterface* band3 = nullptr;
    for (int i = 0; i < graph->childCount(); ++i) {
        QAccessibleInterface* b = graph->child(i);
        if (b->object()) continue; // the progress bar over the graph
        EXPECT_EQ(b->role(), QAccessible::Graphic);
        EXPECT_EQ(graph->indexOfChild(b), i);
        names << b->text(QAccessible::Name);
        if (names.back().startsWith(QStringLiteral("EQ3:"))) band3 = b;
    }
    ASSERT_EQ(names.size(), 16); // fifteen bands and the high-pass
    ASSERT_TRUE(band3);
    EXPECT_EQ(band3->text(QAccessible::Name), QStringLiteral("EQ3: 1210 Hz, \u221216.7 dB, Q 21.00"));
    EXPECT_TRUE(names.contains(QStringLiteral("高通滤波器频点: OFF")));

    rig.Act("EQ3", QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(band3->text(QAccessible::Name), QStringLiteral("EQ3: 1210 Hz, \u221216.6 dB, Q 21.00"));
    band3->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(rig.w().Graph().Response().SelectedBand(), 2);
    EXPECT_TRUE(band3->state().selected);
    EXPECT_TRUE(rig.controls().SliderAt(2)->ForceShowFocus()); // its fader shows the selection
}

// Changes are announced whatever made them: a device read that reloads the page, an edit of a
// band on the graph.
TEST(Accessibility, DeviceReadsAndGraphEditsAreAnnounced) {
    static std::vector<std::pair<QObject*, QAccessible::Event>> events;
    AccessRig rig;
    SetAccessibleEventSink([](QAccessibleEvent& e) { events.emplace_back(e.object(), e.type()); });
    ParamModel& m = rig.model();
    QAccessibleInterface* graph = rig.Control("频率响应");
    ASSERT_TRUE(graph);
    for (int i = 0; i < graph->childCount(); ++i) graph->child(i); // someone reads the bands
    rig.w().RefreshPage(); // what everything shows when the listening starts
    rig.w().Graph().DrawGraph();
    events.clear();

    m.ParamTable.at(0, 2560).Value = 44;
    m.ParamTable.at(m.CurrentMode, 4).Gain = 300;
    rig.w().RefreshPage();
    rig.w().Graph().DrawGraph();
    auto count = [](QObject* o, QAccessible::Event t) {
        return std::count(events.begin(), events.end(), std::make_pair(o, t));
    };
    EXPECT_EQ(count(rig.controls().SliderAt(2560), QAccessible::ValueChanged), 1);
    EXPECT_EQ(count(rig.controls().SliderAt(4), QAccessible::ValueChanged), 1);
    EXPECT_EQ(count(nullptr, QAccessible::NameChanged), 1); // band EQ5 of the graph
    SetAccessibleEventSink(nullptr);
}

// Tab and Shift+Tab go through the controls in reading order: the top strip, the page buttons, the
// page, the graph, the strip under it; what is greyed for now, out of sight or shows nothing is passed by.
TEST(Accessibility, TabGoesThroughThePageInReadingOrder) {
    AccessRig rig;
    rig.w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.w()));
    const QStringList top = {"最小化", "音乐总音量", "音乐静音", "话筒总音量", "话筒静音", "效果总音量", "效果静音",
                             "调用", "保存", "音乐", "话筒1.2", "话筒3.4", "效果", "主输出", "辅助输出", "中置输出",
                             "超低输出", "录音", "连接状态", "联机开启"};
    QStringList page0 = top + QStringList{"输入1", "输入2", "输入3", "高通滤波器频点"};
    for (int i = 1; i <= 15; ++i) page0 << QStringLiteral("EQ%1").arg(i);
    page0 << QStringLiteral("频率响应");
    page0 << QStringList{"复位", "直通", "撤销", "重做", "模式复制", "演唱", "劲舞", "手动", "自动"};
    rig.w().setFocus();
    // From the window round the page and back to the start.
    EXPECT_EQ(TabThrough(rig.w(), static_cast<int>(page0.size()) + 1), page0 + QStringList{page0.front()});
    // Backwards from the first: round to the last.
    EXPECT_EQ(TabThrough(rig.w(), 10, Qt::ShiftModifier).mid(8), (QStringList{"复位", "频率响应"}));
    EXPECT_TRUE(QApplication::focusWidget() == &rig.w().Graph());

    // On the Effect page the EQ group shown takes its place after the group buttons.
    rig.w().cmdPage_Click(3);
    rig.w().Command3_Click(1);
    rig.controls().Command3[2]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(TabThrough(rig.w(), 6),
              (QStringList{"Rev EQ1", "Rev EQ2", "Rev EQ3", "Rev EQ4", "Rev EQ5", "频率响应"}));
}

// A control the keyboard reached takes only its own keys: the typed level keys and the graph's keys
// do what they always do.
TEST(Accessibility, KeyboardFocusLeavesTheTypedKeysAndTheGraphKeysAlone) {
    AccessRig rig;
    ParamModel& m = rig.model();
    rig.w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.w()));
    MScrollBar* eq1 = rig.controls().SliderAt(0);
    eq1->setFocus(Qt::TabFocusReason);
    const int level = m.ParamTable.at(0, 2560).Value;
    const int gain = m.ParamTable.at(m.CurrentMode, 0).Gain;
    QTest::keyClick(eq1, Qt::Key_Q, Qt::NoModifier);
    QTest::keyClick(eq1, Qt::Key_Q, Qt::NoModifier);
    EXPECT_EQ(m.ParamTable.at(0, 2560).Value, level + 2);
    EXPECT_EQ(m.ParamTable.at(m.CurrentMode, 0).Gain, gain);
    QTest::keyClick(eq1, Qt::Key_Up);
    EXPECT_EQ(m.ParamTable.at(m.CurrentMode, 0).Gain, gain + 1);

    rig.w().Graph().setFocus(Qt::TabFocusReason);
    const int selected = rig.w().Graph().Response().SelectedBand();
    const int bandGain = rig.w().Graph().Response().Bands()[selected].GainOrType;
    QTest::keyClick(&rig.w().Graph(), Qt::Key_Down);
    EXPECT_EQ(rig.w().Graph().Response().Bands()[selected].GainOrType, bandGain - 1);
}

} // namespace
} // namespace orv::test
