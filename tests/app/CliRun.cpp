/*
 * Test helpers: RunCli runs the tool through the shell in a given folder and captures its exit
 * code and both streams. Slurp and Spit read and replace whole files, and TempDir gives each test
 * a folder of its own.
 */
#include "CliRun.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace orv::test {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Spit(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

CliResult RunCli(const std::string& args, const fs::path& dir) {
    // Captured output goes to files in dir and is deleted afterwards, so a test counting files
    // sees only its own.
    const fs::path out = dir / ".cli-out", err = dir / ".cli-err";
    std::string cmd = "cd '" + dir.string() + "' && '" ORVANTA_CLI "' " + args + " >'" + out.string() +
                      "' 2>'" + err.string() + "'";
    int status = std::system(cmd.c_str());
    CliResult r;
    // A process ended by a signal gives -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    fs::remove(out);
    fs::remove(err);
    return r;
}

TempDir::TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "orv-cli-XXXXXX").string();
    path_ = ::mkdtemp(tmpl.data());
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

} // namespace orv::test
