/*
 * Emulates the device at the HID report level. Output reports (id 0x01, a length byte, then
 * payload) are fed byte by byte into a packet assembler. Every complete packet with a valid
 * checksum is answered by Answer; the reply is framed, split into input reports (id 0x02) and
 * queued with a due time that models the wire's speed. Keep-alive reports are generated only when
 * the queue is read or its next due time is asked for. All injected faults draw from one generator
 * seeded from the settings.
 */
#include "SimulatedDevice.h"

#include "MenuCatalogue.h"

#include <algorithm>

namespace orv {
namespace {

// The second byte of an acknowledgement. The first byte echoes the command.
constexpr std::uint8_t kAccepted = 'S';
constexpr std::uint8_t kRefused = 'N';

// The preset and the slot a preset byte names for a page; false for a part the device lacks.
bool ResolvePresetByte(int presetByte, int page, int& preset, int& slot) {
    if (page < 0 || page >= kPageCount) return false;
    if (presetByte >= 0 && presetByte < kPresetCount) {
        preset = presetByte;
        slot = kSingingSlot;
        return true;
    }
    if (presetByte >= kDancePresetOffset && presetByte < kDancePresetOffset + kPresetCount && IsDancePage(page)) {
        preset = presetByte - kDancePresetOffset;
        slot = kDanceSlot;
        return true;
    }
    return false;
}

} // namespace

SimulatedDevice::SimulatedDevice(const Clock& clock, SimSettings s)
    : settings(std::move(s)), clock_(clock), layout_(std::make_unique<ParamModel>()),
      nextKeepAlive_(clock.NowUs() + settings.keepAliveUs), rng_(settings.faults.seed) {
    BuildMenuCatalogue();
    InitParamTable(*layout_);
    // The working set and every preset start as copies of the layout's parameter table.
    working_ = std::make_unique<RecordTable>(layout_->ParamTable);
    for (auto& p : presets_) p = std::make_unique<RecordTable>(layout_->ParamTable);
    wireFree_ = clock.NowUs();
}

void SimulatedDevice::Unplug() {
    // The queued reports and any half-assembled packet are lost. The password proofs are cleared,
    // so the host must prove them again after a replug.
    plugged_ = false;
    out_.clear();
    rxPos_ = 0;
    adminProven = lockProven = false;
}

void SimulatedDevice::Replug() {
    plugged_ = true;
    // Restarting the wire and the keep-alive schedule from now prevents a burst of keep-alives for
    // the time spent unplugged.
    wireFree_ = clock_.NowUs();
    nextKeepAlive_ = clock_.NowUs() + settings.keepAliveUs;
}

void SimulatedDevice::SetItemHidden(int kind, int item, bool hidden) {
    // .at throws for a kind of kPageCount or more, or an item of 200 or more.
    hidden_.at(static_cast<std::size_t>(kind)).at(static_cast<std::size_t>(item)) = hidden ? 1 : 0;
}

bool SimulatedDevice::Chance(double p) const {
    // A rate of zero or less draws nothing, so a disabled fault does not shift the random sequence
    // that the other faults see.
    if (p <= 0) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p;
}

void SimulatedDevice::Corrupt(std::vector<std::uint8_t>& report) {
    // The report must hold at least two bytes. The byte is chosen within the payload that the
    // length byte announces. For example, r[1] = 10 in a 65-byte report picks an index from 2 to
    // 11. XOR with a value from 1 to 255 always changes the byte.
    const std::size_t n = std::min<std::size_t>(report[1], report.size() - 2);
    if (n == 0) return;
    const std::size_t at = 2 + std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
    report[at] ^= static_cast<std::uint8_t>(std::uniform_int_distribution<int>(1, 255)(rng_));
}

bool SimulatedDevice::WriteOutputReport(std::span<const std::uint8_t> report) {
    // Every call is counted, including reports made while unplugged or dropped. Drops happen
    // before the id check, and a wrong id or a short report is accepted silently.
    ++reportsIn;
    if (!plugged_) return false;
    if (Chance(settings.faults.dropRate)) return true; // lost on the way; the host cannot tell
    std::vector<std::uint8_t> r(report.begin(), report.end());
    if (r.size() < 2 || r[0] != 0x01) return true;
    if (Chance(settings.faults.corruptRate)) Corrupt(r);
    if (settings.faults.silent || settings.faults.deaf) return true;
    const std::size_t n = std::min<std::size_t>(r[1], r.size() - 2);
    // Only the bytes the length byte announces are fed. For example, r[1] = 5 feeds bytes 2
    // through 6, whatever the size of the report.
    for (std::size_t i = 0; i < n; ++i) OnByte(r[2 + i]);
    return true;
}

void SimulatedDevice::OnByte(std::uint8_t b) {
    // This byte is skipped wherever it appears, even inside a packet, so it never counts towards
    // the length.
    if (b == kSyncByte) return; // the editor's keep-alive
    // A start byte always restarts assembly, abandoning any packet in progress.
    if (b == kStartByte) {
        rx_[0] = b;
        rxPos_ = 1;
        return;
    }
    if (rxPos_ == 0) return; // noise before a start byte
    if (rxPos_ >= static_cast<int>(rx_.size())) {
        rxPos_ = 0;
        return;
    }
    rx_[static_cast<std::size_t>(rxPos_++)] = b;
    if (rxPos_ < 6) return;
    // Byte 5 holds the packet's total length, checksum included. With length 8, bytes 0 to 6 form
    // the body, byte 7 is the checksum, and byte 6 is the one data byte.
    const int len = rx_[5];
    if (len < 8) {
        rxPos_ = 0;
        return;
    }
    if (rxPos_ < len) return;
    std::span<const std::uint8_t> pkt(rx_.data(), static_cast<std::size_t>(len));
    const auto body = pkt.first(pkt.size() - 1);
    const bool handshake = pkt[1] == kHandshakeCode;
    // A handshake is accepted with either checksum form. Every other packet needs PacketChecksum.
    const bool valid = handshake ? (RawChecksum(body) == pkt.back() || PacketChecksum(body) == pkt.back())
                                 : PacketChecksum(body) == pkt.back();
    rxPos_ = 0;
    if (valid) HandlePacket(pkt);
}

void SimulatedDevice::HandlePacket(std::span<const std::uint8_t> pkt) {
    ++packetsHandled;
    if (keepPackets) {
        // Packets are recorded before the unanswered check, so swallowed packets still appear here
        // and in packetsHandled.
        packets.emplace_back(pkt.begin(), pkt.end());
        // A password packet is kept without its digits: what it was (kind and form) is all a test needs.
        if (pkt[1] == PasswordCommand && pkt.size() > 7)
            std::fill(packets.back().begin() + 6, packets.back().end() - 1, kFillByte);
    }
    if (settings.faults.unanswered > 0) {
        --settings.faults.unanswered;
        return;
    }
    const std::vector<std::uint8_t> payload = Answer(pkt);
    SendBytes(DeviceFrame(payload));
}

std::vector<std::uint8_t> SimulatedDevice::Answer(std::span<const std::uint8_t> pkt) {
    const int cmd = pkt[1];
    const int a = pkt[2];
    const int b = pkt[3];
    const int c = pkt[4];
    // The data lies between the six-byte header and the checksum byte.
    const auto data = pkt.subspan(6, pkt.size() - 7);
    auto ack = [cmd](bool ok) {
        return std::vector<std::uint8_t>{static_cast<std::uint8_t>(cmd), ok ? kAccepted : kRefused};
    };
    const ParamModel& L = *layout_;

    switch (cmd) {
    case kHandshakeCode: {
        if (!std::equal(data.begin(), data.end(), kHandshakeText.begin(), kHandshakeText.end())) return ack(false);
        const std::string_view id = IdentityText(settings.model);
        return {id.begin(), id.end()};
    }
    case WriteParam: {
        // Page b, offset c. a selects mode 0 or 1, and pages from RecordL up accept mode 0 only.
        const int addr = b * kPageSize + c;
        if (!IsValidAddr(addr) || !L.ParamTable.at(kSingingSlot, addr).IsDefined()) return ack(false);
        const int page = PageOf(addr);
        if (a > 1 || (page >= RecordL && a != 0)) return ack(false);
        if (!DecodeBlock(data, L.ParamTable, *working_, a, {addr, addr}, page)) return ack(false);
        // A parameter shared by both modes has one value.
        if (page < RecordL && !L.ParamTable.at(kSingingSlot, addr).IsPerMode())
            working_->at(1 - a, addr) = working_->at(a, addr);
        return ack(true);
    }
    case ReadBlock:
    case ReadBackBlock: {
        int preset = 0, slot = 0;
        if (!ResolvePresetByte(a, b, preset, slot)) return ack(false);
        // ReadBackBlock reads a stored preset and leaves the working set and currentPreset
        // untouched.
        if (cmd == ReadBlock) { // a read of the working set recalls the preset first
            *working_ = *presets_[static_cast<std::size_t>(preset)];
            currentPreset = preset;
        }
        const RecordTable& src = cmd == ReadBlock ? *working_ : *presets_[static_cast<std::size_t>(preset)];
        std::vector<std::uint8_t> out;
        EncodeBlock(out, L.ParamTable, src, slot, {L.PageFirstAddr[b], L.PageLastAddr[b]}, b);
        return out;
    }
    case WriteBlock: {
        int preset = 0, slot = 0;
        if (!ResolvePresetByte(a, b, preset, slot)) return ack(false);
        if (settings.faults.forgetsWrites) return ack(true);
        // Block writes go into the stored preset, not into the working set.
        return ack(DecodeBlock(data, L.ParamTable, *presets_[static_cast<std::size_t>(preset)], slot,
                               {L.PageFirstAddr[b], L.PageLastAddr[b]}, b));
    }
    case StorePreset:
        if (a < 3 || a >= kPresetCount) return ack(false); // only the user presets can be stored
        *presets_[static_cast<std::size_t>(a)] = *working_;
        currentPreset = a;
        return ack(true);
    case ReadMenuVisibility: {
        // Each item is sent as a fill byte followed by its hidden flag. 126 items make 252 data
        // bytes.
        if (b < 0 || b >= kPageCount - 1) return ack(false);
        const int count = std::min<int>(MenuItemCount[static_cast<std::size_t>(b)], 126); // one frame
        if (count == 0) return ack(false);
        std::vector<std::uint8_t> out;
        for (int j = 0; j < count; ++j) {
            out.push_back(kFillByte);
            out.push_back(hidden_[static_cast<std::size_t>(b)][static_cast<std::size_t>(j)]);
        }
        return out;
    }
    case PasswordCommand: {
        if (b != 0 && b != 2) return ack(false);
        // Kind 0 is the four-digit lock password, and kind 2 is the six-digit admin password.
        // Digits are collected up to the first byte above 9.
        std::string& pw = b == 0 ? settings.lockPassword : settings.adminPassword;
        bool& proven = b == 0 ? lockProven : adminProven;
        const std::size_t n = b == 0 ? 4 : 6;
        std::string digits;
        for (std::uint8_t d : data) {
            if (d > 9) break;
            digits.push_back(static_cast<char>('0' + d));
        }
        if (c == 0) {
            proven = digits.size() == n && digits == pw;
            return ack(proven);
        }
        if (c == 1) {
            // A change carries the old password followed by the new one, for example "1234" then
            // "5678" for the lock password. It needs no earlier proof and does not set one.
            if (digits.size() != 2 * n || digits.substr(0, n) != pw) return ack(false);
            pw = digits.substr(n);
            return ack(true);
        }
        if (c == 2) {
            proven = false;
            return ack(true);
        }
        return ack(false);
    }
    case ReadPresetNo:
        // The acknowledgement's second byte carries the current preset number instead.
        return {static_cast<std::uint8_t>(cmd), static_cast<std::uint8_t>(currentPreset)};
    default:
        return ack(false);
    }
}

void SimulatedDevice::SendBytes(std::span<const std::uint8_t> bytes) {
    // The length byte limits a chunk to 255. For example, an inputReportLength of 65 gives 63
    // bytes per report, so a 100-byte frame becomes reports of 63 and 37 bytes, each padded with
    // zeros to 65.
    const std::size_t chunk = static_cast<std::size_t>(std::clamp(settings.inputReportLength - 2, 1, 255));
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
        const std::size_t n = std::min(chunk, bytes.size() - at);
        std::vector<std::uint8_t> r(std::max<std::size_t>(static_cast<std::size_t>(settings.inputReportLength), n + 2), 0);
        r[0] = 0x02;
        r[1] = static_cast<std::uint8_t>(n);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), n, r.begin() + 2);
        Queue(std::move(r));
    }
}

void SimulatedDevice::Queue(std::vector<std::uint8_t> report) {
    // The reply leaves once the request has crossed the wire, and reports queue behind each other.
    std::int64_t due = std::max(clock_.NowUs() + settings.reportUs, wireFree_) + settings.reportUs;
    if (Chance(settings.faults.delayRate)) due += settings.faults.delayUs;
    wireFree_ = due;
    // A dropped or discarded report still occupies its time on the wire.
    if (Chance(settings.faults.dropRate)) return;
    if (Chance(settings.faults.corruptRate)) Corrupt(report);
    if (out_.size() >= kQueueLimit) return; // a full input queue loses reports, as hidraw does
    out_.push_back({due, std::move(report)});
}

void SimulatedDevice::EmitKeepAlives() const {
    const std::int64_t now = clock_.NowUs();
    // Every missed interval is caught up on. For example, with a 1 s interval, a query at 3.5 s
    // with the next keep-alive at 1 s emits keep-alives for 1, 2 and 3 s and leaves the next one
    // at 4 s. The schedule advances even while unplugged or silent, producing no reports.
    while (nextKeepAlive_ <= now) {
        const std::int64_t at = nextKeepAlive_;
        nextKeepAlive_ += settings.keepAliveUs;
        if (!plugged_ || settings.faults.silent) continue;
        std::vector<std::uint8_t> r(static_cast<std::size_t>(std::max(settings.inputReportLength, 3)), 0);
        r[0] = 0x02;
        r[1] = 1;
        r[2] = kSyncByte;
        // The due time follows the scheduled moment rather than now, so overdue keep-alives can be
        // read at once.
        const std::int64_t due = std::max(at, wireFree_) + settings.reportUs;
        wireFree_ = due;
        if (Chance(settings.faults.dropRate)) continue;
        if (out_.size() < kQueueLimit) out_.push_back({due, std::move(r)});
    }
}

bool SimulatedDevice::ReadInputReport(std::vector<std::uint8_t>& report) {
    EmitKeepAlives();
    // Due times never decrease, so only the front needs checking.
    if (!plugged_ || out_.empty() || out_.front().due > clock_.NowUs()) return false;
    report = std::move(out_.front().report);
    out_.pop_front();
    ++reportsOut;
    return true;
}

std::int64_t SimulatedDevice::NextInputDueUs() const {
    EmitKeepAlives();
    // The next keep-alive counts even while unplugged or silent, so a poller waits at most one
    // keep-alive interval.
    std::int64_t next = nextKeepAlive_;
    if (plugged_ && !out_.empty()) next = std::min(next, out_.front().due);
    return next;
}

} // namespace orv
