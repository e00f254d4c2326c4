#pragma once

#include "AtomicFile.h"
#include "ParamModel.h"
#include "PresetPage.h"
#include "RecordTable.h"

#include <CLI/CLI.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::cli {

// The largest filter-set text a command reads; a real one is a few kilobytes.
inline constexpr std::size_t kFilterTextLimit = 1024 * 1024;

// What an output holds: only text may go to standard output, named "-".
enum class OutputForm { Text, Binary };

// Refuses, before any work is done, an output that would destroy one of `inputs` (the same file,
// links followed), that is not a regular file (a device node, a pipe, a socket, a folder), or that
// is "-" for an output that is not text. Throws CommandError with exit code 2.
void CheckOutput(const std::string& out, OutputForm form, const std::vector<std::string>& inputs,
                 LinkPolicy links = LinkPolicy::ReplaceLinkedFile);

// Writes an output whole and atomically, or to standard output for "-" (text only).
void WriteOutput(const std::string& out, std::string_view bytes, OutputForm form,
                 LinkPolicy links = LinkPolicy::ReplaceLinkedFile);

// A text input, "-" for standard input; refused when not a regular file or above `limit` bytes.
std::string ReadTextInput(const std::string& path, std::size_t limit);

// A preset file, refused with an English lead-in before the model's own message.
std::unique_ptr<RecordTable> LoadPresetTable(const std::string& path);
void LoadPresetInto(const std::string& path, RecordTable& table);
void SavePresetTable(const std::string& path, const RecordTable& table,
                     LinkPolicy links = LinkPolicy::ReplaceLinkedFile);
// A preset file's page as the graph and the equaliser commands look at it.
std::unique_ptr<ParamModel> OpenPage(const std::string& path, const PageChoice& choice);

// The options that choose a page of a preset file: FILE, --page 0..10, --mode and --group.
struct PageOptions {
    std::string file;
    int page = 0;
    std::string mode = "singing";
    int group = 0;
};
void AddPageOptions(CLI::App* cmd, PageOptions& o);
// The page the options choose.
std::unique_ptr<ParamModel> OpenPage(const PageOptions& o);

// Option checks: a path that must not be empty, a number that must be finite.
const CLI::Validator& NonEmpty();
const CLI::Validator& FiniteNumber();

} // namespace orv::cli
