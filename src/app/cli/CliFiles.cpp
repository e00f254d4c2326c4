/*
 * Turns the command line's file and output problems into CommandError with the path leading the
 * message and exit code kExitUsage. Commands call CheckOutput before any work, then WriteOutput or
 * SavePresetTable, which check the target again before an atomic write. Preset reads map the
 * FileFault to an English lead-in placed before the model's own message. The rest are CLI11
 * helpers: the page-choice options and two validators built once and shared.
 */
#include "CliFiles.h"

#include "CliRegistry.h"
#include "InputFile.h"
#include "ParamText.h"
#include "PresetFile.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace orv::cli {
namespace {

// Never returns, so each switch case and check below that calls it ends there, without a return.
[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
    throw CommandError{path + ": " + why, kExitUsage};
}

// FileFault::None and any fault not listed fall to "cannot be read".
std::string LoadLeadIn(FileFault fault) {
    switch (fault) {
    case FileFault::NotRegular: return "is not a regular file";
    case FileFault::TooShort: return "is too short for a preset file";
    case FileFault::BadData: return "holds a value the device cannot take";
    case FileFault::NotThisDevice: return "is not a preset file of this device";
    default: return "cannot be read";
    }
}

} // namespace

void CheckOutput(const std::string& out, OutputForm form, const std::vector<std::string>& inputs, LinkPolicy links) {
    // "-" stands for standard output and accepts only text; a binary output named "-" is refused.
    if (out == "-") {
        if (form == OutputForm::Text) return;
        Refuse(out, "standard output takes only text; name a file for this output");
    }
    // An input named "-" is standard input and is never compared with the output.
    for (const std::string& in : inputs)
        if (in != "-" && IsSameFile(in, out)) Refuse(out, "is the same file as the input " + in + "; it is left as it is");
    const OutputTarget target = ResolveOutputTarget(out, links);
    if (target.kind == OutputTarget::Kind::NotRegular)
        Refuse(out, std::string("is not a regular file and is not replaced") +
                        (form == OutputForm::Text ? " (-o - writes to standard output)" : ""));
    // target.err is an errno value, turned into the system's message.
    if (target.kind == OutputTarget::Kind::Unusable) Refuse(out, std::string("cannot be written: ") + std::strerror(target.err));
}

void WriteOutput(const std::string& out, std::string_view bytes, OutputForm form, LinkPolicy links) {
    // Standard output is written directly; a write failure there is found by main's final flush
    // check.
    if (out == "-" && form == OutputForm::Text) {
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return;
    }
    // The target is checked again right before writing, with no inputs, so a path that changed
    // since the first check is still refused.
    CheckOutput(out, form, {}, links);
    const FileResult r = WriteFileAtomically(out, bytes.data(), bytes.size(), links);
    if (!r) Refuse(out, "cannot write the file: " + r.error);
}

std::string ReadTextInput(const std::string& path, std::size_t limit) {
    InputRead in = ReadInputFile(path, limit, OverLimit::Refuse, DashPath::StandardInput);
    const std::string name = path == "-" ? "standard input" : path;
    switch (in.fault) {
    case FileFault::None: return std::move(in.bytes);
    case FileFault::NotRegular: Refuse(name, "is not a regular file (a device, pipe, socket or folder is not read)");
    case FileFault::TooLarge:
        // For standard input the size carries a "+" as a lower bound, since the stream's full
        // length is not known.
        Refuse(name, "is too large (" + std::to_string(in.size) + (path == "-" ? "+" : "") + " bytes; at most " +
                         std::to_string(limit) + ")");
    default: Refuse(name, std::string("cannot be read: ") + std::strerror(in.err));
    }
}

void LoadPresetInto(const std::string& path, RecordTable& table) {
    const FileResult r = ReadPresetFile(path, table);
    // Example: a file of another device gives "PATH: is not a preset file of this device: "
    // followed by the model's message.
    if (!r) Refuse(path, LoadLeadIn(r.fault) + ": " + r.error);
}

std::unique_ptr<RecordTable> LoadPresetTable(const std::string& path) {
    auto t = std::make_unique<RecordTable>();
    LoadPresetInto(path, *t);
    return t;
}

std::unique_ptr<ParamModel> OpenPage(const std::string& path, const PageChoice& choice) {
    FileResult r;
    auto model = OpenPresetPage(path, choice, r);
    // OpenPresetPage fills `r` when it returns no model.
    if (!model) Refuse(path, LoadLeadIn(r.fault) + ": " + r.error);
    return model;
}

void AddPageOptions(CLI::App* cmd, PageOptions& o) {
    cmd->add_option("FILE", o.file, "Preset file")->required();
    cmd->add_option("--page", o.page, "Page 0..10")->required()->check(CLI::Range(0, 10));
    cmd->add_option("--mode", o.mode, "singing or dance")->check(CLI::IsMember({"singing", "dance"}));
    cmd->add_option("--group", o.group, "Band group of the effect page, 0..2")->check(CLI::Range(0, 2));
}

std::unique_ptr<ParamModel> OpenPage(const PageOptions& o) {
    // ModeFromName's result is dereferenced without a check; AddPageOptions' IsMember check limits
    // the mode to "singing" or "dance".
    return OpenPage(o.file, PageChoice{o.page, *ModeFromName(o.mode), o.group});
}

void SavePresetTable(const std::string& path, const RecordTable& table, LinkPolicy links) {
    const FileResult r = WritePresetFile(path, table, links);
    if (!r) Refuse(path, "cannot write the file: " + r.error);
}

const CLI::Validator& NonEmpty() {
    // Built once on first call and shared by every option that uses it.
    static const CLI::Validator v(
        [](std::string& s) { return s.empty() ? std::string("must not be empty") : std::string(); }, "NOT EMPTY");
    return v;
}

const CLI::Validator& FiniteNumber() {
    static const CLI::Validator v(
        [](std::string& s) {
            char* end = nullptr;
            errno = 0;
            const double d = std::strtod(s.c_str(), &end);
            // The whole string must be consumed and the value finite: "1e400" overflows to
            // infinity and is refused, and so are "nan", "5 " and "".
            return !s.empty() && end == s.c_str() + s.size() && std::isfinite(d) ? std::string()
                                                                                   : "\"" + ShortQuote(s) + "\" is not a finite number";
        },
        "NUMBER");
    return v;
}

} // namespace orv::cli
