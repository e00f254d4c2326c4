// Paints the application icon in every hicolor size into OUTDIR/<n>x<n>/apps/NAME.png and writes
// OUTDIR/appicon.qrc, which embeds the same pictures under :/icons/ for the window's own icon.
// Runs at build time on the offscreen platform.

#include "AppIconPainter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

using namespace orv::skinart;

int main(int argc, char** argv) {
    // The platform is chosen when QGuiApplication is constructed, so the offscreen default has to
    // be set before that. A value already set by the caller is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The arguments are checked after the application is built because QGuiApplication takes argc
    // by reference and removes the Qt options it recognises.
    if (argc != 3) {
        std::fprintf(stderr, "usage: icongen OUTDIR NAME\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    // The resource list is built alongside the images and written only after every size has been
    // saved.
    QString qrc = QStringLiteral("<RCC>\n  <qresource prefix=\"/icons\">\n");
    for (int size : kAppIconSizes) {
        const QString sub = QStringLiteral("%1x%1/apps").arg(size);
        // mkpath creates the nested directories and also succeeds when they already exist.
        if (!QDir().mkpath(outDir + QLatin1Char('/') + sub)) {
            std::fprintf(stderr, "icongen: cannot create %s/%s\n", argv[1], qPrintable(sub));
            return 1;
        }
        // A premultiplied ARGB image filled transparent keeps the corners outside the rounded body
        // see-through.
        QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        {
            QPainter p(&img);
            PaintAppIcon(p, size);
        }
        const QString file = sub + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!img.save(outDir + QLatin1Char('/') + file, "PNG")) {
            std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(file));
            return 1;
        }
        // Each image gets the alias "<size>.png" under the /icons prefix. The file path is
        // relative to appicon.qrc, which sits in OUTDIR.
        qrc += QStringLiteral("    <file alias=\"%1.png\">%2</file>\n").arg(size).arg(file);
    }
    qrc += QStringLiteral("  </qresource>\n</RCC>\n");
    QFile f(outDir + QStringLiteral("/appicon.qrc"));
    // Truncate makes sure no part of an earlier, longer file is left at the end.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(qrc.toUtf8()) < 0) {
        std::fprintf(stderr, "icongen: cannot write appicon.qrc\n");
        return 1;
    }
    return 0;
}
