/*
 * Presents a GraphWidget to Qt accessibility as a graphic whose children are the widget's own
 * child widgets followed by one interface per band of the response model. Band interfaces are
 * created only on first request and held by LeafChildren. They are named through
 * BandAccessibleName and computed from the live model on every query. NotifyGraphAccessibility,
 * only while someone listens, compares a snapshot of band names, availability and selection with
 * the previous one and posts reorder, name, state and selection events. The first snapshot only
 * sets the baseline.
 */
#include "GraphAccessibility.h"

#include "SkinAccessibility.h"
#include "GraphWidget.h"
#include "MenuCatalogue.h"
#include "MenuVisibility.h"
#include "ParamRecord.h"
#include "ValueScales.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include <algorithm>

namespace orv {
namespace {

constexpr int kMarkerHalf = 8; // a marker is 16 pixels square

// Passes the length explicitly, so the view need not be null-terminated.
QString FromView(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Six significant digits in 'g' form print 1000 as "1000" rather than in exponent form.
QString FrequencyNumber(int freqIndex) { return QString::number(static_cast<double>(FrequencyAt(freqIndex)), 'g', 6); }

// One band of the graph.
class GraphBandAccessible : public PressableLeafAccessible {
public:
    // graph_ is a QPointer, so it turns null when the widget is destroyed and isValid then fails.
    GraphBandAccessible(GraphWidget* graph, int n) : graph_(graph), n_(n) {}

    // A band number beyond the current page's band count is invalid, and text, state and rect
    // return empty values for it.
    bool isValid() const override { return graph_ && n_ < graph_->Response().Bands().BandCount; }
    QWindow* window() const override { return graph_ ? graph_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(graph_.data()); }
    QAccessible::Role role() const override { return QAccessible::Graphic; }

    const EqBand& band() const { return graph_->Response().Bands()[n_]; }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        const EqBand& b = band();
        switch (t) {
        case QAccessible::Name: return BandAccessibleName(b, n_);
        case QAccessible::Description: {
            QStringList notes;
            // Each applicable note is joined with commas; a band with none gets an empty
            // description.
            if (b.IsHidden()) notes << QString::fromUtf8(kHiddenByDeviceText);
            if (b.IsOff()) notes << QStringLiteral("频段已关闭");
            if (graph_->Response().GraphLocked()) notes << QStringLiteral("自动切换模式时不可调");
            return notes.join(QStringLiteral(", "));
        }
        default: return {};
        }
    }

    QAccessible::State state() const override {
        QAccessible::State st;
        if (!isValid()) return st;
        const EqBand& b = band();
        st.selectable = true;
        st.selected = graph_->Response().SelectedBand() == n_;
        // The same three conditions under which the renderer draws the locked marker picture
        // instead of the band's own.
        st.disabled = b.IsOff() || b.IsHidden() || graph_->Response().GraphLocked();
        if (!graph_->isVisible()) {
            st.invisible = true;
            st.offscreen = true;
        }
        return st;
    }

    QRect rect() const override {
        if (!isValid()) return {};
        const EqBand& b = band();
        // x is rounded half to even as the renderer rounds it. The box is always 16 pixels around
        // the centre, even for the larger selected marker. For example, a centre of (100, 50)
        // gives the local box (92, 42, 16, 16), moved to screen coordinates.
        const QPoint centre(RoundHalfEven(graph_->Renderer().MarkerX(b)), graph_->Renderer().MarkerY(b));
        const QRect marker(centre - QPoint(kMarkerHalf, kMarkerHalf), QSize(2 * kMarkerHalf, 2 * kMarkerHalf));
        return marker.translated(graph_->mapToGlobal(QPoint(0, 0)));
    }
    QString localizedActionDescription(const QString&) const override { return QStringLiteral("选中此频段"); }

protected:
    // As a press on its marker: selected, no drag.
    void Press() override {
        // A disabled graph ignores the press.
        if (graph_->isEnabled()) graph_->SelectBand(n_);
    }

private:
    QPointer<GraphWidget> graph_;
    int n_;
};

// The graph: its own child widgets (the progress bar over it), then one child per band.
class GraphAccessible : public QAccessibleWidget {
public:
    explicit GraphAccessible(GraphWidget* g) : QAccessibleWidget(g, QAccessible::Graphic) {}

    GraphWidget* graph() const { return static_cast<GraphWidget*>(object()); }

    QString text(QAccessible::Text t) const override {
        // The default name is used only when the widget has no accessible name of its own.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return QStringLiteral("频率响应");
        return QAccessibleWidget::text(t);
    }

    // Widget children come first and bands after them. With one widget and five bands, indices
    // 1..5 are bands 0..4.
    int childCount() const override { return WidgetCount() + BandCount(); }
    QAccessibleInterface* child(int index) const override {
        const int widgets = WidgetCount();
        if (index < widgets) return QAccessibleWidget::child(index);
        return Band(index - widgets);
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        if (!c) return -1;
        // Child widgets have a QObject; band interfaces have none and are looked up in bands_
        // instead.
        if (c->object()) return QAccessibleWidget::indexOfChild(c);
        const int n = bands_.IndexOf(c);
        return n >= 0 && n < BandCount() ? WidgetCount() + n : -1;
    }
    // Bands are tested first, so a marker over a child widget wins. Both x and y and the band
    // rects are in screen coordinates.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int n = 0; n < BandCount(); ++n) {
            QAccessibleInterface* b = Band(n);
            if (b && b->rect().contains(x, y)) return b;
        }
        return QAccessibleWidget::childAt(x, y);
    }

    // Events for what changed since the last call.
    void AnnounceChanges() {
        Snapshot now = Take();
        // The first call only records the baseline and announces nothing.
        if (!announced_) {
            announced_ = true;
            last_ = std::move(now);
            return;
        }
        // A different band count, as on a page with other bands, is reported as a reorder of the
        // whole graph.
        if (now.names.size() != last_.names.size()) {
            QAccessibleEvent e(graph(), QAccessible::ObjectReorder);
            orv::Announce(e);
        }
        // Names and availability are compared only for indices present in both snapshots.
        const int common = std::min<int>(now.names.size(), last_.names.size());
        for (int n = 0; n < common; ++n) {
            QAccessibleInterface* b = bands_.Made(n);
            if (!b) continue; // nobody has asked for this band yet
            if (now.names[n] != last_.names[n]) {
                QAccessibleEvent e(b, QAccessible::NameChanged);
                orv::Announce(e);
            }
            if (now.unavailable[n] != last_.unavailable[n]) {
                QAccessible::State changed;
                // The event flags only that the disabled state changed, in either direction.
                changed.disabled = true;
                QAccessibleStateChangeEvent e(b, changed);
                orv::Announce(e);
            }
        }
        if (now.selected != last_.selected) {
            // The band losing the selection gets SelectionRemove and the one gaining it gets
            // SelectionAdd. Either is skipped if its interface was never created.
            for (int n : {last_.selected, now.selected}) {
                QAccessibleInterface* b = n < common ? bands_.Made(n) : nullptr;
                if (!b) continue;
                QAccessibleEvent e(b, n == now.selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
                orv::Announce(e);
            }
        }
        last_ = std::move(now);
    }

private:
    struct Snapshot {
        QStringList names;
        QVector<bool> unavailable;
        int selected = -1;
    };

    // Uses the same name and availability rules as text() and state(), so a snapshot matches what
    // the interfaces report.
    Snapshot Take() const {
        Snapshot s;
        const ResponseModel& r = graph()->Response();
        for (int n = 0; n < r.Bands().BandCount; ++n) {
            const EqBand& b = r.Bands()[n];
            s.names << BandAccessibleName(b, n);
            s.unavailable << (b.IsOff() || b.IsHidden() || r.GraphLocked());
        }
        s.selected = r.SelectedBand();
        return s;
    }

    int WidgetCount() const { return QAccessibleWidget::childCount(); }
    int BandCount() const { return graph()->Response().Bands().BandCount; }
    // Out-of-range numbers give nullptr. Otherwise the interface for band n is created by the
    // lambda on first use and reused afterwards.
    QAccessibleInterface* Band(int n) const {
        if (n < 0 || n >= BandCount()) return nullptr;
        return bands_.At(n, [this](int k) { return new GraphBandAccessible(graph(), k); });
    }

    // Mutable because child(), a const method, creates band interfaces on demand.
    mutable LeafChildren bands_;
    bool announced_ = false;
    Snapshot last_;
};

} // namespace

// An equaliser band with no catalogue name falls back to "EQ" plus its 1-based number. Shelves
// (BandType nonzero) read their Q from AltQIndex. A crossover reads its name from the frequency
// parameter's address and shows "OFF" when FreqIndex is 0.
QString BandAccessibleName(const EqBand& b, int number) {
    if (b.IsEqBand()) {
        QString name = FromView(CatalogueName(b.Address));
        if (name.isEmpty()) name = QStringLiteral("EQ%1").arg(number + 1);
        const int q = b.BandType != 0 ? b.AltQIndex : b.QIndex;
        QString text = QStringLiteral("%1: %2 Hz, %3 dB, Q %4")
                           .arg(name, FrequencyNumber(b.FreqIndex), QString::fromStdString(WithMinusSign(GainText(b.GainOrType))),
                                QString::fromStdString(QText(q)));
        if (b.BandType == 1) text += QStringLiteral(", 低架");
        if (b.BandType == 2) text += QStringLiteral(", 高架");
        return text;
    }
    QString name = FromView(CatalogueName(b.FrequencyAddress()));
    if (name.isEmpty()) name = b.Kind == kHighPassItem ? QStringLiteral("高通") : QStringLiteral("低通");
    return QStringLiteral("%1: %2").arg(name, b.FreqIndex == 0 ? QStringLiteral("OFF")
                                                               : FrequencyNumber(b.FreqIndex) + QStringLiteral(" Hz"));
}

QAccessibleInterface* GraphAccessibleFactory(const QString&, QObject* object) {
    // Any other object gets nullptr, leaving Qt to use its other factories.
    if (auto* g = qobject_cast<GraphWidget*>(object)) return new GraphAccessible(g);
    return nullptr;
}

void InstallGraphAccessibility() {
    // A function-local static initialises once, even under concurrent calls, so the factory is
    // installed a single time.
    static const bool installed = [] {
        QAccessible::installFactory(&GraphAccessibleFactory);
        return true;
    }();
    (void)installed;
}

void NotifyGraphAccessibility(GraphWidget& graph) {
    // With no listener the snapshot is never taken. The cast skips any interface that this file's
    // factory did not create.
    if (!AccessibilityListening()) return;
    if (auto* g = dynamic_cast<GraphAccessible*>(QAccessible::queryAccessibleInterface(&graph))) g->AnnounceChanges();
}

} // namespace orv
