#pragma once

#include "HidBackend.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace orv {

// The folders udev reads rules from, the administrator's first. The package installs the rule into
// /usr/lib/udev/rules.d, `cmake --install --prefix /usr/local` into /usr/local/lib/udev/rules.d.
std::vector<std::string> DefaultUdevRuleFolders();

// What the hidapi backend consults besides hidapi: the sysfs folder of the hidraw nodes (their
// report descriptors), access(2), which tells a device the user may not open from a broken one, and
// the udev rule folders, which tell the user who lacks the rule from the one who must replug.
struct HidPlatform {
    std::string sysfsHidraw = "/sys/class/hidraw";
    int (*access)(const char* path, int mode) = nullptr; // nullptr: the system's access(2)
    std::vector<std::string> udevRuleFolders = DefaultUdevRuleFolders();
};

// The real device through hidapi (hidraw). A reader thread collects input reports into a
// queue that the owning thread drains in arrival order.
class HidapiBackend final : public HidBackend {
public:
    // Input reports that arrive while this many wait are dropped, as a full hidraw queue does.
    static constexpr std::size_t kQueueLimit = 1024;
    static constexpr int kDefaultReportLength = 65; // when the descriptor cannot be read

    explicit HidapiBackend(HidPlatform platform = {});
    ~HidapiBackend() override;

    HidOpenResult Open(std::uint16_t vendorId, std::uint16_t productId) override;
    void Close() override;
    bool IsOpen() const override;
    int InputReportLength() const override;
    int OutputReportLength() const override;
    bool WriteReport(std::span<const std::uint8_t> report) override;
    bool ReadReport(std::vector<std::uint8_t>& report) override;
    // A device that still answers is kept open: closing it would lose reports in flight and stall
    // the caller while the reader thread stops. A failed one is closed and looked for again.
    HidOpenResult Reopen(std::uint16_t vendorId, std::uint16_t productId) override;
    std::string LastError() const override;

private:
    struct Data;
    std::unique_ptr<Data> d_;
};

inline constexpr const char* kUdevRuleName = "60-orvanta.rules";

// The path of the rule in the first of `folders` that holds it; empty when none does.
std::string FindUdevRule(const std::vector<std::string>& folders);
// What to do about a device the user may not open: without the rule, install it (where the package
// puts it, or from the source tree) and replug the device; with the rule at `installedRule`, replug
// the device, or join the group plugdev when not at the seat. In the editor's words (Chinese), with
// the device's path, and in English, for the command-line tool.
std::string NoPermissionText(const std::string& devicePath, const std::string& installedRule);
std::string NoPermissionAdvice(const std::string& installedRule);

} // namespace orv
