#include "C_ProgressBar.h"

#include "SkinAccessibility.h"
#include "ControlAccessibility.h"
#include "SkinImageCache.h"
#include "ValueScales.h"

#include <QAccessible>
#include <QPainter>

#include <cmath>

namespace orv {
namespace {

const QColor kBorder(255, 255, 0);
const QColor kSilver(192, 192, 192);
const QColor kTextColour(255, 255, 255);
const QColor kTextShadow(16, 16, 20);
// Where a Song face's baseline lies in its 12-pixel cell, as a share of the em.
constexpr double kSongBaseline = 0.88;

int GradientComponent(int start, int end, int i, int n) {
    if (n <= 0) return start;
    return std::clamp(RoundHalfEven(start + (end - start) * static_cast<double>(i) / n), 0, 255);
}

} // namespace

C_ProgressBar::C_ProgressBar(QWidget* parent) : QWidget(parent) {
    InstallControlAccessibility();
    InstallSkinFonts();
    resize(203, 20);
}

void C_ProgressBar::SetValue(std::int16_t v) {
    const std::int16_t before = value_;
    value_ = v > maxValue_ ? maxValue_ : v;
    Redraw();
    if (value_ != before && AccessibilityListening()) {
        QAccessibleValueChangeEvent e(this, value_);
        Announce(e);
    }
}

void C_ProgressBar::SetMaxValue(std::int16_t m) {
    maxValue_ = m;
    Redraw();
}

int C_ProgressBar::Fill() const {
    if (maxValue_ == 0) return 0; // undefined share: nothing shown as done
    return RoundHalfEven(static_cast<double>(width()) * value_ / maxValue_);
}

QString C_ProgressBar::Text() const {
    if (showContent_ != 0) {
        const int percent = maxValue_ == 0 ? 0 : value_ * 100 / maxValue_;
        return QStringLiteral("执行保存, 完成%1%").arg(percent);
    }
    return QStringLiteral("正在同步数据, 请稍候...");
}

void C_ProgressBar::Redraw() {
    const int w = width(), h = height();
    if (w <= 0 || h <= 0) return;
    if (surface_.size() != size()) surface_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    surface_.fill(QColor(0x1a, 0x1c, 0x20));
    QPainter p(&surface_);
    p.setPen(kBorder);
    p.drawLine(0, 0, w, 0);
    p.drawLine(0, 0, 0, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    p.drawLine(0, h - 1, w - 1, h - 1);
    if (value_ <= maxValue_) {
        const int fill = Fill();
        const int n = w - 3;
        for (int x = 1; x <= fill - 3; ++x) {
            const int i = x - 1;
            p.setPen(QColor(GradientComponent(255, 0, i, n), 0, GradientComponent(0, 255, i, n)));
            p.drawLine(x, 1, x, h - 2);
        }
        for (int x = std::max(fill - 2, 2); x <= w - 3; ++x) {
            p.setPen(kSilver);
            p.drawLine(x, 1, x, h - 2);
        }
    }
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(12);
    f.setBold(true);
    f.setHintingPreference(QFont::PreferFullHinting);
    p.setFont(f);
    // White letters with a one-pixel shadow to the right and below read on the silver, the red and
    // the blue alike, and leave the small counters of 12-pixel CJK open (a rim around each stroke
    // would fill them). The em box starts at y = 3, as a Song face's cell does; the face standing in
    // for it reports a taller ascent.
    const QString text = Text();
    const QPointF origin(w / 2 - 100, 3 + std::round(kSongBaseline * f.pixelSize()));
    p.setPen(kTextShadow);
    for (const QPointF offset : {QPointF(1, 0), QPointF(0, 1), QPointF(1, 1)}) p.drawText(origin + offset, text);
    p.setPen(kTextColour);
    p.drawText(origin, text);
    p.end();
    update();
}

void C_ProgressBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(QPoint(0, 0), surface_);
}

void C_ProgressBar::resizeEvent(QResizeEvent*) {
    setMask(QRegion(rect()));
    Redraw();
}

void C_ProgressBar::showEvent(QShowEvent*) { Redraw(); }

} // namespace orv
