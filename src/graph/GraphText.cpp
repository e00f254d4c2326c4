/*
 * Gives the graph's labels one shared font and draws each label as a single line from a top-left
 * point. InstallGraphFonts maps the requested family to the first installed face from a fixed
 * fallback list, unless some substitution for it already exists.
 */
#include "GraphText.h"

#include <QFontDatabase>
#include <QPainter>

namespace orv {

const QFont& GraphTextFont() {
    // The lambda runs once, on the first call; every later call returns the same static font
    // object.
    static const QFont font = [] {
        QFont f(QString::fromUtf8("宋体"));
        f.setPixelSize(12);
        f.setWeight(QFont::Normal);
        f.setHintingPreference(QFont::PreferFullHinting);
        return f;
    }();
    return font;
}

void DrawGraphText(QPainter& p, const QString& text, const QColor& color, float x, float y) {
    p.setFont(GraphTextFont());
    p.setPen(color);
    // A box far larger than one line: the text never wraps and is never clipped.
    p.drawText(QRectF(x, y, 4096, 64), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
}

void InstallGraphFonts() {
    const QString song = QString::fromUtf8("宋体");
    // An existing substitution, whether from the platform or from an earlier call, is kept, so
    // calling this again does nothing.
    if (!QFont::substitutes(song).isEmpty()) return;
    static const char* const kCandidates[] = {"Noto Serif CJK SC", "Noto Sans CJK SC", "WenQuanYi Micro Hei",
                                              "Droid Sans Fallback"};
    const QStringList families = QFontDatabase::families();
    // Candidates are tried in list order, and the first installed one wins. If none is installed,
    // no substitution is added and Qt's own font matching decides the face.
    for (const char* c : kCandidates) {
        if (families.contains(QString::fromLatin1(c))) {
            QFont::insertSubstitution(song, QString::fromLatin1(c));
            return;
        }
    }
}

} // namespace orv
