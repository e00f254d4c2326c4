#include "GraphRenderer.h"

#include "CurveStroke.h"
#include "GraphColors.h"
#include "GraphLevels.h"
#include "GraphPictures.h"
#include "ParamModel.h"
#include "ResponseModel.h"
#include "SkinPainter.h"
#include "ValueScales.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orv {
namespace {

constexpr int kLeft = GraphGeometry::kPlotLeft;
constexpr int kTop = GraphGeometry::kPlotTop;
constexpr int kInactiveAlpha = 112;
constexpr int kLabelX = 7;
constexpr float kTextHeight = 12; // the text cell of the skin's 12-pixel face
const QColor kGridColor(128, 128, 128, 64);
const QColor kLabelColor(170, 170, 170);
const QColor kTotalColor(255, 200, 0);
const QColor kLockedTotalColor(130, 130, 130);
const QColor kReadoutColor(255, 255, 255, 176);
// The readout's backing plate: dark enough that no curve shows through its text.
const QColor kPlateColor(6, 8, 12, 200);
constexpr qreal kPlatePad = 3;

int ToInt(float v) {
    return RoundHalfEven(v);
}

// How far beyond a curve's points its drawing may reach, in logical pixels: half its width and the
// anti-aliasing.
float CurveMargin(qreal width) {
    return static_cast<float>(width) / 2.0f + 1.5f;
}

// A curve of `width` logical pixels, inside `clip` (the painter is clipped to it). A line no wider
// than one device pixel takes the painter's own fast anti-aliased path; a wider one is stroked by
// its distance, which the painter's general stroker would do ten times slower.
void DrawCurve(QPainter& p, QImage& image, const QPointF* points, int count, qreal width, const QColor& color,
               const CurveClip& clip) {
    if (width * image.devicePixelRatio() <= 1.0) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(color, width));
        p.drawPolyline(points, count);
        return;
    }
    StrokeCurve(image, points, count, width, color, clip);
}

// The area between a curve and the 0 dB line. Its edge along the curve lies under the curve's
// own line, so it needs no anti-aliasing, which would triple its cost.
void FillToZero(QPainter& p, QPointF* points, int count, float zeroY, const QColor& color) {
    const QPointF first = points[0];
    const QPointF last = points[count - 1];
    points[0].setY(zeroY);
    points[count - 1].setY(zeroY);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(points, count);
    p.setRenderHint(QPainter::Antialiasing, true);
    points[0] = first;
    points[count - 1] = last;
}

QImage MakeLayer(QSize area, qreal ratio) {
    const QSize device(static_cast<int>(std::ceil(area.width() * ratio - 1e-6)),
                       static_cast<int>(std::ceil(area.height() * ratio - 1e-6)));
    QImage img(device, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(ratio);
    img.fill(Qt::black);
    return img;
}

void CopyLayer(const QImage& from, QImage& to) {
    if (from.isNull() || to.isNull() || from.sizeInBytes() != to.sizeInBytes()) return;
    std::memcpy(to.bits(), from.constBits(), static_cast<std::size_t>(from.sizeInBytes()));
}

// The box an image drawn at `r` may touch: a pixel more on every side for a scaled or offset draw.
QRectF Touched(const QRectF& r) {
    return r.adjusted(-1, -1, 1, 1);
}

// The frequency as the readout writes it: "25.3", "1000", "20200".
QString FrequencyNumber(int freqIndex) {
    return QString::number(static_cast<double>(FrequencyAt(freqIndex)), 'g', 6);
}

} // namespace

GraphRenderer::GraphRenderer(ResponseModel& response, const ParamModel& model, GraphPictures& pictures)
    : response_(response), model_(model), pictures_(pictures) {
    readout_.reserve(3);
    markers_.reserve(kMaxBands);
}

const GraphGeometry& GraphRenderer::Geometry() const {
    return response_.Geometry();
}

bool GraphRenderer::PrepareGraph(QSize area, qreal devicePixelRatio) {
    if (devicePixelRatio <= 0) devicePixelRatio = 1.0;
    const bool resized = response_.PrepareGraph(area.width(), area.height());
    if (!resized && devicePixelRatio == ratio_ && !frame_.isNull()) return false;
    ratio_ = devicePixelRatio;
    ReleaseGraphSurfaces();
    const GraphGeometry& g = Geometry();
    if (g.GraphWidth <= 0 || g.GraphHeight <= 0) return true;
    grid_ = MakeLayer(QSize(g.GraphWidth, g.GraphHeight), ratio_);
    inactive_ = MakeLayer(QSize(g.GraphWidth, g.GraphHeight), ratio_);
    frame_ = MakeLayer(QSize(g.GraphWidth, g.GraphHeight), ratio_);
    pictures_.Load();
    const auto points = static_cast<qsizetype>(g.GridCount);
    selectedPoints_.resize(points);
    totalPoints_.resize(points);
    inactivePoints_.resize(points);
    DrawGrid();
    CopyLayer(grid_, inactive_);
    CopyLayer(grid_, frame_);
    for (LayerDamage* d : {&inactiveCurves_, &moving_, &pending_, &restore_, &changed_})
        d->Resize(g.GraphWidth, g.GraphHeight);
    changed_.MarkAll();
    return true;
}

QRect GraphRenderer::PlotRect() const {
    const GraphGeometry& g = Geometry();
    return QRect(kLeft, kTop, g.PlotRight - kLeft + 1, g.PlotBottom - kTop + 1);
}

void GraphRenderer::ReleaseGraphSurfaces() {
    grid_ = QImage();
    inactive_ = QImage();
    frame_ = QImage();
}

void GraphRenderer::DrawGrid() {
    const GraphGeometry& g = Geometry();
    QPainter p(&grid_);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (const QImage* bg = pictures_.Picture(GraphPictures::kBackground))
        p.drawImage(QRectF(0, 0, g.GraphWidth, g.GraphHeight), *bg);

    // Each line fills exactly its logical pixel column or row, which stays sharp at any ratio.
    auto vertical = [&](int x) { p.fillRect(QRectF(x, kTop, 1, g.PlotBottom - kTop + 1), kGridColor); };
    for (int decade = 10; decade <= 10000; decade *= 10)
        for (int k = 1; k <= 9; ++k)
            vertical(ToInt(g.FreqToX(static_cast<float>(decade * k))));
    vertical(ToInt(g.FreqToX(20000.0f)));
    static constexpr int kLevels[] = {12, 6, 0, -6, -12, -18, -24};
    for (int level : kLevels) {
        const int y = ToInt(DbToY(g, static_cast<float>(level)));
        p.fillRect(QRectF(kLeft, y, g.PlotRight - kLeft + 1, 1), kGridColor);
    }

    const float labelY = DbToY(g, -25.5f);
    struct FreqLabel {
        float hz;
        const char* text;
        float dx;
    };
    static constexpr FreqLabel kFreqLabels[] = {{20, "20Hz", -14},
                                                {100, "100Hz", -14},
                                                {1000, "1KHz", -14},
                                                {10000, "10KHz", -14},
                                                {20000, "20KHz", -16}};
    const QFontMetricsF metrics(SkinTextFont());
    float previousEnd = -1e9f;
    // The curves pass behind the frequency labels: each label's box, a pixel or two around its
    // text, is a hole in their clip.
    curveClip_ = CurveClip{PlotRect(), {}};
    curveRegion_ = QRegion(PlotRect());
    for (const auto& l : kFreqLabels) {
        const QString text = QString::fromLatin1(l.text);
        const float advance = static_cast<float>(metrics.horizontalAdvance(text));
        // In a face wider than 6 pixels a character the last label would run past the right
        // edge; on a narrow graph, pulled back, it would cover the one before, and is left out.
        const float x = std::min(g.FreqToX(l.hz) + l.dx, static_cast<float>(g.GraphWidth) - advance - 1.0f);
        if (x < previousEnd + 2.0f) continue;
        DrawSkinText(p, text, kLabelColor, x, labelY, 0);
        previousEnd = x + advance;
        const QRect box =
            QRectF(x - 2, labelY - 1, advance + 4, kTextHeight + 2).toAlignedRect() & PlotRect();
        if (box.isEmpty()) continue;
        curveClip_.holes.push_back(box);
        curveRegion_ -= box;
    }
    static constexpr const char* kLevelLabels[] = {"+12dB", " +6dB", "  0dB", " -6dB",
                                                   "-12dB", "-18dB", "-24dB"};
    for (int k = 0; k < 7; ++k) {
        DrawSkinText(p, QString::fromLatin1(kLevelLabels[k]), kLabelColor, kLabelX,
                     DbToY(g, static_cast<float>(kLevels[k])) - 6.0f, 0);
    }
}

void GraphRenderer::FillCurvePoints(QPolygonF& points, const float* db, int count) const {
    const GraphGeometry& g = Geometry();
    // Deep notches and steep crossovers go far past the plot; keeping them a few heights away
    // changes nothing on screen and keeps the stroker's work bounded.
    const float lo = -2.0f * static_cast<float>(g.GraphHeight);
    const float hi = 3.0f * static_cast<float>(g.GraphHeight);
    QPointF* out = points.data();
    for (int i = 0; i < count; ++i) {
        const float y = std::clamp(DbToY(g, db[i]), lo, hi);
        out[i] = QPointF(i + kLeft, y);
    }
}

void GraphRenderer::DrawInactiveCurves() {
    if (inactive_.isNull()) return;
    // Back to the grid where the old curves were.
    inactiveCurves_.Copy(grid_, inactive_);
    pending_.Unite(inactiveCurves_);
    inactiveCurves_.Clear();
    const int count = Geometry().GridCount;
    if (count <= 0) return;
    const BandList& bands = response_.Bands();
    const QRect plot = PlotRect();
    QPainter p(&inactive_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRegion(curveRegion_);
    for (int n = 0; n < bands.BandCount; ++n) {
        if (n == response_.SelectedBand() || bands[n].IsOff()) continue;
        FillCurvePoints(inactivePoints_, response_.BandCurve(n).data(), count);
        DrawCurve(p, inactive_, inactivePoints_.constData(), count, 1, BandColor(n, kInactiveAlpha),
                  curveClip_);
        inactiveCurves_.MarkCurve(inactivePoints_.constData(), count, CurveMargin(1), plot);
    }
    pending_.Unite(inactiveCurves_);
}

float GraphRenderer::MarkerX(const EqBand& band) const {
    return Geometry().FreqToX(FrequencyAt(band.FreqIndex));
}

int GraphRenderer::MarkerY(const EqBand& band) const {
    return band.IsEqBand() ? ToInt(GainToY(Geometry(), band.GainOrType)) : Geometry().ZeroDbY;
}

int GraphRenderer::MarkerNumber(const EqBand& band, int j) {
    if (band.IsEqBand()) return j;
    return band.Kind == kLowPassItem ? 15 : 16;
}

void GraphRenderer::DrawGraph() {
    if (frame_.isNull()) return;
    // Back to the inactive layer where the last frame drew, and where that layer changed since.
    restore_ = moving_;
    restore_.Unite(pending_);
    restore_.Copy(inactive_, frame_);
    pending_.Clear();
    moving_.Clear();
    ++redrawCount_;
    hasDrawn_ = true;

    const GraphGeometry& g = Geometry();
    const BandList& bands = response_.Bands();
    const int selected = response_.SelectedBand();
    const bool locked = response_.GraphLocked();
    const int count = g.GridCount;
    const float zeroY = static_cast<float>(g.ZeroDbY);

    QPainter p(&frame_);
    p.setRenderHint(QPainter::Antialiasing);

    if (count > 0) {
        const QRect plot = PlotRect();
        FillCurvePoints(selectedPoints_, response_.BandCurve(selected).data(), count);
        // The fills are a light wash under which the labels stay legible: only the lines pass behind them.
        p.setClipRect(plot);
        if (!FadeRising && FadeStep > 0) {
            FillToZero(p, selectedPoints_.data(), count, zeroY, BandColor(selected, 13 * FadeStep));
            moving_.MarkCurve(selectedPoints_.constData(), count, CurveMargin(1), plot, &zeroY);
        }
        p.setClipRegion(curveRegion_);
        DrawCurve(p, frame_, selectedPoints_.constData(), count, 1, BandColor(selected, kInactiveAlpha),
                  curveClip_);
        moving_.MarkCurve(selectedPoints_.constData(), count, CurveMargin(1), plot);

        FillCurvePoints(totalPoints_, response_.TotalCurve().data(), count);
        if (FadeRising && FadeStep > 0) {
            p.setClipRect(plot);
            FillToZero(p, totalPoints_.data(), count, zeroY, QColor(255, 255, 0, 10 * FadeStep));
            p.setClipRegion(curveRegion_);
            moving_.MarkCurve(totalPoints_.constData(), count, CurveMargin(2), plot, &zeroY);
        }
        DrawCurve(p, frame_, totalPoints_.constData(), count, 2, locked ? kLockedTotalColor : kTotalColor,
                  curveClip_);
        moving_.MarkCurve(totalPoints_.constData(), count, CurveMargin(2), plot);
        p.setClipping(false);
    }

    // The markers, and the selected band's readout placed among them: its plate under the markers,
    // its text over them.
    LayOutMarkers();
    readout_.clear();
    plate_ = QRectF();
    if (!locked && haveAnchor_ && selected < bands.BandCount) LayOutReadout();
    if (!plate_.isEmpty()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kPlateColor);
        p.drawRoundedRect(plate_, 3, 3);
        moving_.Mark(Touched(plate_));
    }
    for (const PlacedMarker& m : markers_) {
        p.drawImage(m.at, *m.image);
        moving_.Mark(Touched(m.at));
    }
    for (const ReadoutLine& line : readout_)
        ReadoutText(p, line.text, static_cast<float>(line.topLeft.x()), static_cast<float>(line.topLeft.y()));

    if (BypassOn()) {
        if (const QImage* img = pictures_.Picture(GraphPictures::kBypass)) {
            const QPointF at(g.GraphWidth / 2.0 - 100.0, g.GraphHeight / 3.0);
            p.drawImage(at, *img);
            moving_.Mark(Touched(QRectF(at, img->deviceIndependentSize())));
        }
    }
    changed_ = restore_;
    changed_.Unite(moving_);
}

void GraphRenderer::LayOutMarkers() {
    markers_.clear();
    selectedMarker_ = -1;
    haveAnchor_ = false;
    const BandList& bands = response_.Bands();
    const bool locked = response_.GraphLocked();
    for (int j = 0; j < bands.BandCount; ++j) {
        const EqBand& b = bands[j];
        const float x = MarkerX(b);
        const float y = static_cast<float>(MarkerY(b));
        const int t = MarkerNumber(b, j);
        if (locked || b.IsOff() || b.IsHidden()) {
            if (const QImage* img = pictures_.Picture(GraphPictures::kMarkerLocked))
                markers_.push_back({QRectF(QPointF(x - 6, y - 6), img->deviceIndependentSize()), img});
        } else if (j == response_.SelectedBand()) {
            anchor_ = QPointF(x, y);
            haveAnchor_ = true;
            if (const QImage* img = pictures_.Picture(GraphPictures::kMarkerSelectedBase + t)) {
                selectedMarker_ = static_cast<int>(markers_.size());
                markers_.push_back({MarkerEnlarged
                                        ? QRectF(x - 19, y - 19, 40, 40)
                                        : QRectF(QPointF(x - 16, y - 16), img->deviceIndependentSize()),
                                    img});
            }
        } else if (const QImage* img = pictures_.Picture(GraphPictures::kMarkerBase + t)) {
            markers_.push_back({QRectF(QPointF(x - 8, y - 8), img->deviceIndependentSize()), img});
        }
    }
}

void GraphRenderer::LayOutReadout() {
    const EqBand& b = response_.Bands()[response_.SelectedBand()];
    if (b.IsEqBand() && b.IsOff()) return;
    std::vector<QString> texts;
    if (b.IsEqBand()) {
        const int q = b.BandType != 0 ? b.AltQIndex : b.QIndex;
        texts = {FrequencyNumber(b.FreqIndex) + QStringLiteral("Hz"),
                 QString::fromStdString(GainText(b.GainOrType)) + QStringLiteral("dB"),
                 QString::fromStdString(QText(q)) + QStringLiteral(" Q")};
    } else {
        texts = {b.FreqIndex == 0 ? QStringLiteral("OFF")
                                  : FrequencyNumber(b.FreqIndex) + QStringLiteral("Hz")};
    }
    const QFontMetricsF metrics(SkinTextFont());
    qreal width = 0;
    for (const QString& t : texts)
        width = std::max(width, metrics.horizontalAdvance(t));
    const QSizeF block(width, kTextHeight * static_cast<qreal>(texts.size()));
    const qreal ax = anchor_.x(), ay = anchor_.y();

    // Where the block may go, best first. An equaliser band's values stand right of its marker,
    // hanging from its top; then left of it; then rising, the last line level with the marker, on
    // either side (near the bottom); then above or below it. A crossover's frequency stands above its marker,
    // a little left of it; then flipped to end a little right of it; then below.
    std::vector<QPointF> candidates;
    if (b.IsEqBand()) {
        const qreal right = ax + 15, left = ax - 15 - block.width();
        const qreal hanging = ay - 16, rising = ay + 8 - block.height();
        candidates = {{right, hanging},
                      {left, hanging},
                      {right, rising},
                      {left, rising},
                      {ax - block.width() / 2, ay - 20 - block.height()},
                      {ax - block.width() / 2, ay + 20}};
    } else {
        const qreal lead = b.FreqIndex == 0 ? 10 : 15;
        const qreal left = ax - lead, flipped = ax + lead - block.width();
        candidates = {{left, ay - 22}, {flipped, ay - 22}, {left, ay + 10}, {flipped, ay + 10}};
    }

    // The plate stays inside the graph, right of the level labels and above the frequency labels,
    // and clear of the other markers where it can.
    const QRectF field = ReadoutField();
    auto plateAt = [&](QPointF topLeft) {
        return QRectF(topLeft, block).adjusted(-kPlatePad, 0, kPlatePad, 0);
    };
    auto overlap = [&](const QRectF& plate) {
        qreal area = 0;
        for (int k = 0; k < static_cast<int>(markers_.size()); ++k) {
            if (k == selectedMarker_) continue;
            const QRectF common =
                plate.intersected(markers_[static_cast<std::size_t>(k)].at.adjusted(-1, -1, 1, 1));
            area += common.width() * common.height();
        }
        return area;
    };
    auto clamped = [&](QRectF plate) {
        plate.moveLeft(
            std::clamp(plate.left(), field.left(), std::max(field.left(), field.right() - plate.width())));
        plate.moveTop(
            std::clamp(plate.top(), field.top(), std::max(field.top(), field.bottom() - plate.height())));
        return plate;
    };
    QRectF chosen;
    qreal least = -1;
    for (const QPointF& c : candidates) {
        const QRectF plate = plateAt(c);
        if (field.contains(plate) && overlap(plate) == 0) {
            chosen = plate;
            break;
        }
        // None fits yet: the one that, moved inside, covers the least of other markers.
        const QRectF inside = clamped(plate);
        const qreal covered = overlap(inside);
        if (least < 0 || covered < least) {
            least = covered;
            chosen = inside;
        }
    }
    plate_ = chosen;
    const QPointF first = plate_.topLeft() + QPointF(kPlatePad, 0);
    for (std::size_t k = 0; k < texts.size(); ++k)
        readout_.push_back({texts[k], first + QPointF(0, kTextHeight * static_cast<qreal>(k))});
}

QRectF GraphRenderer::ReadoutField() const {
    const GraphGeometry& g = Geometry();
    qreal bottom = g.PlotBottom + 1;
    for (const QRect& hole : curveClip_.holes)
        bottom = std::min<qreal>(bottom, hole.top());
    QRectF field(QPointF(kLeft, 0), QPointF(g.GraphWidth, bottom));
    // A graph too small for the plate: the whole graph.
    if (field.width() < 40 || field.height() < 3 * kTextHeight + 2)
        field = QRectF(0, 0, Geometry().GraphWidth, Geometry().GraphHeight);
    return field;
}

void GraphRenderer::ReadoutText(QPainter& p, const QString& text, float x, float y) {
    DrawSkinText(p, text, kReadoutColor, x, y, 0);
    // The text's cell, with room for glyphs that overhang it.
    const QFontMetricsF metrics(SkinTextFont());
    moving_.Mark(QRectF(x - 3, y - 3, metrics.horizontalAdvance(text) + 6, kTextHeight + 6));
}

bool GraphRenderer::BypassOn() const {
    // Only the pages with a graph (0..7) have a bypass flag; the addresses after them hold others.
    if (model_.CurrentPage < 0 || model_.CurrentPage > SubOut) return false;
    return model_.ParamTable.at(kSingingSlot, BypassAddr(model_.CurrentPage)).Value == 1;
}

void GraphRenderer::ResetFade() {
    FadeRising = false;
    FadeStep = 5;
}

bool GraphRenderer::AdvanceFade() {
    if (FadeRising) {
        ++FadeStep;
        return FadeStep <= 4;
    }
    if (FadeStep <= 0)
        FadeRising = true;
    else
        --FadeStep;
    return true;
}

int GraphRenderer::TakeRedrawCount() {
    const int n = redrawCount_;
    redrawCount_ = 0;
    return n;
}

} // namespace orv
