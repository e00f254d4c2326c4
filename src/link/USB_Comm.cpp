/*
 * Sends bytes to the HID device as fixed-length output reports and hands the payload of each input
 * report to DataArrival, all through a HidBackend. Connect opens the backend and records both
 * report lengths, and it refuses a device whose lengths cannot carry a payload byte. SendData
 * connects on demand, cuts the data up with BuildReports, writes each report with one reconnect
 * and retry, and then wipes every report. PollTick is driven by a timer: it runs a re-open cycle,
 * drains input while the backend is open, and retries Connect now and then while it is closed. A
 * zero OutputReportLength stands for "not connected" to SendData.
 */
#include "USB_Comm.h"

#include "SecureWipe.h"

#include <algorithm>
#include <cctype>

namespace orv {

std::uint16_t USB_Comm::ParseId(const std::string& text) {
    unsigned long v = 0;
    std::size_t i = 0;
    int base = 10;
    // Only text longer than "&H" switches to hexadecimal, so "&H" alone is parsed as decimal and
    // fails on '&'.
    if (text.size() > 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h')) {
        base = 16;
        i = 2;
    }
    // Empty text, or a prefix with no digits, gives 0, the same value a literal "0" yields.
    if (i >= text.size()) return 0;
    for (; i < text.size(); ++i) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0) return 0;
        // For example, "&H1210" gives 1·4096 + 2·256 + 1·16 + 0 = 4624.
        v = v * static_cast<unsigned long>(base) + static_cast<unsigned long>(d);
        // Checked after every digit, so the value never grows far past 16 bits: "&H10000" reaches
        // 65536 and yields 0.
        if (v > 0xFFFF) return 0;
    }
    return static_cast<std::uint16_t>(v);
}

HidOpenResult USB_Comm::OpenBackend(bool reopen) {
    const bool noProduct = ProductID.empty();
    // An empty ProductID replaces both configured ids with a fixed pair, even when VendorID is
    // set.
    const std::uint16_t vid = ParseId(noProduct ? "&H473" : VendorID);
    const std::uint16_t pid = ParseId(noProduct ? "&H3023" : ProductID);
    return reopen ? backend_.Reopen(vid, pid) : backend_.Open(vid, pid);
}

bool USB_Comm::Connect() {
    if (backend_.IsOpen()) backend_.Close();
    lastOpen_ = OpenBackend(false);
    if (lastOpen_ != HidOpenResult::Opened) return false;
    InputReportLength = backend_.InputReportLength();
    OutputReportLength = backend_.OutputReportLength();
    // A device whose reports cannot carry a byte of payload is of no use.
    if (!UsableLengths()) {
        backend_.Close();
        InputReportLength = OutputReportLength = 0;
        // Reports Failed although the backend had opened, so LastOpenResult does not claim a
        // usable device.
        lastOpen_ = HidOpenResult::Failed;
        return false;
    }
    return true;
}

std::vector<std::vector<std::uint8_t>> USB_Comm::BuildReports(std::span<const std::uint8_t> data) const {
    std::vector<std::vector<std::uint8_t>> reports;
    // Below 3 bytes, no payload fits after the id and count bytes; the empty result makes SendData
    // fail for non-empty data.
    if (OutputReportLength < 3) return reports;
    // The count byte limits a report to 255 payload bytes, whatever the report length.
    const std::size_t chunk = static_cast<std::size_t>(std::min(OutputReportLength - 2, 255));
    for (std::size_t at = 0; at < data.size(); at += chunk) {
        const std::size_t n = std::min(chunk, data.size() - at);
        std::vector<std::uint8_t> r(static_cast<std::size_t>(OutputReportLength), 0);
        r[0] = kOutputReportId;
        r[1] = static_cast<std::uint8_t>(n);
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(at), n, r.begin() + 2);
        reports.push_back(std::move(r));
    }
    return reports;
}

bool USB_Comm::WriteOne(const std::vector<std::uint8_t>& report) {
    // A failed write costs one full reconnect and a second attempt at the same report.
    if (backend_.IsOpen() && backend_.WriteReport(report)) return true;
    if (!Connect()) return false;
    return backend_.WriteReport(report);
}

bool USB_Comm::SendData(std::span<const std::uint8_t> data) {
    // A zero length means no usable connection has been made, so a connect is tried before any
    // report is built.
    if (OutputReportLength == 0 && !Connect()) return false;
    auto reports = BuildReports(data);
    // Empty data builds no reports and counts as sent.
    if (reports.empty() && !data.empty()) return false;
    bool written = true;
    for (const auto& report : reports) {
        if (!WriteOne(report)) {
            written = false;
            // Reports after the first failure are not sent, but they are still wiped below.
            break;
        }
    }
    // The reports are the last copy of a packet before the device, and a packet may carry password
    // digits: none goes back to the heap with them.
    for (auto& report : reports)
        WipeBytes(report);
    return written;
}

void USB_Comm::DrainInput() {
    if (!backend_.IsOpen() || InputReportLength == 0) return;
    while (backend_.ReadReport(readBuffer_)) {
        // Skips reports shorter than two bytes, reports with another id and reports whose count is
        // zero.
        if (readBuffer_.size() < 2 || readBuffer_[0] != kInputReportId || readBuffer_[1] == 0) continue;
        // A count larger than the report carries only what the report holds.
        const std::size_t n = std::min<std::size_t>(readBuffer_[1], readBuffer_.size() - 2);
        if (DataArrival) DataArrival(std::span<const std::uint8_t>(readBuffer_.data() + 2, n));
        if (!backend_.IsOpen()) return; // the handler may have closed the transport
    }
}

void USB_Comm::PollTick() {
    // The counter goes up on every tick; the re-open it triggers keeps a backend that still works
    // open.
    if (++usbplugticks > kReopenTicks) {
        usbplugticks = 0;
        lastOpen_ = OpenBackend(true);
        if (lastOpen_ == HidOpenResult::Opened) {
            InputReportLength = backend_.InputReportLength();
            OutputReportLength = backend_.OutputReportLength();
            if (!UsableLengths()) {
                backend_.Close();
                // Zeroing the lengths makes the next SendData connect again.
                InputReportLength = OutputReportLength = 0;
            }
        }
    }
    if (backend_.IsOpen()) {
        closedTicks = 0;
        DrainInput();
    } else if (closedTicks++ % kClosedRetryTicks == 0) {
        Connect();
    }
}

void USB_Comm::Close() { backend_.Close(); }

} // namespace orv
