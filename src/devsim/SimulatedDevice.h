#pragma once

#include "Clock.h"
#include "PacketCodec.h"
#include "ParamModel.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace orv {

// Faults the simulated device can inject on its HID reports, in both directions.
struct SimFaults {
    double dropRate = 0;     // a report is lost
    double corruptRate = 0;  // one payload byte of a report is changed
    double delayRate = 0;    // a report arrives late by delayUs (later reports queue behind it)
    std::int64_t delayUs = 0;
    bool silent = false;     // neither keep-alives nor replies
    bool deaf = false;       // ignores the editor's packets but keeps sending keep-alives
    int unanswered = 0;      // the next n valid packets are taken (and counted) but get no reply
    bool forgetsWrites = false; // confirms preset block writes but keeps none (a failing memory)
    std::uint32_t seed = 1;
};

struct SimSettings {
    DeviceModel model = DeviceModel::Full;
    std::string adminPassword = "123456"; // 6 digits, password kind 2
    std::string lockPassword = "1234";    // 4 digits, password kind 0
    int inputReportLength = 65;
    int outputReportLength = 65;
    std::int64_t reportUs = 1000;       // time one report takes on the wire
    std::int64_t keepAliveUs = 1'000'000;
    SimFaults faults;
};

// A stand-in for the device, working on HID reports: it answers the handshake, sends its
// keep-alive, keeps ten presets and a working set, and answers every valid packet with one frame.
class SimulatedDevice {
public:
    static constexpr std::uint16_t kVendorId = 0x1210;
    static constexpr std::uint16_t kProductId = 0x0042;
    static constexpr std::size_t kQueueLimit = 256;

    SimulatedDevice(const Clock& clock, SimSettings settings = {});

    SimSettings settings;

    // The USB cable.
    bool Plugged() const { return plugged_; }
    void Unplug();
    void Replug();

    // HID report level. False when the report could not be delivered (unplugged).
    bool WriteOutputReport(std::span<const std::uint8_t> report);
    bool ReadInputReport(std::vector<std::uint8_t>& report);
    std::int64_t NextInputDueUs() const;

    // Device state.
    RecordTable& Working() { return *working_; }
    RecordTable& Preset(int n) { return *presets_.at(static_cast<std::size_t>(n)); }
    const ParamModel& Layout() const { return *layout_; }
    int currentPreset = 0;
    void SetItemHidden(int kind, int item, bool hidden);
    bool adminProven = false;
    bool lockProven = false;

    // Counters.
    long reportsIn = 0;   // output reports received, dropped ones included
    long reportsOut = 0;  // input reports taken by the host
    long packetsHandled = 0;
    // Every valid packet, for tests; password packets with their digits replaced by fill bytes.
    std::vector<std::vector<std::uint8_t>> packets;
    bool keepPackets = false;

private:
    struct Pending {
        std::int64_t due;
        std::vector<std::uint8_t> report;
    };

    void OnByte(std::uint8_t b);
    void HandlePacket(std::span<const std::uint8_t> pkt);
    std::vector<std::uint8_t> Answer(std::span<const std::uint8_t> pkt);
    void SendBytes(std::span<const std::uint8_t> bytes);
    void Queue(std::vector<std::uint8_t> report);
    void EmitKeepAlives() const;
    bool Chance(double p) const;
    void Corrupt(std::vector<std::uint8_t>& report);

    const Clock& clock_;
    std::unique_ptr<ParamModel> layout_;
    std::unique_ptr<RecordTable> working_;
    std::array<std::unique_ptr<RecordTable>, kPresetCount> presets_;
    std::array<std::array<std::uint8_t, 200>, kPageCount> hidden_{};
    bool plugged_ = true;
    // Keep-alives are produced when someone looks, so these change in const queries too.
    mutable std::deque<Pending> out_;
    mutable std::int64_t wireFree_ = 0; // when the wire towards the host is free again
    mutable std::int64_t nextKeepAlive_;
    std::array<std::uint8_t, 1000> rx_{};
    int rxPos_ = 0;
    mutable std::mt19937 rng_;
};

} // namespace orv
