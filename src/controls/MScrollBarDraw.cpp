// The slider's pictures: the static background prepared per page and the moving parts composed on
// every Refresh.

#include "MScrollBar.h"

#include "ControlContext.h"
#include "SkinPainter.h"
#include "SliderScale.h"
#include "ValueScales.h"

#include <QPainter>

namespace orv {
namespace {

const QColor kReadoutColour(221, 221, 221);
const QColor kGreyedReadoutColour(136, 136, 136);

} // namespace

void MScrollBar::DrawImage(QPainter& p, int id, float x, float y, float angle) {
    drawn_.push_back(id);
    DrawSkinImage(p, id, x, y, angle);
}

void MScrollBar::DrawFillLower(QPainter& p, int id, float y0) {
    drawn_.push_back(id);
    DrawLowerPart(p, id, y0);
}

void MScrollBar::DrawFillLeft(QPainter& p, int id, float x1) {
    drawn_.push_back(id);
    DrawLeftPart(p, id, x1);
}

void MScrollBar::DrawStaticBackground() {
    if (!tVisible_) return;
    QPainter p(&surface_.MutableBackground());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    DrawStaticImages(p);
}

void MScrollBar::DrawStaticImages(QPainter& p) {
    switch (scrollBarType_) {
    case 0:
        DrawSkinImage(p, 104, 0, 2);
        DrawSkinImage(p, 269, 22, 160);
        break;
    case 8:
        DrawSkinImage(p, 104, 0, 2);
        DrawSkinImage(p, 269, 15, 160);
        break;
    case 1:
        DrawSkinImage(p, eqNormalStyle_ == 1 ? 374 : 113, 0, 0);
        if (labelId_ != 0) DrawSkinImage(p, labelId_, 15, 0);
        break;
    case 3:
        DrawSkinImage(p, 135, 0, 0);
        DrawSkinImage(p, 139, 126, 5);
        break;
    case 4:
        DrawSkinImage(p, 140, 0, 0);
        DrawSkinImage(p, 138, 57, 1.5f);
        break;
    case 5: DrawSkinImage(p, 382, 36, 120); break;
    case 6:
        DrawSkinImage(p, 220, 0, 0);
        DrawSkinImage(p, 101, 137, 4);
        break;
    case 7:
        DrawSkinImage(p, 135, 0, 0);
        DrawSkinImage(p, valueType_ != 0 ? 269 : 101, 135, 5);
        break;
    default: // 2, by HScrollSize
        switch (hScrollSize_) {
        case 1:
            DrawSkinImage(p, 135, 0, 0);
            DrawSkinImage(p, 382, 37, 0);
            break;
        case 2:
            DrawSkinImage(p, 140, 0, 0);
            DrawSkinImage(p, 269, 138, 4);
            break;
        case 3:
            DrawSkinImage(p, 140, 0, 0);
            DrawSkinImage(p, 269, 150, 4);
            break;
        case 4:
            DrawSkinImage(p, 140, 0, 0);
            DrawSkinImage(p, 382, 138, 4);
            break;
        default:
            DrawSkinImage(p, 135, 0, 0);
            DrawSkinImage(p, 382, 66, 0);
            break;
        }
        break;
    }
}

void MScrollBar::Refresh() {
    UpdateGreyed();
    if (position_ > maxValue_) position_ = maxValue_;
    thumbCoord_ = ComputeThumbCoordinate();
    if (!surface_.HasBackBuffer() || !surface_.HasBackground()) return;
    drawn_.clear();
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
        DrawSkinText(p, readout, text, layout_.readoutX, layout_.readoutY, static_cast<std::int16_t>(layout_.readoutWidth));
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
        DrawSkinText(p, readout, text, layout_.readoutX, layout_.readoutY, static_cast<std::int16_t>(layout_.readoutWidth));
        break;
    }
    case 5:
        DrawImage(p, 182, 0, 0, t);
        DrawSkinText(p, readout, text, layout_.readoutX, layout_.readoutY, static_cast<std::int16_t>(layout_.readoutWidth));
        break;
    case 6:
        DrawFillLeft(p, muteRamIndex_ != 0 && MuteFlagSet() ? 274 : 221, t);
        DrawImage(p, 383, t - 7.5f, 2);
        DrawSkinText(p, readout, text, layout_.readoutX, layout_.readoutY, static_cast<std::int16_t>(layout_.readoutWidth));
        break;
    default: // 2, 3, 7
        DrawFillLeft(p, HorizontalFill(perMode, MuteFlagSet()), t);
        DrawImage(p, greyed_ ? 108 : 137, t - 7.5f, layout_.trackTop);
        DrawSkinText(p, readout, text, layout_.readoutX, layout_.readoutY, static_cast<std::int16_t>(layout_.readoutWidth));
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

    DrawSkinText(p, QString::fromStdString(GainText(position_ + 10)), text, 8, static_cast<float>(125 + 33 * s), 4);
    DrawSkinText(p, QString::fromStdString(QText(qType_ == 0 ? q_ : sQ_)), text, 5, static_cast<float>(151 + 39 * s), 5);
    DrawSkinText(p, QString::fromStdString(FrequencyText(FrequencyAt(freq_))), text, 9, static_cast<float>(138 + 36 * s), 4);

    DrawImage(p, eqDisabled_ ? 295 : 294, 17, static_cast<float>(166 + 42 * s));
}

} // namespace orv
