// orvanta-cli device: info, read, write and backup against the device, the simulated device or
// a device played on a socket.
#include "CliRegistry.h"

#include "CliFiles.h"
#include "Communications.h"
#include "HidapiBackend.h"
#include "MenuVisibility.h"
#include "ParamModel.h"
#include "PollLoop.h"
#include "PresetFile.h"
#include "SimulatedDevice.h"
#include "SimulatedHidBackend.h"
#include "SocketHidBackend.h"
#include "USB_Comm.h"
#include "UserInterface.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

namespace orv::cli {
namespace {

// Indexed by preset number 0..kPresetCount-1; used both for the info output and for backup file
// names.
constexpr std::array<const char*, kPresetCount> kPresetNames = {"POP", "PRO", "STE", "P01", "P02",
                                                                "P03", "P04", "P05", "P06", "P07"};
constexpr const char* kBackupExtension = ".orv02";

// Messages of the link go to the console, quoted after a lead-in; questions are answered no.
class ConsoleUserInterface final : public UserInterface {
public:
    // An Ok-only message is acknowledged, and any question is answered No, so the command line
    // never agrees to a question the link asks.
    MessageAnswer ShowMessage(const std::string& text, MessageIcon, MessageButtons buttons) override {
        std::cerr << "orvanta-cli: the link reports: " << text << '\n';
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
    }
    // An empty path answers the request as if no file had been chosen.
    std::string AskOpenPath(const FileDialogRequest&) override { return {}; }
    std::string AskSavePath(const FileDialogRequest&) override { return {}; }
};

struct DeviceOptions {
    bool simulate = false;
    std::string socket;
    double timeoutSeconds = 5.0;
    // Communications::kReplyTimerMs is in milliseconds and is shown here in seconds.
    double replyTimeoutSeconds = Communications::kReplyTimerMs / 1000.0;
};

void AddDeviceOptions(CLI::App* cmd, DeviceOptions& o) {
    auto* sim = cmd->add_flag("--simulate", o.simulate, "use the simulated device in this process");
    auto* sock = cmd->add_option("--hid-socket", o.socket, "a device played on this Unix SOCK_SEQPACKET socket")
                     ->check(NonEmpty()); // an unset variable in a script must not fall back to the USB device
    // With neither --simulate nor --hid-socket, MakeBackend opens the USB device through hidapi.
    sim->excludes(sock);
    // Both checks run: FiniteNumber refuses text such as "nan", then the range refuses values
    // outside 0.5..600.
    cmd->add_option("--timeout", o.timeoutSeconds, "seconds to wait for the device to answer")
        ->check(FiniteNumber())
        ->check(CLI::Range(0.5, 600.0));
    cmd->add_option("--reply-timeout", o.replyTimeoutSeconds,
                    "seconds each packet waits for its reply before it is sent again (nine attempts)")
        ->check(FiniteNumber())
        ->check(CLI::Range(0.01, 60.0));
}

// One connection: the backend chosen on the command line, the transport, the link and a
// real-time poll loop.
class DeviceSession {
public:
    // Members are built in declaration order: options_, clock_ and sim_ come before backend_, so
    // MakeBackend can read options_ and clock_ and set sim_; link_ is last, after everything it is
    // given.
    explicit DeviceSession(const DeviceOptions& o)
        : options_(o), backend_(MakeBackend()), usb_(*backend_), loop_(PollLoop::RealTime(clock_)),
          link_(model_, visibility_, usb_, loop_, ui_, window_) {
        InitParamTable(model_);
        link_.autoRead = AutoRead::Never;
        // Example: a reply timeout of 0.25 s becomes 250 ms.
        link_.ReplyTimerMs = static_cast<int>(std::lround(o.replyTimeoutSeconds * 1000));
        // Every report the transport receives is passed to the link.
        usb_.DataArrival = [this](std::span<const std::uint8_t> b) { link_.OnReceive(b); };
        loop_.Attach(&link_, &usb_);
    }
    ~DeviceSession() {
        // Set before the transport closes; it is the flag the password window reads as "no reply
        // is awaited".
        link_.Closing = true;
        usb_.Close();
    }

    void Connect() {
        // Example: 5.0 s becomes 5,000,000 µs for RunUntil, which returns true as soon as the link
        // comes online.
        const auto timeout = static_cast<std::int64_t>(options_.timeoutSeconds * 1e6);
        if (loop_.RunUntil([&] { return link_.Online; }, timeout)) return;
        // A device that was found but could not be opened is reported differently from one that
        // never answered.
        if (usb_.LastOpenResult() == HidOpenResult::NoPermission) {
            // On USB the udev rule decides; the editor's own message (with the device's path) follows.
            const bool usb = !options_.simulate && options_.socket.empty();
            const std::string advice = usb ? NoPermissionAdvice(FindUdevRule(DefaultUdevRuleFolders())) +
                                                 " (" + backend_->LastError() + ")"
                                           : backend_->LastError();
            throw CommandError{"cannot open the device: " + advice, kExitNoDevice};
        }
        std::string where = options_.simulate         ? "the simulated device"
                            : !options_.socket.empty() ? "the device on " + options_.socket
                                                       : "USB device 1210:0042";
        std::string detail = backend_->LastError();
        throw CommandError{"no answer from " + where + (detail.empty() ? "" : " (" + detail + ")"), kExitNoDevice};
    }

    // The preset the device reports as current, or -1 when it names none it can have.
    int CurrentPreset() {
        if (!link_.SendCommand(ReadPresetNo, 0, 0))
            throw CommandError{"the device did not answer the preset query", kExitNoDevice};
        const auto reply = link_.Payload();
        // Byte 1 of the reply is the preset number; a short reply or a number of kPresetCount or
        // more gives -1.
        return reply.size() >= 2 && reply[1] < kPresetCount ? reply[1] : -1;
    }

    // The code for a bulk read that did not complete.
    int FailureCode(ReadResult r) const {
        // An unconfirmed read or a lost link counts as no device (3); any other incomplete read
        // counts as kExitDiffers (1).
        return r == ReadResult::NotConfirmed || !link_.Online ? kExitNoDevice : kExitDiffers;
    }

    void ReadInto(int preset, int readCmd) {
        const ReadResult r = link_.ReadPreset(preset, false, readCmd);
        if (r != ReadResult::Complete)
            throw CommandError{"reading preset " + std::to_string(preset) + " failed", FailureCode(r)};
    }

    ParamModel& model() { return model_; }
    Communications& link() { return link_; }

private:
    // sim_ is declared before backend_, so the simulated device is destroyed after the backend
    // that refers to it.
    std::unique_ptr<HidBackend> MakeBackend() {
        if (options_.simulate) {
            SimSettings s;
            sim_ = std::make_unique<SimulatedDevice>(clock_, s);
            return std::make_unique<SimulatedHidBackend>(*sim_);
        }
        if (!options_.socket.empty()) return std::make_unique<SocketHidBackend>(options_.socket);
        return std::make_unique<HidapiBackend>();
    }

    DeviceOptions options_;
    SteadyClock clock_;
    std::unique_ptr<SimulatedDevice> sim_;
    std::unique_ptr<HidBackend> backend_;
    USB_Comm usb_;
    PollLoop loop_;
    ParamModel model_;
    MenuVisibility visibility_;
    ConsoleUserInterface ui_;
    NullLinkWindow window_;
    Communications link_;
};

// The first address whose block-carried fields differ between the written file (as the
// editor mirrors it) and the read-back, or -1.
int FirstDifference(const ParamModel& expected, const ParamModel& actual) {
    auto differs = [&](int slot, int page) {
        // Each page is compared over its whole inclusive address range.
        for (int a = expected.PageFirstAddr[page]; a <= expected.PageLastAddr[page]; ++a) {
            const ParamRecord& e = expected.ParamTable.at(slot, a);
            const ParamRecord& x = actual.ParamTable.at(slot, a);
            // For pages below RecordL, an address that slot 0 marks as a band is compared by its
            // band fields only; every other address is compared by Value.
            const bool band = page < RecordL && actual.ParamTable.at(0, a).IsBand();
            if (band ? !e.SameBandFields(x) : e.Value != x.Value) return a;
        }
        return -1;
    };
    // Singing pages are compared in slot 0, dance pages in slot 1 and global pages in slot 0, and
    // the first difference found in that order is returned.
    for (int p : kSingingPages)
        if (int a = differs(0, p); a >= 0) return a;
    for (int p : kDancePages)
        if (int a = differs(1, p); a >= 0) return a;
    for (int p : kGlobalPages)
        if (int a = differs(0, p); a >= 0) return a;
    return -1;
}

void AddDeviceCommands(CLI::App& app, int& exitCode) {
    auto* device = app.add_subcommand("device", "Talk to the device (USB, --simulate or --hid-socket PATH)");
    device->require_subcommand(1);

    // The options live in a shared_ptr captured by the callback, so they outlive this function;
    // CLI11 writes parsed values into them.
    auto info = std::make_shared<DeviceOptions>();
    auto* infoCmd = device->add_subcommand("info", "connect and print the model and the current preset");
    AddDeviceOptions(infoCmd, *info);
    infoCmd->callback([info, &exitCode] {
        DeviceSession s(*info);
        s.Connect();
        const int current = s.CurrentPreset();
        // The model line is printed before the preset check, so it appears even when the command
        // then fails.
        std::cout << "model: " << (s.link().ReducedModel ? "reduced (MV-520__)" : "full (MV-520I_)") << '\n';
        if (current < 0) throw CommandError{"the device reported no valid current preset", kExitDiffers};
        std::cout << "current preset: " << current << " (" << kPresetNames[current] << ")\n";
        exitCode = kExitOk;
    });

    struct ReadArgs : DeviceOptions {
        int preset = 0;
        std::string out;
    };
    auto read = std::make_shared<ReadArgs>();
    auto* readCmd = device->add_subcommand("read", "read a preset from the device into a preset file");
    AddDeviceOptions(readCmd, *read);
    readCmd->add_option("--preset", read->preset, "preset 0..9")->required()->check(CLI::Range(0, kPresetCount - 1));
    readCmd->add_option("-o,--output", read->out, "preset file to write")->required()->check(NonEmpty());
    readCmd->callback([read, &exitCode] {
        // The output is checked before connecting, so a bad path fails without touching the
        // device.
        CheckOutput(read->out, OutputForm::Binary, {});
        DeviceSession s(*read);
        s.Connect();
        s.ReadInto(read->preset, ReadBlock);
        // ReadInto filled ParamTable, which is saved as read.
        SavePresetTable(read->out, s.model().ParamTable);
        std::cout << "preset " << read->preset << " saved to " << read->out << '\n';
        exitCode = kExitOk;
    });

    struct WriteArgs : DeviceOptions {
        int preset = 0;
        std::string file;
    };
    auto write = std::make_shared<WriteArgs>();
    auto* writeCmd = device->add_subcommand("write", "write a preset file into a device preset and verify it");
    AddDeviceOptions(writeCmd, *write);
    writeCmd->add_option("file", write->file, "preset file")->required();
    writeCmd->add_option("--preset", write->preset, "preset 0..9")->required()->check(CLI::Range(0, kPresetCount - 1));
    writeCmd->callback([write, &exitCode] {
        DeviceSession s(*write);
        // The file is loaded and checked before connecting, so a bad file never reaches the
        // device.
        LoadPresetInto(write->file, s.model().StagingTable);
        // A file holding a value that no packet can carry is a file error, found before connecting.
        if (std::string why = s.link().StagedPresetProblem(write->preset); !why.empty())
            throw CommandError{write->file + ": holds a value no packet can carry: " + why, kExitUsage};
        // What the read-back must show: the file, with the shared parameters as the editor mirrors them.
        auto expected = std::make_unique<ParamModel>(s.model());
        expected->ParamTable = expected->StagingTable;
        MirrorSharedParams(*expected);

        s.Connect();
        if (!s.link().WritePreset(write->preset))
            throw CommandError{"writing preset " + std::to_string(write->preset) + " failed",
                               s.link().Online ? kExitDiffers : kExitNoDevice};
        // ReadBackBlock fills ParamTable with what the device now holds, compared below with
        // `expected`.
        s.ReadInto(write->preset, ReadBackBlock);
        if (int a = FirstDifference(*expected, s.model()); a >= 0)
            throw CommandError{"verification failed: address " + std::to_string(a) + " differs after the read-back",
                               kExitDiffers};
        std::cout << write->file << " written to preset " << write->preset << " and verified\n";
        exitCode = kExitOk;
    });

    struct BackupArgs : DeviceOptions {
        std::string dir;
    };
    auto backup = std::make_shared<BackupArgs>();
    auto* backupCmd = device->add_subcommand("backup", "save every preset as DIR/POP.orv02 ... DIR/P07.orv02");
    AddDeviceOptions(backupCmd, *backup);
    backupCmd->add_option("dir", backup->dir, "folder for the preset files")->required()->check(NonEmpty());
    backupCmd->callback([backup, &exitCode] {
        const std::filesystem::path dir(backup->dir);
        std::error_code ec;
        // A missing folder is allowed and created after the reads; a path that exists but is not a
        // folder is refused.
        if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec))
            throw CommandError{backup->dir + ": not a folder", kExitUsage};
        // The file names are the program's own: a link planted under one of them is refused, not followed.
        auto backupPath = [&](int n) { return (dir / (std::string(kPresetNames[n]) + kBackupExtension)).string(); };
        // All ten paths are checked before connecting, so one bad path stops the backup before any
        // preset is read.
        for (int n = 0; n < kPresetCount; ++n) CheckOutput(backupPath(n), OutputForm::Binary, {}, LinkPolicy::RefuseLinks);
        DeviceSession s(*backup);
        s.Connect();
        // The current preset is read first, because the reads below recall each preset in turn.
        const int current = s.CurrentPreset();
        // Every preset is read before any file is written, so a read that fails leaves no
        // partial backup (and no older backup half replaced).
        std::vector<std::unique_ptr<RecordTable>> tables;
        try {
            for (int n = 0; n < kPresetCount; ++n) {
                s.ReadInto(n, ReadBlock);
                tables.push_back(std::make_unique<RecordTable>(s.model().ParamTable));
            }
        } catch (const CommandError&) {
            // After a failed read, the preset that was current is recalled again if the link is
            // still up; the result is ignored and the original error is rethrown.
            if (current >= 0 && s.link().Online) s.link().ReadPreset(current, false, ReadBlock);
            throw;
        }
        // Reading a preset recalls it on the device: the preset that was current is recalled again.
        if (current >= 0) s.ReadInto(current, ReadBlock);

        // The folder is created only after every read has succeeded.
        std::filesystem::create_directories(dir, ec);
        if (ec || !std::filesystem::is_directory(dir))
            throw CommandError{backup->dir + ": cannot create the folder" + (ec ? " (" + ec.message() + ")" : ""),
                               kExitUsage};
        for (int n = 0; n < kPresetCount; ++n) {
            const std::string path = backupPath(n);
            // Each file is written atomically, and links are refused here as they were in the
            // check above.
            SavePresetTable(path, *tables[static_cast<std::size_t>(n)], LinkPolicy::RefuseLinks);
            std::cout << path << '\n';
        }
        exitCode = kExitOk;
    });
}

// Order 30 sets where the device command is added among the other registered commands.
const CliRegistrar kDeviceCommands(30, AddDeviceCommands);

} // namespace
} // namespace orv::cli
