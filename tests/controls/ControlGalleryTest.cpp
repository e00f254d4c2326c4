/*
 * Renders the control gallery into a fresh temporary folder. It checks that more than 60 pictures
 * are written, along with an index.png contact sheet and a set of named pictures. It also checks
 * that a folder which cannot be created makes RenderControlGallery throw std::runtime_error.
 */
#include "ControlGallery.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(ControlGallery, WritesEveryPictureAndAContactSheet) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.path() + QStringLiteral("/gallery");
    const QStringList files = RenderControlGallery(out);
    EXPECT_GT(files.size(), 60);
    const QImage sheet(out + QStringLiteral("/index.png"));
    ASSERT_FALSE(sheet.isNull());
    EXPECT_GT(sheet.height(), 400);
    for (const char* name : {"eq-selected.png", "knob-mid.png", "combo-3-open.png", "tab-2-disabled.png",
                             "progress-waiting.png", "skin-pictures.png"})
        EXPECT_TRUE(QFileInfo::exists(out + QLatin1Char('/') + QLatin1String(name))) << name;
}

// The Linux /proc file system does not accept new folders, so the render has to fail there.
TEST(ControlGallery, RefusesAnUnwritableFolder) {
    EXPECT_THROW(RenderControlGallery(QStringLiteral("/proc/orvanta-gallery")), std::runtime_error);
}

} // namespace
} // namespace orv
