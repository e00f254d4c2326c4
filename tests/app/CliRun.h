#pragma once

#include <filesystem>
#include <string>

namespace orv::test {

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs orvanta-cli with the given arguments (shell-quoted here) in `dir`.
CliResult RunCli(const std::string& args, const std::filesystem::path& dir);

// The bytes of a file ("" when it cannot be read), and a file made to hold exactly `bytes`.
std::string Slurp(const std::filesystem::path& p);
void Spit(const std::filesystem::path& p, const std::string& bytes);

// A fresh empty folder for one test, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace orv::test
