/*
 * Reads a fit target from a filter-set text or curve file and draws such a target over a rendered
 * graph. Reading stops at kFilterTextLimit and decodes the bytes before TargetCurve::FromText
 * parses them. Either kind of parse error becomes a usage error that names the file.
 */
#include "TargetFile.h"

#include "CliFiles.h"
#include "CliRegistry.h"
#include "FilterSetText.h"
#include "GraphGeometry.h"
#include "GraphLevels.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QPen>


namespace orv::cli {

TargetCurve ReadTargetFile(const std::string& path) {
    const std::string bytes = ReadTextInput(path, kFilterTextLimit);
    try {
        return TargetCurve::FromText(DecodeTextBytes(bytes));
    } catch (const FilterSetError& e) {
        throw CommandError{path + ": " + e.what(), kExitUsage};
    } catch (const CurveTextError& e) {
        throw CommandError{path + ": " + e.what(), kExitUsage};
    }
}

void DrawTargetOverlay(QImage& picture, const GraphGeometry& g, const TargetCurve& target) {
    QPolygonF line;
    // Takes one point per grid column, at x = column + kPlotLeft. Columns outside
    // kFitLowHz..kFitHighHz, or where the curve has no level, add no point.
    for (int i = 0; i < g.GridCount; ++i) {
        const float hz = g.GridFrequency(i);
        if (hz >= kFitLowHz && hz <= kFitHighHz && target.Covers(hz))
            line << QPointF(i + GraphGeometry::kPlotLeft, DbToY(g, static_cast<float>(target.LevelAt(hz))));
    }
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The clip keeps a line whose levels lie above or below the plot from being drawn over the
    // axes.
    p.setClipRect(QRectF(GraphGeometry::kPlotLeft, GraphGeometry::kPlotTop, g.PlotRight - GraphGeometry::kPlotLeft,
                         g.PlotBottom - GraphGeometry::kPlotTop));
    QPen pen(QColor(255, 255, 255, 230), 1.5);
    pen.setDashPattern({4, 3});
    p.setPen(pen);
    p.drawPolyline(line);
}

} // namespace orv::cli
