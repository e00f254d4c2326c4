#pragma once

#include "AtomicFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

struct ParamModel;

// The page, mode and band group a preset file is looked at with.
struct PageChoice {
    int page = 0;
    std::uint8_t mode = 0; // slot 0 singing, slot 1 dance
    int group = 0;         // band group of the effect page
};

// "singing" or "dance" as a mode slot.
std::optional<std::uint8_t> ModeFromName(std::string_view name);

// A model with its defaults, the preset file's records and the chosen page, mode and group; null
// with `result` holding the whole refusal when the file is refused.
std::unique_ptr<ParamModel> OpenPresetPage(const std::string& path, const PageChoice& choice, FileResult& result);

} // namespace orv
