// Paints every picture of the skin table into OUTDIR/<id>.png and writes OUTDIR/skin.qrc, so the
// editor carries its own artwork. Runs at build time on the offscreen platform.

#include "SkinArtPainters.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTextStream>

#include <cstdio>

using namespace orv::skinart;

int main(int argc, char** argv) {
    // The offscreen platform is set only when the caller has not chosen one. It must be set before
    // QGuiApplication is built, because the platform is picked in its constructor.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: skingen OUTDIR\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "skingen: cannot create %s\n", argv[1]);
        return 1;
    }
    // Holds each id painted in the first pass, so a repeated id stops the run and every sized
    // picture can be checked against it.
    QSet<int> seen;
    QString qrc;
    QTextStream qs(&qrc);
    qs << "<RCC>\n  <qresource prefix=\"/skin\">\n";
    // <id>.png, or <id>-<width>x<height>.png for a picture of the id painted at another size.
    auto paint = [&](const SkinArt& a, const QString& name) {
        QImage img(a.width, a.height, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        {
            // The painter lives in its own block, so painting ends before the image is saved.
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            PaintSkinArt(p, a);
        }
        if (!img.save(outDir + QLatin1Char('/') + name, "PNG")) {
            std::fprintf(stderr, "skingen: cannot write %s\n", qPrintable(name));
            return false;
        }
        // Only a picture that was saved is listed in skin.qrc.
        qs << "    <file>" << name << "</file>\n";
        return true;
    };
    for (const SkinArt& a : kSkinArt) {
        // Ids must lie in 101..500 and appear once; for example, id 100 or a second 205 exits with
        // 1.
        if (a.id < 101 || a.id > 500 || seen.contains(a.id)) {
            std::fprintf(stderr, "skingen: id %d repeated or out of range\n", a.id);
            return 1;
        }
        seen.insert(a.id);
        if (!paint(a, QString::number(a.id) + QStringLiteral(".png"))) return 1;
    }
    for (const SkinArt& a : kSkinArtSized) {
        if (!seen.contains(a.id)) {
            std::fprintf(stderr, "skingen: sized picture of id %d, which has no picture of its own\n", a.id);
            return 1;
        }
        // For example, id 205 at 64x32 is written as 205-64x32.png beside 205.png.
        if (!paint(a, QStringLiteral("%1-%2x%3.png").arg(a.id).arg(a.width).arg(a.height))) return 1;
    }
    qs << "  </qresource>\n</RCC>\n";
    // Flushing moves the stream's buffered text into qrc before it is encoded.
    qs.flush();
    QFile f(outDir + QStringLiteral("/skin.qrc"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(qrc.toUtf8()) < 0) {
        std::fprintf(stderr, "skingen: cannot write skin.qrc\n");
        return 1;
    }
    // The exit code is 2 for bad usage, 1 for any failed check or write, and 0 once every picture
    // and skin.qrc are written.
    return 0;
}
