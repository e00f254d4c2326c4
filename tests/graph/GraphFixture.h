#pragma once

#include "AddressSender.h"
#include "DrawnGraphPictures.h"
#include "GraphWidget.h"
#include "ParamModel.h"

#include "ValueScales.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace orv::test {

inline const QColor kBypassProbe(255, 0, 255);

// The drawn pictures, with a solid bypass picture that is easy to find, counting what is drawn.
class ProbePictures final : public GraphPictures {
public:
    void Load() override {
        drawn.Load();
        bypass = QImage(200, 40, QImage::Format_ARGB32_Premultiplied);
        bypass.fill(kBypassProbe);
        marker = QImage(16, 16, QImage::Format_ARGB32_Premultiplied);
        marker.fill(Qt::green);
    }
    const QImage* Picture(int id) const override {
        ++requests[id];
        if (id == kBypass) return &bypass;
        if (solidMarkers && id >= kMarkerBase && id < kMarkerBase + kMarkerNumbers) return &marker;
        return drawn.Picture(id);
    }
    int Requests(int id) const {
        auto it = requests.find(id);
        return it == requests.end() ? 0 : it->second;
    }
    int MarkerRequests() const {
        int n = 0;
        for (int id = kMarkerSelectedBase; id < kMarkerBase + kMarkerNumbers; ++id)
            n += Requests(id);
        return n;
    }

    bool solidMarkers = false; // plain 16 x 16 green squares for the unselected markers
    DrawnGraphPictures drawn;
    QImage bypass;
    QImage marker;
    mutable std::map<int, int> requests;
};

// A start-up table, its response curves and a renderer over them, without a widget.
struct RendererScene {
    RendererScene() { InitParamTable(model); }
    ParamModel model;
    ProbePictures pictures;
    NullBandListHost host;
    ResponseModel response{model, nullptr, host};
    GraphRenderer renderer{response, model, pictures};
};

// Sends recorded, one call per address.
class SentAddresses final : public AddressSender {
public:
    bool online = true;
    std::vector<int> sent;
    bool IsOnline() const override { return online; }
    bool SendAddress(int addr) override {
        sent.push_back(addr);
        return true;
    }
};

// The window's side: slider n + 1 is bound to band n; slider writes and undo bursts are recorded.
class SliderWindow final : public GraphWindowHost {
public:
    struct BandWrite {
        int fader;
        int freq, q, sQ, value;
    };
    int FindBandFader(int, int n) override { return n + 1; }
    void CommitBandFader(int faderIndex, const EqBand& b) override {
        bandWrites.push_back({faderIndex, b.FreqIndex, b.QIndex, b.AltQIndex, b.GainOrType});
    }
    void CommitFilterFader(int faderIndex, int freqIndex) override {
        filterWrites.push_back({faderIndex, freqIndex});
    }
    void RecordUndoBurst() override { ++undoBursts; }

    std::vector<BandWrite> bandWrites;
    std::vector<std::pair<int, int>> filterWrites;
    int undoBursts = 0;
};

// A start-up table shown on a page of a graph of 965 x 300 pixels.
class GraphFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 965;
    static constexpr int kHeight = 300;

    void SetUp() override {
        InitParamTable(model);
        Show(0);
    }

    void Show(int page) {
        model.CurrentPage = page;
        if (!graph) graph = std::make_unique<GraphWidget>(model, nullptr, sender, pictures, &window);
        graph->resize(kWidth, kHeight);
        graph->PrepareGraph(QSize(kWidth, kHeight), 1.0);
        Reload();
    }
    void Reload() {
        graph->Response().RecomputeAllBands(false);
        graph->DrawWaveTick();
    }

    ResponseModel& response() { return graph->Response(); }
    const EqBand& band(int n) { return response().Bands()[n]; }
    QPoint MarkerOf(int n) {
        return {RoundHalfEven(graph->Renderer().MarkerX(band(n))), graph->Renderer().MarkerY(band(n))};
    }
    // Every band but `keep` switched off, in both modes, so that no other marker is near.
    void IsolateBand(int keep) {
        for (int n = 0; n < response().Bands().BandCount; ++n) {
            if (n == keep || !band(n).IsEqBand()) continue;
            for (int slot : {0, 1})
                model.ParamTable.at(slot, band(n).Address).BandOff = kTrue16;
        }
        Reload();
    }
    // Lets the one-shot redraw timer fire.
    void RunTimers() {
        for (int k = 0; k < 5 && graph->tmrDrawWave().isActive(); ++k)
            QTest::qWait(5);
    }

    ParamModel model;
    ProbePictures pictures;
    SentAddresses sender;
    SliderWindow window;
    std::unique_ptr<GraphWidget> graph;
};

} // namespace orv::test
