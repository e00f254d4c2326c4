/*
 * Opens a preset file as a parameter model. Defaults are set first, then the file's records are
 * read over them, and the chosen page, mode and group are set only after a successful read.
 */
#include "PresetPage.h"

#include "ParamModel.h"
#include "PresetFile.h"

namespace orv {

std::optional<std::uint8_t> ModeFromName(std::string_view name) {
    if (name == "singing") return std::uint8_t{kSingingSlot};
    if (name == "dance") return std::uint8_t{kDanceSlot};
    return std::nullopt;
}

std::unique_ptr<ParamModel> OpenPresetPage(const std::string& path, const PageChoice& choice, FileResult& result) {
    auto model = std::make_unique<ParamModel>();
    InitParamTable(*model);
    result = ReadPresetFile(path, model->ParamTable);
    if (!result) return nullptr;
    model->CurrentPage = choice.page;
    model->CurrentMode = choice.mode;
    model->BandGroup = static_cast<std::uint8_t>(choice.group);
    // The auto-mode setting always comes from the singing slot's record, whichever mode was
    // chosen.
    model->AutoModeControl = static_cast<std::uint8_t>(model->ParamTable.at(kSingingSlot, SystemAddr::AutoModeControl).Value);
    return model;
}

} // namespace orv
