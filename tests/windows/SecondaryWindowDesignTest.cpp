/*
 * Checks each secondary window against its design table in two ways. The first test builds every
 * window in kSecondaryDesigns offline over a LinkRig, finds each control by the name
 * DesignedControlName gives its row, and compares the control's size, position and bound parameter
 * with the row. The second test builds nothing: it lays the table's own rectangles out and checks
 * that they stay inside the window and a well, that none overlap, and that captions fit in the
 * skin face at 12 pixels. It also checks that the skin cache has the window's backdrop at single
 * and double size.
 */
#include "ControlBinding.h"
#include "LinkRig.h"
#include "MComboBox.h"
#include "MScrollBar.h"
#include "MenuCatalogue.h"
#include "SkinFont.h"
#include "SkinImageCache.h"
#include "frmEffect.h"
#include "frmRec.h"
#include "frmSet.h"

#include <QFont>
#include <QFontMetricsF>
#include <QVariant>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace orv::test {
namespace {

// Each window built from its table, offline.
std::unique_ptr<QWidget> Build(const WindowDesign& d, LinkRig& rig) {
    // The design is chosen by its address, not its name, so any design that is not the set or
    // effect table builds a frmRec; only frmSet takes the extra trailing null argument.
    if (&d == &kSetDesign) return std::make_unique<frmSet>(rig.model, rig.link, &rig.visibility, rig.ui, nullptr);
    if (&d == &kEffectDesign) return std::make_unique<frmEffect>(rig.model, rig.link, &rig.visibility, rig.ui);
    return std::make_unique<frmRec>(rig.model, rig.link, &rig.visibility, rig.ui);
}

// Gives null when no child carries the row's designed name, which the caller turns into a failed
// assertion rather than a crash.
QWidget* Control(QWidget& window, const WindowControlRow& row) {
    return window.findChild<QWidget*>(DesignedControlName(row));
}

// Only x, y and width come from the table; every caption has the same fixed height
// kWindowCaptionHeight, which the overlap test relies on.
QRect CaptionRect(const WindowCaption& c) { return {c.x, c.y, c.width, kWindowCaptionHeight}; }

// Every control stands where its row puts it, at the size its row gives, bound to a parameter; a
// catalogue caption names the parameter its control is bound to.
TEST(SecondaryWindowDesign, EveryRowBuildsItsControlBoundWhereTheTableSays) {
    for (const WindowDesign* d : kSecondaryDesigns) {
        SCOPED_TRACE(d->name);
        LinkRig rig;
        std::unique_ptr<QWidget> w = Build(*d, rig);
        // A window whose tags all bind shows no message while it is built, so any recorded message
        // means some tag failed to bind.
        EXPECT_TRUE(rig.ui.messages.empty()) << "every tag binds";
        EXPECT_EQ(w->size(), QSize(d->width, d->height));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(d->title));
        for (const WindowControlRow& row : d->controls) {
            SCOPED_TRACE(DesignedControlName(row).toStdString());
            QWidget* c = Control(*w, row);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->size(), QSize(row.w, row.h));
            EXPECT_EQ(c->pos(), QPoint(row.x, row.y));
            // Sliders keep their address in an "Addr" property, while other kinds keep a tag
            // string that TagAddress turns into an address, so both kinds reach the same validity
            // check.
            const int addr = row.kind == WindowControlKind::Slider ? c->property("Addr").toInt()
                                                                   : TagAddress(c->property("Tag").toString().toStdString());
            ASSERT_TRUE(IsValidAddr(addr));
            // The address must be defined in row 0 of the parameter table, not merely lie inside
            // its range.
            EXPECT_TRUE(rig.model.ParamTable.at(0, addr).IsDefined()) << addr;
            // Only visible rows must carry a caption; out-of-sight rows may have none.
            if (!row.OutOfSight()) {
                EXPECT_TRUE(row.HasCaption());
            }
            // A negative catalogueAddr marks a caption that does not come from the catalogue, so
            // the address match applies only to catalogue captions.
            if (row.caption.catalogueAddr >= 0) {
                EXPECT_EQ(row.caption.catalogueAddr, addr);
                EXPECT_FALSE(CaptionTextOf(row.caption).empty());
            }
        }
    }
}

// Nothing overlaps, everything stands inside the window and a well, every caption fits its field in
// the face it is painted in, and the painted background exists at 100 % and 200 %.
TEST(SecondaryWindowDesign, NothingOverlapsAndEveryCaptionFits) {
    // The 12-pixel skin face matches the face captions are painted in, so horizontalAdvance gives
    // their painted width.
    QFont face(QString::fromLatin1(kSkinFontFamily));
    face.setPixelSize(12);
    const QFontMetricsF metrics(face);
    for (const WindowDesign* d : kSecondaryDesigns) {
        SCOPED_TRACE(d->name);
        const QRect window(0, 0, d->width, d->height);
        std::vector<std::pair<std::string, QRect>> placed;
        for (const WindowControlRow& row : d->controls) {
            // Out-of-sight rows are left out of every geometry check, and their captions are left
            // out with them.
            if (row.OutOfSight()) continue;
            const std::string name = DesignedControlName(row).toStdString();
            placed.emplace_back(name, QRect(row.x, row.y, row.w, row.h));
            placed.emplace_back(name + " caption", CaptionRect(row.caption));
            const std::string_view caption = CaptionTextOf(row.caption);
            const QString text = QString::fromUtf8(caption.data(), static_cast<int>(caption.size()));
            EXPECT_LE(metrics.horizontalAdvance(text), row.caption.width) << name;
        }
        for (const WindowWell& well : d->wells) {
            // A well's title sits 6 pixels right of and 1 pixel below the well's corner, with its
            // width rounded up; a well whose title is empty adds no rectangle.
            const int titleWidth = static_cast<int>(std::ceil(metrics.horizontalAdvance(QString::fromUtf8(well.title))));
            if (*well.title) placed.emplace_back(well.title, QRect(well.x + 6, well.y + 1, titleWidth, kWindowCaptionHeight));
        }
        // Each pair is tested once (j > i), so n rectangles give n(n-1)/2 overlap checks, and a
        // control may not overlap even its own caption.
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const auto& [name, rect] = placed[i];
            EXPECT_TRUE(window.contains(rect)) << name;
            bool inAWell = false;
            // The rectangle must lie wholly inside at least one well; straddling two wells fails.
            for (const WindowWell& well : d->wells) inAWell = inAWell || QRect(well.x, well.y, well.w, well.h).contains(rect);
            EXPECT_TRUE(inAWell) << name;
            for (std::size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(rect.intersects(placed[j].second)) << name << " and " << placed[j].first;
        }
        // Load runs before the lookups; the doubled size stands for the 200 % scale.
        SkinImageCache& cache = SkinImageCache::Instance();
        cache.Load();
        EXPECT_NE(cache.Image(d->backdropId, d->width, d->height), nullptr);
        EXPECT_NE(cache.Image(d->backdropId, 2 * d->width, 2 * d->height), nullptr);
    }
}

} // namespace
} // namespace orv::test
