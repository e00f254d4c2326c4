// Costs of the undo history and the preset file.
#include "AddressSender.h"
#include "ParamModel.h"
#include "PresetFile.h"
#include "UndoHistory.h"
#include "UserInterface.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

using namespace orv;

class NullHost : public UndoHost {
public:
    void SetMainWindowEnabled(bool) override {}
    void RefreshPage() override {}
    void RestartMoveTimeout() override {}
};

class SilentUi : public UserInterface {
public:
    MessageAnswer ShowMessage(const std::string&, MessageIcon, MessageButtons) override {
        return MessageAnswer::Ok;
    }
    std::string AskOpenPath(const FileDialogRequest&) override { return {}; }
    std::string AskSavePath(const FileDialogRequest&) override { return {}; }
};

struct Fixture {
    // Declared before h, so *m is valid when h is built from it.
    std::unique_ptr<ParamModel> m = std::make_unique<ParamModel>();
    NoDeviceSender sender;
    NullHost host;
    UndoHistory h{*m, sender, host};
    Fixture() {
        InitParamTable(*m);
        // Each step is recorded before address 1024 changes, so the 40 steps of history all differ
        // there.
        for (int i = 0; i < 40; ++i) {
            h.RecordUndoStep();
            m->ParamTable.at(0, 1024).Value = i;
        }
    }
};

void BM_RecordUndoStepOnFullHistory(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        f.h.RecordUndoStep();
        // Keeps the writes of RecordUndoStep from being optimised away.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RecordUndoStepOnFullHistory);

// One undo of a single edit on a full history: a snapshot, a compare of 2048 addresses, one restore.
void BM_UndoSingleEdit(benchmark::State& state) {
    Fixture f;
    int v = 0;
    for (auto _ : state) {
        f.h.RecordUndoStep();
        // The value changes every iteration (1, 2, … 999, 0), so Undo always has one address to
        // restore.
        f.m->ParamTable.at(0, 1024).Value = ++v % 1000;
        f.h.Undo();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UndoSingleEdit);

// The process id in the name keeps parallel runs from sharing a file.
std::string BenchFile() {
    return (std::filesystem::temp_directory_path() / ("orv-bench-" + std::to_string(::getpid()) + ".orv02"))
        .string();
}

void BM_SavePresetFile(benchmark::State& state) {
    Fixture f;
    SilentUi ui;
    const std::string path = BenchFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(SavePresetFile(path, *f.m, ui));
    // Removes the file after the loop.
    std::filesystem::remove(path);
}
BENCHMARK(BM_SavePresetFile)->Unit(benchmark::kMicrosecond);

void BM_LoadPresetFile(benchmark::State& state) {
    Fixture f;
    SilentUi ui;
    const std::string path = BenchFile();
    // Saved once before timing, so each load reads a complete file.
    SavePresetFile(path, *f.m, ui);
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadPresetFile(path, *f.m, ui));
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadPresetFile)->Unit(benchmark::kMicrosecond);

} // namespace
