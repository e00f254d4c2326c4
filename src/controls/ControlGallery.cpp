/*
 * Renders the control gallery. Each Shoot builds one control on a fresh GalleryPanel and gives it
 * an in-memory GalleryContext that answers its questions about editor state. A setup callback then
 * puts the control in one state, and the panel is grabbed into a PNG that is also kept as a tile.
 * Sliders, Buttons, Selectors and ProgressBars drive Shoot or Save from their own lists of states.
 * ContactSheet lays the kept tiles out on one captioned sheet, so it must run after every shot.
 * RenderControlGallery loads the skin cache before any control is built, because buttons size
 * themselves from it.
 */
#include "ControlGallery.h"

#include "AtomicFile.h"
#include "C_ProgressBar.h"
#include "ComboPopupList.h"
#include "ControlContext.h"
#include "MBtnFlag.h"
#include "MComboBox.h"
#include "MScrollBar.h"
#include "SkinImageCache.h"
#include "SkinPainter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace orv {
namespace {

// Editor state for one gallery picture.
class GalleryContext : public ControlContext {
public:
    // Addresses reported as hidden by the device; a shot greys a control by inserting the address
    // it was given.
    std::set<int> hidden;
    // Copied into record.PerMode by Shoot after setup runs, so setup only sets this flag and never
    // touches the record.
    bool perMode = false;
    int mode = 0;
    int autoMode = 0;
    int muteValue = 0;
    // The one record handed out for every address, so a control sees the same PerMode whatever
    // address it is bound to.
    ParamRecord record;

    bool IsHidden(int addr) const override { return hidden.count(addr) != 0; }
    // Any non-negative address gets the shared record; only a negative address gets nullptr.
    const ParamRecord* Record(int addr) const override { return addr < 0 ? nullptr : &record; }
    // Every address reads muteValue, so a muted shot only needs muteValue = 1, whatever mute index
    // the control holds.
    int SlotZeroValue(int) const override { return muteValue; }
    int CurrentMode() const override { return mode; }
    int AutoModeControl() const override { return autoMode; }
    bool Closing() const override { return false; }
};

// The window surface behind the controls: a dark brushed panel.
class GalleryPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0x22, 0x25, 0x2a));
        g.setColorAt(1, QColor(0x14, 0x16, 0x19));
        p.fillRect(rect(), g);
        p.setPen(QColor(255, 255, 255, 8));
        // Faint one-pixel scanlines on every second row, with alpha 8 out of 255, over the
        // gradient.
        for (int y = 0; y < height(); y += 2) p.drawLine(0, y, width(), y);
    }
};

// The border of panel left around each control; the open-list composition below also uses it to
// line the list up under the box.
constexpr int kMargin = 10;

// Every picture is written whole or not at all, and the gallery's own file names never follow a
// link planted under them.
QString WritePng(const QString& path, const QImage& img) {
    // The image is encoded in memory first, so an encoding failure throws before anything reaches
    // the disk.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!img.save(&buffer, "PNG")) throw std::runtime_error("cannot encode " + path.toStdString());
    const FileResult r = WriteFileAtomically(path.toStdString(), png.constData(), static_cast<std::size_t>(png.size()),
                                             LinkPolicy::RefuseLinks);
    if (!r) throw std::runtime_error(path.toStdString() + ": cannot write the file: " + r.error);
    // Returning the path lets callers append the written file straight onto their list.
    return path;
}

struct Tile {
    QString name;
    QString caption;
    QImage image;
};

// Collects the written file names in write order, and keeps a tile for each control shot for the
// contact sheet.
class Gallery {
public:
    explicit Gallery(QString outDir) : outDir_(std::move(outDir)) {}

    // Builds a control on a fresh panel, lets `setup` put it in its state, and grabs the panel.
    template <class Control>
    void Shoot(const QString& name, const QString& caption, const std::function<void(Control&, GalleryContext&)>& setup,
               const std::function<void(Control&, QImage&)>& after = nullptr) {
        // Both context and panel live on the stack for the shot; the control is a Qt child of the
        // panel and is deleted with it.
        GalleryContext context;
        GalleryPanel panel;
        auto* c = new Control(&panel);
        // The context is set before setup so that anything setup calls on the control can already
        // consult it.
        c->SetContext(&context);
        setup(*c, context);
        // PerMode is written only after setup, because setup is what decides context.perMode.
        context.record.PerMode = context.perMode ? kTrue16 : kFalse16;
        // The panel is sized after setup, because ApplyDesign and SetPNGIndexStr can change the
        // control's size.
        panel.resize(c->width() + 2 * kMargin, c->height() + 2 * kMargin);
        c->move(kMargin, kMargin);
        // On MBtnFlag, Refresh draws nothing while backgroundReady_ is false, so BkGround_Init is
        // called first and only after the control is in its final place.
        c->BkGround_Init();
        c->Refresh();
        QImage img = panel.grab().toImage();
        // After gets the control and the picture by reference, so it can send more events and
        // replace the picture with a new grab.
        if (after) after(*c, img);
        Save(name, caption, img);
    }

    void Save(const QString& name, const QString& caption, const QImage& img) {
        // Each picture is written as soon as it is taken, so a write failure throws partway
        // through the gallery.
        files_ << WritePng(outDir_ + QLatin1Char('/') + name + QStringLiteral(".png"), img);
        tiles_.push_back({name, caption, img});
    }

    void SkinSheet();
    void ContactSheet();
    QStringList Files() const { return files_; }

private:
    QString outDir_;
    QStringList files_;
    std::vector<Tile> tiles_;
};

void Gallery::SkinSheet() {
    const SkinImageCache& cache = SkinImageCache::Instance();
    // Every picture by id, then the pictures of an id painted again at another size.
    std::vector<std::pair<int, const QImage*>> ids;
    // Slots of the fixed id range that hold no picture are skipped, so ids on the sheet can have
    // gaps.
    for (int id = SkinImageCache::kFirstId; id < SkinImageCache::kFirstId + SkinImageCache::kSlotCount; ++id)
        if (const QImage* img = cache.Image(id)) ids.emplace_back(id, img);
    for (const auto& sized : cache.SizedImages()) ids.push_back(sized);
    const int cellW = 180, columns = 8;
    std::vector<int> rowHeights;
    for (std::size_t i = 0; i < ids.size(); i += columns) {
        int h = 0;
        // Each row is as tall as its tallest picture, capped at 200, plus 22 for the caption line.
        // For example, pictures 40 and 250 high make a row of 200 + 22 = 222.
        for (std::size_t j = i; j < std::min(ids.size(), i + columns); ++j) h = std::max(h, std::min(ids[j].second->height(), 200));
        rowHeights.push_back(h + 22);
    }
    // An 8-pixel top margin, matching the left margin at x = 8.
    int total = 8;
    for (int h : rowHeights) total += h;
    // 8 columns of 180 pixels plus the margin give a sheet 1448 pixels wide.
    QImage sheet(cellW * columns + 8, total, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x1b, 0x1d, 0x21));
    QPainter p(&sheet);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    p.setFont(f);
    int y = 8;
    for (std::size_t r = 0; r < rowHeights.size(); ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::size_t i = r * columns + static_cast<std::size_t>(c);
            // Only the last row can be short; the break ends it at the final picture.
            if (i >= ids.size()) break;
            const auto [id, img] = ids[i];
            const int x = 8 + c * cellW;
            p.setPen(QColor(0x90, 0x96, 0x9e));
            p.drawText(QPointF(x, y + 11), QStringLiteral("%1  %2x%3").arg(id).arg(img->width()).arg(img->height()));
            // Pictures wider than 172 pixels (cell width less 8) are scaled down to 172 wide,
            // keeping their aspect ratio; narrower ones are drawn as they are.
            QImage shown = img->width() > cellW - 8 ? img->scaledToWidth(cellW - 8, Qt::SmoothTransformation) : *img;
            // The caption baseline sits at y + 11 and the picture starts at y + 16, inside the 22
            // pixels the row height reserved.
            p.drawImage(QPointF(x, y + 16), shown);
        }
        y += rowHeights[r];
    }
    p.end();
    // The skin sheet is not a tile, so it never appears on the contact sheet.
    files_ << WritePng(outDir_ + QStringLiteral("/skin-pictures.png"), sheet);
}

// Lays the tiles out left to right in rows, each row as tall as its tallest picture plus its
// caption.
void Gallery::ContactSheet() {
    const int sheetWidth = 1400, gap = 12, captionHeight = 16;
    struct Placed {
        const Tile* tile;
        int x, y;
    };
    std::vector<Placed> placed;
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(11);
    const QFontMetrics metrics(f);
    // Laid out in logical pixels; on a high-density display the sheet has as many pixels a logical
    // pixel as the pictures, so that they show at full resolution.
    qreal ratio = 1;
    for (const Tile& t : tiles_) ratio = std::max(ratio, t.image.devicePixelRatio());
    int x = gap, y = gap, rowHeight = 0;
    for (const Tile& t : tiles_) {
        const QSize size = t.image.deviceIndependentSize().toSize();
        // A tile is as wide as its picture or its caption plus 4, whichever is wider, so long
        // captions are not clipped by the next tile.
        const int w = std::max(size.width(), metrics.horizontalAdvance(t.caption) + 4);
        // A tile wraps when it would cross 1400 - 12 = 1388, unless it is first in its row. For
        // example, x = 1300 and w = 100 end at 1400 and wrap; a tile wider than the sheet still
        // gets a row of its own instead of looping.
        if (x + w > sheetWidth - gap && x > gap) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        placed.push_back({&t, x, y});
        x += w + gap;
        rowHeight = std::max(rowHeight, size.height() + captionHeight);
    }
    const int height = y + rowHeight + gap;
    // Allocated in device pixels, the logical size times the highest ratio found;
    // setDevicePixelRatio then lets the painter keep working in logical pixels.
    QImage sheet(QSize(sheetWidth, height) * ratio, QImage::Format_ARGB32_Premultiplied);
    sheet.setDevicePixelRatio(ratio);
    sheet.fill(QColor(0x0e, 0x10, 0x12));
    QPainter p(&sheet);
    p.setFont(f);
    for (const Placed& pl : placed) {
        p.setPen(QColor(0xa8, 0xae, 0xb6));
        // A caption is clipped to 400 logical pixels, even where its tile is wider.
        p.drawText(QRectF(pl.x, pl.y, 400, captionHeight), Qt::AlignLeft | Qt::AlignVCenter, pl.tile->caption);
        p.drawImage(QPointF(pl.x, pl.y + captionHeight), pl.tile->image);
    }
    p.end();
    files_ << WritePng(outDir_ + QStringLiteral("/index.png"), sheet);
}

using Slider = MScrollBar;
using SliderSetup = std::function<void(Slider&, GalleryContext&)>;

// Takes the form, value type, maximum, horizontal size row and optional style, in that order, and
// passes them to MScrollBarDesign::Of.
MScrollBarDesign Design(int type, int valueType, int maxValue, int hScrollSize, int style = 0) {
    return MScrollBarDesign::Of(type, valueType, maxValue, hScrollSize, style);
}

void Sliders(Gallery& g) {
    // Each slider is bound to address 1 with fixed Q settings; extra runs last, so it can override
    // any of them and set context fields.
    auto shoot = [&g](const QString& name, const QString& caption, MScrollBarDesign d, const SliderSetup& extra) {
        g.Shoot<Slider>(name, caption, [d, extra](Slider& s, GalleryContext& c) {
            s.ApplyDesign(d);
            s.SetAddr(1);
            s.Setq(16);  // Q 1.00
            s.SetsQ(10); // Q 0.71
            extra(s, c);
        });
    };
    // Level faders.
    shoot("slider-form0", "form 0 level 100%", Design(0, 10, 150, 0), [](Slider& s, GalleryContext&) { s.SetValue(100); });
    shoot("slider-form0-offset", "form 0 +250 set, 180%", Design(0, 10, 150, 0), [](Slider& s, GalleryContext&) { s.SetValue(430); });
    shoot("slider-form0-focus", "form 0 selected", Design(0, 10, 150, 0), [](Slider& s, GalleryContext&) {
        s.SetValue(60);
        s.SetForceShowFocus(true);
    });
    shoot("slider-form0-greyed", "form 0 greyed", Design(0, 10, 150, 0), [](Slider& s, GalleryContext& c) {
        // Address 1 is the slider's own address, so hiding it greys this slider.
        c.hidden.insert(1);
        s.SetValue(60);
    });
    shoot("slider-form8", "form 8 level 0..80", Design(8, 0, 80, 0), [](Slider& s, GalleryContext&) { s.SetValue(64); });
    // Equaliser faders.
    shoot("eq-normal", "EQ 0.0 dB peaking", Design(1, 15, 360, 0), [](Slider& s, GalleryContext&) {
        s.SetFreq(184);
        s.SetValue(250);
    });
    shoot("eq-selected", "EQ selected +6 dB low shelf", Design(1, 15, 360, 0), [](Slider& s, GalleryContext&) {
        s.SetQType(1);
        s.SetFreq(90);
        s.SetForceShowFocus(true);
        s.SetValue(310);
    });
    shoot("eq-dance", "EQ dance mode high shelf", Design(1, 15, 360, 0), [](Slider& s, GalleryContext& c) {
        // PerMode set with mode 1 makes the context report mode 1 on a per-mode record.
        c.perMode = true;
        c.mode = 1;
        s.SetQType(2);
        s.SetFreq(300);
        s.SetValue(180);
    });
    shoot("eq-greyed", "EQ greyed (auto mode)", Design(1, 15, 360, 0), [](Slider& s, GalleryContext& c) {
        c.perMode = true;
        // Here PerMode is set and AutoModeControl reports 1, while the mode stays 0.
        c.autoMode = 1;
        s.SetForceShowFocus(true);
        s.SetValue(200);
    });
    shoot("eq-band-off", "EQ band switched off", Design(1, 15, 360, 0), [](Slider& s, GalleryContext&) {
        s.SetEQdisabled(true);
        s.SetValue(300);
    });
    shoot("eq-tall", "EQ tall, -24.0 dB", Design(1, 15, 360, 0, 1), [](Slider& s, GalleryContext&) { s.SetValue(10); });
    shoot("eq-tall-max", "EQ tall selected +12 dB", Design(1, 15, 360, 0, 1), [](Slider& s, GalleryContext&) {
        s.SetForceShowFocus(true);
        s.SetValue(370);
    });
    // Horizontal sliders.
    shoot("h-form2-hs0", "form 2 size 0, -12.0", Design(2, 2, 400, 0), [](Slider& s, GalleryContext&) { s.SetValue(280); });
    shoot("h-form2-hs1", "form 2 size 1, OFF", Design(2, 13, 143, 1), [](Slider& s, GalleryContext&) { s.SetValue(0); });
    shoot("h-form2-hs2", "form 2 size 2", Design(2, 0, 80, 2), [](Slider& s, GalleryContext&) { s.SetValue(60); });
    shoot("h-form2-hs2-dance", "form 2 dance", Design(2, 0, 80, 2), [](Slider& s, GalleryContext& c) {
        c.perMode = true;
        c.mode = 1;
        s.SetValue(40);
    });
    shoot("h-form2-hs2-greyed", "form 2 greyed", Design(2, 0, 80, 2), [](Slider& s, GalleryContext& c) {
        c.hidden.insert(1);
        s.SetValue(40);
    });
    shoot("h-form2-hs2-muted", "form 2 muted", Design(2, 0, 80, 2), [](Slider& s, GalleryContext& c) {
        // With muteValue 1 the context reports the mute address as set, whatever its number.
        s.SetMuteRAMindex(2576);
        c.muteValue = 1;
        s.SetValue(50);
    });
    shoot("h-form2-hs3", "form 2 size 3, +250", Design(2, 10, 150, 3), [](Slider& s, GalleryContext&) { s.SetValue(380); });
    shoot("h-form2-hs4", "form 2 size 4, freq", Design(2, 6, 63, 4), [](Slider& s, GalleryContext&) { s.SetValue(330); });
    shoot("h-form3", "form 3", Design(3, 11, 1200, 2), [](Slider& s, GalleryContext&) { s.SetValue(480); });
    shoot("h-form4", "form 4", Design(4, 0, 80, 0), [](Slider& s, GalleryContext&) { s.SetValue(20); });
    shoot("h-form6", "form 6", Design(6, 0, 80, 0), [](Slider& s, GalleryContext&) { s.SetValue(55); });
    shoot("h-form6-muted", "form 6 muted", Design(6, 0, 80, 0), [](Slider& s, GalleryContext& c) {
        s.SetMuteRAMindex(2593);
        c.muteValue = 1;
        s.SetValue(55);
    });
    // Forms 3 and 7 are 25 pixels high: only the slim-panel rows of HScrollSize (2..4) keep the thumb on them.
    shoot("h-form7", "form 7, 200%", Design(7, 10, 150, 2), [](Slider& s, GalleryContext&) { s.SetValue(300); });
    shoot("h-form7-raw", "form 7 raw value", Design(7, 0, 80, 2), [](Slider& s, GalleryContext&) { s.SetValue(80); });
    shoot("knob-min", "knob at 0", Design(5, 0, 80, 0), [](Slider& s, GalleryContext&) { s.SetValue(0); });
    shoot("knob-mid", "knob at middle", Design(5, 0, 80, 0), [](Slider& s, GalleryContext&) { s.SetValue(40); });
    shoot("knob-max", "knob at max", Design(5, 0, 80, 0), [](Slider& s, GalleryContext&) { s.SetValue(80); });
    // The typing box of an equaliser fader.
    g.Shoot<Slider>("eq-entry-box", "EQ typing the frequency", [](Slider& s, GalleryContext&) {
        s.ApplyDesign(Design(1, 15, 360, 0));
        s.SetValue(250);
    }, [](Slider& s, QImage& img) {
        // The press goes straight to the slider in its own coordinates. The panel is then grabbed
        // again, because the first grab was taken before the press.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 145), QPointF(20, 145), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&s, &press);
        QWidget* panel = s.parentWidget();
        img = panel->grab().toImage();
    });
}

void Buttons(Gallery& g) {
    // One row per button shot: its picture list, ActionType, value, enabled flag, and whether the
    // device hides it.
    struct Case {
        const char* name;
        const char* caption;
        const char* list;
        int action;
        int value;
        bool enabled;
        bool hidden;
    };
    const Case cases[] = {
        {"btn-switch-0", "switch 142,143 off", "142,143", 3, 0, true, false},
        {"btn-switch-1", "switch on", "142,143", 3, 1, true, false},
        {"btn-switch-hidden", "switch hidden", "142,143", 3, 1, true, true},
        {"btn-mute-0", "mute off", "292,293", 0, 0, true, false},
        {"btn-mute-1", "mute on", "292,293", 0, 1, true, false},
        {"btn-bypass-0", "bypass off", "190,191", 0, 0, true, false},
        {"btn-bypass-1", "bypass on", "190,191", 0, 1, true, false},
        {"btn-group-0", "group flag off", "298,299", 0, 0, true, false},
        {"btn-group-1", "group flag on", "298,299", 0, 1, true, false},
        {"btn-target-378", "target 378/379 on", "378,379", 0, 1, true, false},
        {"btn-target-378-hidden", "target hidden", "378,379", 0, 1, true, true},
        {"btn-target-380", "target 380/381 on", "380,381", 0, 1, true, false},
        {"btn-target-380-hidden", "target hidden", "380,381", 0, 0, true, true},
        {"btn-reset", "reset", "188,189", 1, 0, true, false},
        {"btn-reset-held", "reset held", "188,189", 1, 1, true, false},
        {"btn-redo", "redo", "192,193", 1, 0, true, false},
        {"btn-undo", "undo", "194,195", 1, 0, true, false},
        {"btn-load", "load", "389,390", 1, 0, true, false},
        {"btn-save", "save to device", "391,392", 1, 0, true, false},
        {"btn-minimise", "minimise", "216,217", 1, 0, true, false},
        {"btn-effect", "effect settings", "312,313", 2, 0, true, false},
        {"btn-effect-disabled", "effect settings disabled", "312,313", 2, 0, false, false},
        {"btn-record", "recording", "174,175,387", 1, 0, true, false},
        {"btn-record-disabled", "recording disabled", "174,175,387", 1, 0, false, false},
        {"tab-0", "page tab", "158,159", 2, 0, true, false},
        {"tab-0-on", "page tab shown", "158,159", 2, 1, true, false},
        {"tab-1-on", "page tab shown", "160,161", 2, 1, true, false},
        {"tab-2-disabled", "page tab disabled", "162,163,385", 2, 0, false, false},
        {"tab-3", "page tab", "164,165", 2, 0, true, false},
        {"tab-4", "page tab", "166,167", 2, 0, true, false},
        {"tab-5-disabled", "page tab disabled", "170,171,386", 2, 0, false, false},
        {"tab-6", "page tab", "168,169", 2, 0, true, false},
        {"tab-7-on", "page tab shown", "172,173", 2, 1, true, false},
        {"option-0", "option off", "218,219", 2, 0, true, false},
        {"option-1", "option on", "218,219", 2, 1, true, false},
        {"option-disabled", "option disabled", "218,219,388", 2, 1, false, false},
        {"link-none", "no device", "361,362,359", 2, 0, true, false},
        {"link-online", "connected", "361,362,359", 2, 1, true, false},
        {"link-offline", "offline mode", "361,362,359", 2, 2, true, false},
        {"preset-pop", "preset POP", "240,241,242,243,244,245,246,247,248,249,250", 2, 0, true, false},
        {"preset-p07", "preset P07", "240,241,242,243,244,245,246,247,248,249,250", 2, 9, true, false},
    };
    for (const Case& k : cases) {
        // The order of calls matters. SetValue clamps by ActionType, so the type is set first:
        // "link-offline" has type 2 and keeps value 2, but with the default type 3 it would be
        // clamped to 1.
        g.Shoot<MBtnFlag>(QString::fromLatin1(k.name), QString::fromLatin1(k.caption), [k](MBtnFlag& b, GalleryContext& c) {
            // Setting the picture list also sizes the button to its first picture.
            b.SetPNGIndexStr(QString::fromLatin1(k.list));
            b.SetActionType(k.action);
            b.SetValue(k.value);
            b.SetEnabled(k.enabled);
            // A hidden case binds the button to 1796 and marks that address hidden, so
            // UpdateHidden sees it hidden on the next Refresh.
            if (k.hidden) {
                b.SetAddr(1796);
                c.hidden.insert(1796);
            }
        });
    }
}

void Selectors(Gallery& g) {
    // Types 0 to 8, each shown with value 1, except type 2, which is shown with 12.
    for (int type = 0; type <= 8; ++type) {
        const QString n = QString::number(type);
        g.Shoot<MComboBox>(QStringLiteral("combo-%1").arg(n), QStringLiteral("selector type %1").arg(n),
                           [type](MComboBox& m, GalleryContext&) {
                               m.ApplyDesign({type, true, QStringLiteral("0")});
                               m.SetValue(type == 2 ? 12 : 1);
                           });
    }
    // The same type-3 design with its second field false and a different name, and no value set.
    g.Shoot<MComboBox>(QStringLiteral("combo-3-disabled"), QStringLiteral("selector disabled"), [](MComboBox& m, GalleryContext&) {
        m.ApplyDesign({3, false, QStringLiteral("RevSelect")});
    });
    g.Shoot<MComboBox>(QStringLiteral("combo-6-hidden"), QStringLiteral("selector hidden item"), [](MComboBox& m, GalleryContext& c) {
        m.ApplyDesign({6, true, QStringLiteral("0")});
        // The selector's own address is marked hidden, so it shows its hidden-item look.
        m.SetAddr(2597);
        c.hidden.insert(2597);
        m.SetValue(2);
    });
    g.Shoot<MComboBox>(QStringLiteral("combo-2-pressed"), QStringLiteral("selector held down"),
                       [](MComboBox& m, GalleryContext&) { m.ApplyDesign({2, true, QStringLiteral("0")}); },
                       [](MComboBox& m, QImage& img) {
                           // The press lands on the box in its own coordinates. The panel is
                           // grabbed after it, and the popup is then hidden so the list does not
                           // stay open past this shot.
                           QMouseEvent press(QEvent::MouseButtonPress, QPointF(40, 10), QPointF(40, 10), Qt::LeftButton,
                                             Qt::LeftButton, Qt::NoModifier);
                           QCoreApplication::sendEvent(&m, &press);
                           img = m.parentWidget()->grab().toImage();
                           m.Popup()->hide();
                       });
    // An open list, drawn under its box as it shows on screen.
    for (int type : {0, 3}) {
        g.Shoot<MComboBox>(QStringLiteral("combo-%1-open").arg(type), QStringLiteral("selector %1 open").arg(type),
                           [type](MComboBox& m, GalleryContext&) {
                               m.ApplyDesign({type, true, QStringLiteral("0")});
                               m.SetValue(1);
                           },
                           [](MComboBox& m, QImage& img) {
                               // The list is grabbed on its own with item 2 current, and then
                               // joined under the box picture.
                               ComboPopupList* list = m.Popup();
                               list->SetCurrent(2);
                               const QImage popup = list->grab().toImage();
                               // In logical pixels, at the pictures' own density.
                               const QSize box = img.deviceIndependentSize().toSize();
                               const QSize open = popup.deviceIndependentSize().toSize();
                               // The canvas is as wide as the box, or as the list plus kMargin +
                               // 2, whichever is wider, and as tall as both together. For example,
                               // a box 120x40 and a list 100x80 give 120x120, with the list drawn
                               // at (12, 29) over the box's bottom margin.
                               QImage both(QSize(std::max(box.width(), open.width() + kMargin + 2), box.height() + open.height()) *
                                               img.devicePixelRatio(),
                                           QImage::Format_ARGB32_Premultiplied);
                               // It uses the box picture's ratio, so both pictures are drawn at
                               // the same logical scale.
                               both.setDevicePixelRatio(img.devicePixelRatio());
                               both.fill(QColor(0x14, 0x16, 0x19));
                               QPainter p(&both);
                               p.drawImage(QPointF(0, 0), img);
                               p.drawImage(QPointF(kMargin + 2, box.height() - kMargin - 1), popup);
                               p.end();
                               img = both;
                           });
    }
}

void ProgressBars(Gallery& g) {
    // A progress bar is not given a context and has no background step, so it is sized to 260x20
    // and redrawn directly, then saved.
    auto shoot = [&g](const QString& name, const QString& caption, const std::function<void(C_ProgressBar&)>& setup) {
        GalleryPanel panel;
        auto* bar = new C_ProgressBar(&panel);
        bar->resize(260, 20);
        setup(*bar);
        panel.resize(bar->width() + 2 * kMargin, bar->height() + 2 * kMargin);
        bar->move(kMargin, kMargin);
        bar->Redraw();
        g.Save(name, caption, panel.grab().toImage());
    };
    // With no content or value set, this is the bar's initial look.
    shoot("progress-waiting", "progress: waiting", [](C_ProgressBar&) {});
    shoot("progress-37", "progress: 37%", [](C_ProgressBar& b) {
        b.SetShowContent(1);
        b.SetValue(37);
    });
    shoot("progress-full", "progress: 100%", [](C_ProgressBar& b) {
        b.SetShowContent(1);
        b.SetValue(250);
    });
}

} // namespace

QStringList RenderControlGallery(const QString& outDir) {
    // The output folder is created first; every later write throws if it fails, so nothing here is
    // rolled back.
    if (!QDir().mkpath(outDir)) throw std::runtime_error("cannot create " + outDir.toStdString());
    // Loaded before any control is built: a button sizes itself from its first picture in the
    // cache as soon as it is constructed.
    SkinImageCache::Instance().Load();
    Gallery g(outDir);
    Sliders(g);
    Buttons(g);
    Selectors(g);
    ProgressBars(g);
    // The contact sheet runs after every shot because it reads the tiles they kept; the skin sheet
    // comes last and is not among those tiles.
    g.ContactSheet();
    g.SkinSheet();
    return g.Files();
}

} // namespace orv
