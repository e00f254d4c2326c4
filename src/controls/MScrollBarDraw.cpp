// The slider's pictures: the static background prepared per page and the moving parts composed on
// every Refresh.

#include "MScrollBar.h"

#include "ControlContext.h"
#include "SkinImageCache.h"
#include "SkinPainter.h"
#include "SliderScale.h"
#include "ValueScales.h"

#include <QPainter>

#include <algorithm>
#include <map>
#include <utility>

namespace orv {
namespace {

const QColor kReadoutColour(221, 221, 221);
const QColor kGreyedReadoutColour(136, 136, 136);

} // namespace

void MScrollBar::DrawImage(QPainter& p, int id, float x, float y, float angle) {
    drawn_.push_back(id);
    DrawSkinImage(p, id, x, y, angle);
}

void MScrollBar::DrawText(QPainter& p, const QString& text, QColor colour, float x, float y, int widthChars) {
    drawnTexts_.push_back({text, x, y, widthChars});
    DrawSkinText(p, text, colour, x, y, static_cast<std::int16_t>(widthChars));
}

void MScrollBar::DrawFillLower(QPainter& p, int id, float y0) {
    drawn_.push_back(id);
    DrawLowerPart(p, id, y0);
}

// A horizontal fill comes from the picture of its id at the control's size: forms 3, 4 and 7 share
// their fills with form 2, and the skin paints them again for the forms whose track lies elsewhere.
void MScrollBar::DrawFillLeft(QPainter& p, int id, float x1) {
    drawn_.push_back(id);
    DrawLeftPart(p, id, x1, layout_.width, layout_.height);
}

// A horizontal panel drawn at the control's size: the skin paints the sizes that differ from the
// panel's own (forms 3, 4 and 7, and form 2 with HScrollSize 3) with the track where their thumbs run.
void MScrollBar::DrawPanelAtOwnSize(QPainter& p, int panel) {
    DrawSkinImage(p, panel, 0, 0, 0, static_cast<std::int16_t>(layout_.height), static_cast<std::int16_t>(layout_.width));
}

// The number of characters of the longest readout this slider can show.
int MScrollBar::WidestReadoutChars() const {
    static std::map<std::pair<int, int>, int> widest; // by value type and largest position
    const auto key = std::make_pair(valueType_, maxValue_);
    auto it = widest.find(key);
    if (it != widest.end()) return it->second;
    std::size_t chars = 0;
    for (int p = 0; p <= maxValue_; ++p) chars = std::max(chars, SliderReadout(valueType_, p).size());
    return widest.emplace(key, static_cast<int>(chars)).first->second;
}

// A readout window stands where `nominal` says and is widened, keeping its rounded ends, where the
// slider's longest readout would otherwise reach its rim: the readout's characters with a pixel to
// spare on either side, within the control.
QRectF MScrollBar::FitReadoutWindow(QRectF nominal) const {
    const int chars = WidestReadoutChars();
    const float left = layout_.readoutX + (layout_.readoutWidth != 0 ? 3.0f * static_cast<float>(layout_.readoutWidth - chars) : 0.0f);
    const float right = left + 6.0f * static_cast<float>(chars);
    nominal.setLeft(std::max(0.0, std::min(nominal.left(), static_cast<double>(left - 1))));
    nominal.setRight(std::min(static_cast<double>(layout_.width), std::max(nominal.right(), static_cast<double>(right + 1))));
    return nominal;
}

// The readout window of each form: the picture's own place, except for forms 3 and 7, whose readout
// follows form 2's panels (by HScrollSize) away from any fixed place; their window stands under the
// readout field (its characters with 3 pixels either side, from a pixel above the text).
std::pair<int, QRectF> MScrollBar::ReadoutWindow() const {
    auto at = [](int id, float x, float y) {
        const SkinImageCache& cache = SkinImageCache::Instance();
        return std::make_pair(id, QRectF(x, y, cache.Width(id), cache.Height(id)));
    };
    std::pair<int, QRectF> w;
    switch (scrollBarType_) {
    case 0: w = at(269, 22, 160); break;
    case 8: w = at(269, 15, 160); break;
    case 1: return {0, QRectF()};
    case 3:
    case 7: {
        const float left = layout_.readoutX - 3;
        const float right = layout_.readoutX + 6.0f * static_cast<float>(layout_.readoutWidth) + 3;
        w = {scrollBarType_ == 3 ? 139 : valueType_ != 0 ? 269 : 101, QRectF(left, layout_.readoutY - 1, right - left, 14)};
        break;
    }
    case 4: w = at(138, 57, 1.5f); break;
    case 5: w = at(382, 36, 120); break;
    case 6: w = at(101, 137, 4); break;
    default: // 2, by HScrollSize
        switch (hScrollSize_) {
        case 1: w = at(382, 37, 0); break;
        case 2: w = at(269, 138, 4); break;
        case 3: w = at(269, 150, 4); break;
        case 4: w = at(382, 138, 4); break;
        default: w = at(382, 66, 0); break;
        }
        break;
    }
    w.second = FitReadoutWindow(w.second);
    return w;
}

QRectF MScrollBar::ReadoutWindowRect() const { return ReadoutWindow().second; }

void MScrollBar::DrawStaticBackground() {
    if (!tVisible_) return;
    QPainter p(&surface_.MutableBackground());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    DrawStaticImages(p);
}

void MScrollBar::DrawStaticImages(QPainter& p) {
    switch (scrollBarType_) {
    case 0: DrawSkinImage(p, 104, 0, 2); break;
    case 8: DrawSkinImage(p, 104, 0, 2); break;
    case 1:
        DrawSkinImage(p, eqNormalStyle_ == 1 ? 374 : 113, 0, 0);
        if (labelId_ != 0) DrawSkinImage(p, labelId_, 15, 0);
        break;
    case 3:
    case 7: DrawPanelAtOwnSize(p, 135); break;
    case 4: DrawPanelAtOwnSize(p, 140); break;
    case 5: break;
    case 6: DrawSkinImage(p, 220, 0, 0); break;
    default: DrawPanelAtOwnSize(p, hScrollSize_ >= 2 && hScrollSize_ <= 4 ? 140 : 135); break; // 2
    }
    const auto [window, r] = ReadoutWindow();
    if (window != 0)
        DrawSkinImageWidened(p, window, static_cast<float>(r.x()), static_cast<float>(r.y()), static_cast<float>(r.width()),
                             static_cast<float>(r.height()));
}

void MScrollBar::Refresh() {
    UpdateGreyed();
    if (position_ > maxValue_) position_ = maxValue_;
    thumbCoord_ = ComputeThumbCoordinate();
    NotifyAccessibility();
    if (!surface_.HasBackBuffer() || !surface_.HasBackground()) return;
    drawn_.clear();
    drawnTexts_.clear();
    QPainter& p = surface_.BeginCompose();
    if (tVisible_) DrawMovingParts(p);
    update();
}

int MScrollBar::HorizontalFill(bool perMode, bool muted) const {
    if (perMode) {
        if (greyed_ || eqDisabled_) return layout_.fillGreyed;
        ControlContext* c = Context();
        if (c && c->CurrentMode() == 1) return layout_.fillDance;
        return layout_.fillNormal;
    }
    if (muteRamIndex_ != 0 && !greyed_) return muted ? layout_.fillGreyed : layout_.fillNormal;
    return greyed_ ? layout_.fillGreyed : layout_.fillNormal;
}

void MScrollBar::DrawOffsetButton(QPainter& p, float x, float y) {
    int id = offsetFlag_ ? (offsetPressed_ ? 309 : 308) : (offsetPressed_ ? 311 : 310);
    DrawImage(p, id, x, y);
}

void MScrollBar::DrawMovingParts(QPainter& p) {
    const QColor text = greyed_ ? kGreyedReadoutColour : kReadoutColour;
    const float t = thumbCoord_;
    const ParamRecord* record = BoundRecord();
    const bool perMode = record && record->PerMode == kTrue16;
    const QString readout = ReadoutText();
    switch (scrollBarType_) {
    case 0:
    case 8:
        if (!greyed_) DrawFillLower(p, 103, t);
        DrawImage(p, greyed_ ? 107 : forceShowFocus_ ? 270 : 102, layout_.trackLeft, t - 11);
        DrawText(p, readout, text, layout_.readoutX, layout_.readoutY, layout_.readoutWidth);
        if (scrollBarType_ == 0) DrawOffsetButton(p, 13, 161);
        break;
    case 1: DrawEqFader(p, text); break;
    case 4: {
        int fill = 141;
        ControlContext* c = Context();
        if (perMode) fill = (greyed_ || eqDisabled_) ? 273 : (c && c->CurrentMode() == 1) ? 277 : 141;
        else fill = greyed_ ? 273 : 141;
        DrawFillLeft(p, fill, t);
        DrawImage(p, greyed_ ? 108 : 137, t - 7.5f, 18);
        DrawText(p, readout, text, layout_.readoutX, layout_.readoutY, layout_.readoutWidth);
        break;
    }
    case 5:
        DrawImage(p, 182, 0, 0, t);
        DrawText(p, readout, text, layout_.readoutX, layout_.readoutY, layout_.readoutWidth);
        break;
    case 6:
        DrawFillLeft(p, muteRamIndex_ != 0 && MuteFlagSet() ? 274 : 221, t);
        DrawImage(p, 383, t - 7.5f, 2);
        DrawText(p, readout, text, layout_.readoutX, layout_.readoutY, layout_.readoutWidth);
        break;
    default: // 2, 3, 7
        DrawFillLeft(p, HorizontalFill(perMode, MuteFlagSet()), t);
        DrawImage(p, greyed_ ? 108 : 137, t - 7.5f, layout_.trackTop);
        DrawText(p, readout, text, layout_.readoutX, layout_.readoutY, layout_.readoutWidth);
        if (hScrollSize_ == 3) DrawOffsetButton(p, 140, offsetPressed_ ? 6 : 5);
        break;
    }
}

void MScrollBar::DrawEqFader(QPainter& p, QColor text) {
    const int s = eqNormalStyle_;
    const float t = thumbCoord_;
    const ParamRecord* record = BoundRecord();
    ControlContext* c = Context();
    int fill = s == 1 ? 375 : 112;
    if (greyed_ || eqDisabled_) fill = s == 1 ? 377 : 272;
    else if (record && record->PerMode == kTrue16 && c && c->CurrentMode() == 1) fill = s == 1 ? 376 : 276;
    DrawFillLower(p, fill, t);

    DrawImage(p, qType_ == 0 ? (greyed_ ? 300 : 129) : 130, 0, 60);
    DrawImage(p, qType_ == 1 ? (greyed_ ? 301 : 131) : 132, 0, 78);
    DrawImage(p, qType_ == 2 ? (greyed_ ? 302 : 133) : 134, 0, 96);

    int thumb = greyed_ ? 107 : 102;
    if (forceShowFocus_ && !greyed_ && !eqDisabled_) thumb = 270;
    DrawImage(p, thumb, 16, t - 8);

    DrawText(p, QString::fromStdString(GainText(position_ + 10)), text, 8, static_cast<float>(125 + 33 * s), 4);
    DrawText(p, QString::fromStdString(QText(qType_ == 0 ? q_ : sQ_)), text, 5, static_cast<float>(151 + 39 * s), 5);
    DrawText(p, QString::fromStdString(FrequencyText(FrequencyAt(freq_))), text, 9, static_cast<float>(138 + 36 * s), 4);

    DrawImage(p, eqDisabled_ ? 295 : 294, 17, static_cast<float>(166 + 42 * s));
}

} // namespace orv
