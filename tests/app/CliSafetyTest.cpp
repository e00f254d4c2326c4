// orvanta-cli against careless and hostile inputs and outputs: what it refuses, and that a refusal
// leaves every input and every target exactly as it was.
#include "CliRun.h"

#include "ParamModel.h"
#include "PresetFile.h"
#include "ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <map>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::CliResult;
using test::Slurp;
using test::Spit;
using test::TempDir;

// Runs the tool in `dir` under a time limit (a hang is a failure, not a stuck test); `shell` runs
// first in the same shell (limits, traps, variables) and `args` may carry a "<" redirection.
CliResult RunTool(const std::string& args, const fs::path& dir, const std::string& shell = "") {
    static TempDir io;
    const fs::path out = io / "out", err = io / "err";
    const std::string cmd = "cd '" + dir.string() + "' && " + shell + " timeout 60 '" ORVANTA_CLI "' " + args +
                            " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(cmd.c_str());
    CliResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
}

// Everything under a folder: each entry's type and bytes, or where a link points.
using Snapshot = std::map<std::string, std::string>;
void Take(const fs::path& dir, const std::string& prefix, Snapshot& s) {
    for (const auto& e : fs::directory_iterator(dir)) {
        const fs::path& p = e.path();
        const std::string name = prefix + p.filename().string();
        const auto st = fs::symlink_status(p); // links are never followed: a loop is just a link
        if (fs::is_symlink(st)) s[name] = "link " + fs::read_symlink(p).string();
        else if (fs::is_regular_file(st)) s[name] = "file " + Slurp(p);
        else if (fs::is_directory(st)) s[name] = "folder", Take(p, name + "/", s);
        else s[name] = "special " + std::to_string(static_cast<int>(st.type()));
    }
}
Snapshot Take(const fs::path& dir) {
    Snapshot s;
    Take(dir, "", s);
    return s;
}

bool HasTemporaryFile(const Snapshot& s) {
    for (const auto& [name, what] : s)
        if (name.find(".orvanta-save-") != std::string::npos) return true;
    return false;
}

bool IsWholePng(const std::string& bytes) {
    static const std::string end("IEND\xAE\x42\x60\x82", 8);
    return bytes.starts_with("\x89PNG") && bytes.ends_with(end);
}

void MakeSocketFile(const fs::path& p) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::snprintf(a.sun_path, sizeof a.sun_path, "%s", p.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ::close(fd); // the socket file stays, with no one behind it
}

void SetAge(const fs::path& p, int seconds) {
    const timespec t[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
    ::utimensat(AT_FDCWD, p.c_str(), t, AT_SYMLINK_NOFOLLOW);
}

// One folder of good inputs, copied for each case: a preset file, its JSON and a filter-set text.
class CliSafety : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        base_ = new TempDir;
        ASSERT_EQ(RunTool("preset new p.orv02", base_->path()).exitCode, 0);
        ASSERT_EQ(RunTool("preset export p.orv02 -o j.json", base_->path()).exitCode, 0);
        Spit(*base_ / "f.txt", "Filter 1: ON PK Fc 1000 Hz Gain -3 dB Q 1.4\n");
    }
    static void TearDownTestSuite() {
        delete base_;
        base_ = nullptr;
    }
    void SetUp() override { fs::copy(base_->path(), d.path(), fs::copy_options::recursive); }

    static TempDir* base_;
    TempDir d;
};
TempDir* CliSafety::base_ = nullptr;

struct Refusal {
    const char* what;                            // the issue item and the case
    std::function<void(const fs::path&)> setup;  // what the folder holds besides the good inputs
    std::string args;
    std::string message;         // the tool's own words
    std::string quote = "";      // the model's message quoted after them
    std::string shell = "";      // run first: limits, traps
    std::string mayAdd = "";     // a folder that may gain whole new files (a gallery that stopped part-way)
};

TEST_F(CliSafety, RefusalsExitTwoAndLeaveInputsAndTargetsAsTheyWere) {
    const std::string big(300'000, 'x');
    auto none = [](const fs::path&) {};
    const std::vector<Refusal> cases = {
        // 1: an output that is one of the inputs
        {"1 export over its input", none, "preset export p.orv02 -o p.orv02", "p.orv02: is the same file as the input p.orv02"},
        {"1 graph over its input", none, "graph p.orv02 --page 0 -o p.orv02", "is the same file as the input p.orv02"},
        {"1 import over its input", none, "preset import j.json -o j.json", "is the same file as the input j.json"},
        {"1 eq import over its text", none, "eq import p.orv02 --page 1 f.txt -o f.txt", "is the same file as the input f.txt"},
        {"1 eq import over its preset", none, "eq import p.orv02 --page 1 f.txt -o p.orv02", "the same file"},
        {"1 through a link", [](auto& p) { fs::create_symlink("p.orv02", p / "alias.orv02"); },
         "preset export alias.orv02 -o p.orv02", "is the same file as the input alias.orv02"},
        {"1 through a hard link", [](auto& p) { fs::create_hard_link(p / "j.json", p / "hard.json"); },
         "preset import j.json -o hard.json", "is the same file as the input j.json"},
        // 2: a target that is not a regular file
        {"2 a device behind a link", [](auto& p) { fs::create_symlink("/dev/null", p / "null"); }, "preset new null",
         "null: is not a regular file and is not replaced"},
        {"2 a pipe", [](auto& p) { ::mkfifo((p / "pipe").c_str(), 0600); }, "preset export p.orv02 -o pipe",
         "pipe: is not a regular file and is not replaced (-o - writes to standard output)"},
        {"2 a folder", [](auto& p) { fs::create_directory(p / "sub"); }, "preset new sub", "sub: is not a regular file"},
        {"2 a socket, before the device is read", [](auto& p) { MakeSocketFile(p / "sock"); },
         "device read --simulate --preset 0 -o sock", "sock: is not a regular file"},
        {"2 a link to nothing", [](auto& p) { fs::create_symlink("nowhere/x", p / "dangling"); }, "preset new dangling",
         "dangling: is not a regular file"},
        {"2 a preset file to standard output", none, "preset import j.json -o -", "standard output takes only text"},
        {"2 a picture to standard output", none, "graph p.orv02 --page 0 -o -", "standard output takes only text"},
        // 3: the gallery's own names never follow a link, and a full disk leaves no partial picture
        {"3 a link planted in the gallery",
         [](auto& p) {
             fs::create_directory(p / "g");
             Spit(p / "victim.png", "keep");
             fs::create_symlink("../victim.png", p / "g" / "index.png");
         },
         "gallery g", "g/index.png: cannot write the file", "保存文件失败", "", "g"},
        {"3 a full disk under the gallery", none, "gallery g", "cannot write the file", "保存文件失败",
         "ulimit -f 8 && trap '' XFSZ &&", "g"},
        {"3 a full disk keeps the old file", [](auto& p) { Spit(p / "out.json", "old"); }, "preset export p.orv02 -o out.json",
         "out.json: cannot write the file", "保存文件失败", "ulimit -f 8 && trap '' XFSZ &&"},
        // 6: a file that is no preset of this device
        {"6 zeros", [](auto& p) { Spit(p / "zero.orv02", std::string(252000, '\0')); }, "preset show zero.orv02",
         "zero.orv02: is not a preset file of this device", "不是本设备的配置文件 (地址 0，模式 0: 未定义)"},
        {"6 a sparse file into the device", [](auto& p) { fs::resize_file(p / "p.orv02", 0), fs::resize_file(p / "p.orv02", 252000); },
         "device write p.orv02 --preset 3 --simulate", "is not a preset file of this device", "不是本设备的配置文件 (地址 0，模式 0: 未定义)"},
        {"6 a torn file",
         [](auto& p) {
             std::string torn = Slurp(p / "p.orv02");
             std::fill(torn.begin() + 126000, torn.end(), '\0');
             Spit(p / "p.orv02", torn);
         },
         "eq export p.orv02 --page 1", "is not a preset file of this device", "不是本设备的配置文件 (地址 1536，模式 0: 未定义)"},
        {"6 /dev/zero into the device", none, "device write /dev/zero --preset 3 --simulate",
         "/dev/zero: is not a regular file", "无法读取文件"},
        // 7: a band type the device does not have
        {"7 in a preset file",
         [](auto& p) {
             std::string bytes = Slurp(p / "p.orv02");
             bytes[(1032 * 3 + 1) * 28 + 5] = 3;
             Spit(p / "p.orv02", bytes);
         },
         "response p.orv02 --page 4", "holds a value the device cannot take", "配置文件数据错误 (地址 1032，模式 1: 滤波器类型 3 超出范围)"},
        {"7 in a JSON",
         [](auto& p) {
             std::string json = Slurp(p / "j.json");
             json.replace(json.find("\"BandType\": 0"), 13, "\"BandType\": 255");
             Spit(p / "j.json", json);
         },
         "preset import j.json -o out.orv02", "j.json: address 0 slot 0", "滤波器类型 255 超出范围"},
        // 8: inputs that are not regular files never hang a command
        {"8 a pipe as a preset", [](auto& p) { ::mkfifo((p / "pipe").c_str(), 0600); }, "preset show pipe",
         "pipe: is not a regular file"},
        {"8 a pipe as a filter text", [](auto& p) { ::mkfifo((p / "pipe").c_str(), 0600); },
         "eq import p.orv02 --page 1 pipe -o out.orv02", "pipe: is not a regular file"},
        {"8 a pipe as JSON", [](auto& p) { ::mkfifo((p / "pipe").c_str(), 0600); }, "preset import pipe -o out.orv02",
         "pipe: is not a regular file"},
        {"8 a folder as JSON", [](auto& p) { fs::create_directory(p / "sub"); }, "preset import sub -o out.orv02",
         "sub: is not a regular file"},
        // 9: size limits, and a huge token is not echoed
        {"9 a sparse gigabyte of filter text", [](auto& p) { Spit(p / "big.txt", ""), fs::resize_file(p / "big.txt", 1u << 30); },
         "eq import p.orv02 --page 1 big.txt -o out.orv02", "big.txt: is too large (1073741824 bytes; at most 1048576)"},
        {"9 endless filter text on standard input", none, "eq import p.orv02 --page 1 - -o out.orv02 </dev/zero",
         "standard input: is too large (1048577+ bytes; at most 1048576)"},
        {"9 /dev/zero as filter text", none, "eq import p.orv02 --page 1 /dev/zero -o out.orv02",
         "/dev/zero: is not a regular file"},
        {"9 a JSON above 16 MB", [](auto& p) { Spit(p / "big.json", ""), fs::resize_file(p / "big.json", 17u << 20); },
         "preset import big.json -o out.orv02", "big.json: is too large"},
        {"9 a huge token is cut in the message",
         [&](auto& p) { Spit(p / "t.txt", "Filter 1: ON PK Fc 1000 Hz Gain 1 dB Q " + big + "\n"); },
         "eq import p.orv02 --page 1 t.txt -o out.orv02", "cannot read the value of Q \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx... (300000 bytes)\""},
        // 10: JSON and small things
        {"10 a duplicate key",
         [](auto& p) {
             std::string json = Slurp(p / "j.json");
             json.replace(json.find("\"Gain\": 330,"), 12, "\"Gain\": 330, \"Gain\": 3,");
             Spit(p / "j.json", json);
         },
         "preset import j.json -o out.orv02", "j.json: has the key \"Gain\" twice in one object"},
        {"10 2^64",
         [](auto& p) {
             std::string json = Slurp(p / "j.json");
             json.replace(json.find("\"Gain\": 330"), 11, "\"Gain\": 18446744073709551616");
             Spit(p / "j.json", json);
         },
         "preset import j.json -o out.orv02", "address 0 slot 0: \"Gain\" is out of range"},
        {"10 a number beyond a double",
         [](auto& p) { Spit(p / "j.json", "{\"format\": \"orvanta-preset\", \"version\": 1e400" + std::string(1000, '0') + "}"); },
         "preset import j.json -o out.orv02", "j.json: is not valid JSON (a number beyond the range of a double)"},
        {"10 a symlink loop", [](auto& p) { fs::create_symlink("loop.txt", p / "loop.txt"); },
         "eq import p.orv02 --page 1 loop.txt -o out.orv02", "loop.txt: cannot be read: Too many levels of symbolic links"},
        {"10 a missing file", none, "preset show gone.orv02", "gone.orv02: cannot be read", "无法读取文件: No such file or directory"},
        // 11: options that must not mean something else
        {"11 an empty socket path", none, "device info --hid-socket ''", "--hid-socket: must not be empty"},
        {"11 a time-out that is not a number", none, "device info --simulate --timeout nan", "\"nan\" is not a finite number"},
        {"11 a reply time-out that is not a number", none, "device info --simulate --reply-timeout nan",
         "\"nan\" is not a finite number"},
        {"11 an empty output", none, "preset export p.orv02 -o ''", "must not be empty"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fs::copy(d.path(), dir.path(), fs::copy_options::recursive);
        c.setup(dir.path());
        const Snapshot before = Take(dir.path());
        const CliResult r = RunTool(c.args, dir.path(), c.shell);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        // 12: the tool's own words in English, the model's Chinese quoted after them.
        EXPECT_TRUE(r.err.starts_with("orvanta-cli: ") || r.err.find("--") != std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        if (!c.quote.empty()) {
            EXPECT_NE(r.err.find(c.message + ": " + c.quote), std::string::npos) << r.err;
        }
        EXPECT_LT(r.err.size(), 400u) << "a message that echoes its input";
        const Snapshot after = Take(dir.path());
        EXPECT_FALSE(HasTemporaryFile(after));
        for (const auto& [name, what] : before) {
            auto it = after.find(name);
            EXPECT_TRUE(it != after.end() && it->second == what) << name << " changed";
        }
        for (const auto& [name, what] : after) {
            if (before.count(name)) continue;
            if (!c.mayAdd.empty() && name == c.mayAdd) continue; // the gallery's folder
            const bool allowed = !c.mayAdd.empty() && name.starts_with(c.mayAdd + "/") && name.ends_with(".png");
            EXPECT_TRUE(allowed) << name << " was made";
            if (allowed) {
                EXPECT_TRUE(IsWholePng(what.substr(5))) << name << " is a partial picture";
            }
        }
    }
}

// The outputs that must work: links kept, standard output, stale temporary files, durability, and
// the inputs that must still load.
TEST_F(CliSafety, OutputsThatWork) {
    const std::string json = Slurp(d / "j.json");

    // 2: a link to a regular file elsewhere: that file is replaced in its own folder, the link stays.
    fs::create_directory(d / "sub");
    Spit(d / "sub" / "real.json", "old");
    fs::create_symlink("sub/real.json", d / "link.json");
    CliResult r = RunTool("preset export p.orv02 -o link.json", d.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(fs::read_symlink(d / "link.json"), "sub/real.json");
    EXPECT_EQ(Slurp(d / "sub" / "real.json"), json);
    EXPECT_FALSE(HasTemporaryFile(Take(d.path())));

    // 2: "-" is standard output for text; /dev/stdout reaching a regular file replaces that file.
    r = RunTool("preset export p.orv02 -o -", d.path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, json);
    r = RunTool("preset export p.orv02 -o /dev/stdout", d.path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, json);

    // 4: a save removes the temporary files this user left over an hour ago, and only those.
    for (const char* name : {".orvanta-save-AAAAAA", ".orvanta-save-BBBBBB", ".orvanta-save-CCCCCC", ".orvanta-save-long-name"})
        Spit(d / name, "left by a killed save");
    fs::create_directory(d / ".orvanta-save-DDDDDD");
    SetAge(d / ".orvanta-save-AAAAAA", 2 * 3600);
    SetAge(d / ".orvanta-save-BBBBBB", 10 * 60);
    SetAge(d / ".orvanta-save-long-name", 2 * 3600);
    SetAge(d / ".orvanta-save-DDDDDD", 2 * 3600);
    const bool root = ::geteuid() == 0;
    if (root) { // someone else's file: only root can make one here
        ASSERT_EQ(::chown((d / ".orvanta-save-CCCCCC").c_str(), 4242, 4242), 0);
    }
    SetAge(d / ".orvanta-save-CCCCCC", 2 * 3600);
    ASSERT_EQ(RunTool("preset new n.orv02", d.path()).exitCode, 0);
    EXPECT_FALSE(fs::exists(d / ".orvanta-save-AAAAAA"));
    EXPECT_TRUE(fs::exists(d / ".orvanta-save-BBBBBB")) << "an hour has not passed";
    EXPECT_EQ(fs::exists(d / ".orvanta-save-CCCCCC"), root) << "another user's file";
    EXPECT_TRUE(fs::exists(d / ".orvanta-save-long-name")) << "not a name a save makes";
    EXPECT_TRUE(fs::is_directory(d / ".orvanta-save-DDDDDD"));

    // 5: the file is flushed, renamed, then its folder is flushed.
    const fs::path log = d / "sync.log";
    r = RunTool("preset import j.json -o m.orv02", d.path(),
            "LD_PRELOAD='" ORV_SYNC_RECORDER "' ORV_SYNC_LOG='" + log.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Slurp(log), "fsync file\nrename m.orv02\nfsync folder\n");

    // 8: standard input for text.
    r = RunTool("preset import - -o s.orv02 <j.json", d.path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Slurp(d / "s.orv02"), Slurp(d / "p.orv02"));
    r = RunTool("eq import p.orv02 --page 1 - -o e.orv02 <f.txt", d.path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Fc 25.3 -> 1000 Hz"), std::string::npos) << r.out;

    // 10: a frequency beyond a float is reported as typed, never as "inf".
    Spit(d / "far.txt", "Filter 1: ON PK Fc 1e300 Hz Gain 1 dB Q 1\n");
    r = RunTool("eq import p.orv02 --page 1 far.txt -o far.orv02", d.path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Fc 1e+300 Hz clamped to 20200 Hz"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("inf"), std::string::npos) << r.out;
}

// 6: what the editor saves, what "preset new" makes and what a device read gives all load.
TEST_F(CliSafety, PresetFilesOfEverySourceLoad) {
    auto m = std::make_unique<ParamModel>();
    InitParamTable(*m);
    m->ParamTable.at(1, 1032).BandType = 2;
    m->ParamTable.at(0, 2590).Value = 1;
    test::ScriptedUserInterface ui;
    ASSERT_TRUE(SavePresetFile((d / "editor.orv02").string(), *m, ui));
    ASSERT_EQ(RunTool("device read --simulate --preset 4 -o device.orv02", d.path()).exitCode, 0);
    for (const char* file : {"editor.orv02", "p.orv02", "device.orv02"}) {
        const CliResult r = RunTool(std::string("preset show ") + file, d.path());
        EXPECT_EQ(r.exitCode, 0) << file << ": " << r.err;
        RecordTable t;
        EXPECT_TRUE(ReadPresetFile((d / file).string(), t)) << file;
    }
}

// Starts `orvanta-cli devsim --socket SOCKET ARGS` in the background in `dir`; its process id, once
// the socket is there (0 when it never came).
int StartSimulator(const fs::path& dir, const std::string& socket, const std::string& args) {
    const std::string cmd = "cd '" + dir.string() + "' && '" ORVANTA_CLI "' devsim --socket " + socket + " " + args +
                            " >/dev/null 2>&1 & echo $!";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (p == nullptr) return 0;
    int pid = 0;
    if (std::fscanf(p, "%d", &pid) != 1) pid = 0;
    ::pclose(p);
    for (int i = 0; i < 200 && !fs::exists(dir / socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return fs::exists(dir / socket) ? pid : 0;
}

void StopSimulator(int pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM); // not a child of this process: wait until it is gone
    for (int i = 0; i < 200 && ::kill(pid, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
}

// 11: a second simulator on a socket where one answers is refused, and the first keeps serving.
TEST_F(CliSafety, ASecondSimulatorDoesNotTakeOverALiveSocket) {
    const int pid = StartSimulator(d.path(), "d.sock", "--duration 20");
    ASSERT_NE(pid, 0);

    CliResult r = RunTool("devsim --socket d.sock --duration 1", d.path());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("d.sock: a simulated device is already serving on this socket"), std::string::npos) << r.err;
    r = RunTool("device info --hid-socket d.sock", d.path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    StopSimulator(pid);

    // A socket file that no one answers on any more is taken over.
    MakeSocketFile(d / "stale.sock");
    r = RunTool("devsim --socket stale.sock --duration 0.2", d.path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// 11: times too far off for the clock's microseconds are never reached: the simulator keeps serving.
TEST_F(CliSafety, SimulatorTimesBeyondTheClockNeverCome) {
    const int pid = StartSimulator(d.path(), "far.sock", "--duration 1e13 --unplug-after 1e300 --silent-after 9.3e12");
    ASSERT_NE(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const CliResult r = RunTool("device info --hid-socket far.sock", d.path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    StopSimulator(pid);
}

} // namespace
} // namespace orv
