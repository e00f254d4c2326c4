// orvanta-cli devsim: serves the simulated device on a Unix socket for --hid-socket.
#include "CliRegistry.h"

#include "CliFiles.h"
#include "DevsimSocketServer.h"
#include "SimulatedDevice.h"

#include <atomic>
#include <csignal>
#include <iostream>
#include <limits>
#include <memory>
#include <thread>

namespace orv::cli {
namespace {

// The SIGINT/SIGTERM handler and the duration timer thread both set this flag. server.Run and the
// timer loop read it. It is atomic so that the handler and the two threads can share it. Nothing
// shown ever clears it again.
std::atomic<bool> gStop{false};
// C linkage is used so that it can be passed to std::signal. It only stores to the flag and does
// no other work.
extern "C" void StopServing(int) { gStop = true; }

struct DevsimArgs {
    std::string socket;
    bool reduced = false;
    double drop = 0, corrupt = 0, delayRate = 0;
    int delayMs = 0;
    // A value of -1 means the event never happens; at() maps any negative number to -1.
    double silentAfter = -1, unplugAfter = -1, replugAfter = -1, duration = -1;
    unsigned seed = 1;
    std::string adminPassword = "123456";
    std::string lockPassword = "1234";
    int reportLength = 65;
};

// Returns true only for exactly n ASCII digits. For example, "12345" with n = 6 fails, as does
// "12a456".
bool Digits(const std::string& s, std::size_t n) {
    return s.size() == n && s.find_first_not_of("0123456789") == std::string::npos;
}

void AddDevsim(CLI::App& app, int& exitCode) {
    // The shared_ptr keeps the parsed values alive after AddDevsim returns, because the callback
    // holds its own copy of the pointer.
    auto a = std::make_shared<DevsimArgs>();
    auto* cmd = app.add_subcommand("devsim", "Serve the simulated device on a Unix SOCK_SEQPACKET socket");
    cmd->add_option("--socket", a->socket, "socket path")->required()->check(NonEmpty());
    cmd->add_flag("--reduced", a->reduced, "answer as the reduced model (MV-520__)");
    cmd->add_option("--drop", a->drop, "probability that a report is lost")->check(FiniteNumber())->check(CLI::Range(0.0, 1.0));
    cmd->add_option("--corrupt", a->corrupt, "probability that a report is corrupted")->check(FiniteNumber())->check(CLI::Range(0.0, 1.0));
    cmd->add_option("--delay-rate", a->delayRate, "probability that a report is delayed")->check(FiniteNumber())->check(CLI::Range(0.0, 1.0));
    // The largest value, 60000 ms, becomes 60000000 µs at the conversion below.
    cmd->add_option("--delay-ms", a->delayMs, "delay of a delayed report")->check(CLI::Range(0, 60000));
    cmd->add_option("--silent-after", a->silentAfter, "fall silent after this many seconds")->check(FiniteNumber());
    cmd->add_option("--unplug-after", a->unplugAfter, "unplug after this many seconds")->check(FiniteNumber());
    cmd->add_option("--replug-after", a->replugAfter, "plug in again after this many seconds")->check(FiniteNumber());
    cmd->add_option("--duration", a->duration, "stop after this many seconds (default: until interrupted)")
        ->check(FiniteNumber());
    cmd->add_option("--seed", a->seed, "seed of the fault injection");
    cmd->add_option("--admin-password", a->adminPassword, "administrator password, 6 digits");
    cmd->add_option("--lock-password", a->lockPassword, "keyboard-lock password, 4 digits");
    cmd->add_option("--report-length", a->reportLength, "HID report length, report id included")
        ->check(CLI::Range(3, 4096));
    // The password lengths are checked here, after parsing, because those two options carry no
    // validator. The bad value leads to a usage error before any socket is created.
    cmd->callback([a, &exitCode] {
        if (!Digits(a->adminPassword, 6) || !Digits(a->lockPassword, 4))
            throw CommandError{"passwords are 6 (administrator) and 4 (keyboard lock) digits", kExitUsage};
        SteadyClock clock;
        SimSettings s;
        s.model = a->reduced ? DeviceModel::Reduced : DeviceModel::Full;
        s.adminPassword = a->adminPassword;
        s.lockPassword = a->lockPassword;
        // A single --report-length sets both the input and the output report length.
        s.inputReportLength = s.outputReportLength = a->reportLength;
        s.faults.dropRate = a->drop;
        s.faults.corruptRate = a->corrupt;
        s.faults.delayRate = a->delayRate;
        // Milliseconds become microseconds: 250 ms gives 250000 µs.
        s.faults.delayUs = std::int64_t{a->delayMs} * 1000;
        s.faults.seed = a->seed;
        SimulatedDevice device(clock, s);
        // The server uses the same clock and device as the simulation. Being declared after the
        // device, it is destroyed first.
        DevsimSocketServer server(a->socket, device, clock);
        // Seconds as the clock's microseconds (-1: never). A time beyond their range never comes.
        auto at = [](double seconds) -> std::int64_t {
            // At 2.5 s this gives 2500000 µs. The check against 2^63 sends huge values to the
            // int64 maximum before the cast, since a double at or above 2^63 does not fit the
            // target type.
            if (seconds < 0) return -1;
            const double us = seconds * 1e6;
            return us < 0x1p63 ? static_cast<std::int64_t>(us) : std::numeric_limits<std::int64_t>::max();
        };
        server.silentAtUs = at(a->silentAfter);
        server.unplugAtUs = at(a->unplugAfter);
        server.replugAtUs = at(a->replugAfter);
        std::string error;
        // The server listens before the signal handlers go in and the banner is printed. A failed
        // Listen therefore exits with a usage error and never serves.
        if (!server.Listen(error)) throw CommandError{error, kExitUsage};
        std::signal(SIGINT, StopServing);
        std::signal(SIGTERM, StopServing);
        // std::endl flushes, so the line is out before Run blocks.
        std::cout << "simulated " << IdentityText(s.model) << " serving on " << a->socket << std::endl;
        // The default duration of -1 skips the timer entirely; serving then lasts until a signal
        // sets the flag.
        if (a->duration >= 0) {
            // The end time is compared directly with clock.NowUs(), so it is on the same
            // microsecond scale as that clock.
            const std::int64_t end = at(a->duration);
            // The server checks its stop flag between short polls; the duration ends it the same way.
            std::thread timer([&] {
                while (!gStop && clock.NowUs() < end) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                // Setting the flag here is what makes Run return. If a signal got there first, the
                // loop ends early and this store changes nothing.
                gStop = true;
            });
            server.Run(gStop);
            // The join is needed before the std::thread goes out of scope, or std::terminate is
            // called. The timer also captures clock and end by reference, so they must outlive it.
            timer.join();
        } else {
            server.Run(gStop);
        }
        // The exit code is set only when Run returns normally. A thrown CommandError skips this
        // line.
        exitCode = kExitOk;
    });
}

const CliRegistrar kDevsimCommand(50, AddDevsim);

} // namespace
} // namespace orv::cli
