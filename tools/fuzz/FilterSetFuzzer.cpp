// libFuzzer target: the filter-set text, from its bytes through the parser to the apply step. An
// applied text must leave a table that loads as a preset file and can be written to the device,
// and the page's bands exported again must read back without a refusal.
#include "FilterSetText.h"
#include "FuzzSupport.h"
#include "ParamModel.h"
#include "PresetFile.h"
#include "ResponseModel.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace orv;

const ParamModel& Startup() {
    static const ParamModel* m = [] {
        auto* p = new ParamModel;
        InitParamTable(*p);
        return p;
    }();
    return *m;
}

BandList PageBands(ParamModel& model) {
    NullBandListHost host;
    ResponseModel response(model, nullptr, host);
    response.BuildBandList();
    return response.Bands();
}

} // namespace

// Input: the page, a byte with the mode (bit 0) and the band group (bits 1..), then the text's bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    static auto* model = new ParamModel;
    *model = Startup();
    model->CurrentPage = data[0] % kPageCount;
    model->CurrentMode = data[1] & 1;
    model->BandGroup = static_cast<std::uint8_t>((data[1] >> 1) % 3);
    const BandList bands = PageBands(*model);
    const std::string text = DecodeTextBytes({reinterpret_cast<const char*>(data) + 2, size - 2});
    try {
        ApplyFilterSet(*model, bands, ParseFilterSet(text));
    } catch (const FilterSetError& e) {
        if (e.lineNumber < 1) fuzz::Broken("a refusal without a line");
        return 0;
    }
    if (FileResult r = CheckPresetTable(model->ParamTable); !r) fuzz::Broken("the applied table does not load: " + r.error);
    static auto* checker = new fuzz::PacketChecker;
    if (std::string why = checker->WriteProblem(model->ParamTable); !why.empty())
        fuzz::Broken("the applied table cannot be written to the device: " + why);
    try {
        ParseFilterSet(ExportFilterSet(*model, bands));
    } catch (const FilterSetError& e) {
        fuzz::Broken(std::string("the exported bands do not read back: ") + e.what());
    }
    return 0;
}
