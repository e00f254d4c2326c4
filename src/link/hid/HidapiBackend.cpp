/*
 * Opens a matching HID device through hidapi twice, one handle for writes and one for a background
 * reader thread, and takes the report lengths from the hidraw report descriptor in sysfs. The
 * reader thread pushes input reports into a mutex-guarded queue, and ReadReport pops them on the
 * owning thread. A read error sets `failed`, which makes WriteReport fail and lets Reopen close
 * and search again. Open closes any earlier device first and starts the thread only after both
 * handles opened; Close stops and joins the thread before closing the handles. A device that
 * cannot be opened is told apart as lacking permission or simply failing, with text naming the
 * udev rule when one is installed.
 */
#include "HidapiBackend.h"

#include "ReportDescriptor.h"

#include <hidapi.h>

#include <atomic>
#include <cerrno>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

namespace orv {
namespace {

// hidraw paths are /dev/hidrawN; the descriptor sits under /sys/class/hidraw/hidrawN.
ReportLengths LengthsFor(const std::string& sysfsHidraw, const std::string& path) {
    const auto slash = path.rfind('/');
    // The last path component, such as hidrawN, names the node's folder under sysfsHidraw.
    const std::string node = slash == std::string::npos ? path : path.substr(slash + 1);
    std::ifstream in(sysfsHidraw + "/" + node + "/device/report_descriptor", std::ios::binary);
    // A descriptor file that cannot be opened reads as empty.
    std::vector<std::uint8_t> desc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 0x02 and 0x01 match USB_Comm's kInputReportId and kOutputReportId.
    ReportLengths r = ParseReportLengths(desc, 0x02, 0x01);
    // A zero length, from a missing descriptor or one that does not describe the report, falls
    // back to 65.
    if (r.input == 0) r.input = HidapiBackend::kDefaultReportLength;
    if (r.output == 0) r.output = HidapiBackend::kDefaultReportLength;
    return r;
}

} // namespace

std::vector<std::string> DefaultUdevRuleFolders() {
    return {"/etc/udev/rules.d", "/run/udev/rules.d", "/usr/local/lib/udev/rules.d", "/usr/lib/udev/rules.d",
            "/lib/udev/rules.d"};
}

std::string FindUdevRule(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        const std::filesystem::path rule = std::filesystem::path(folder) / kUdevRuleName;
        std::error_code ec;
        // The error_code overload makes an unreadable folder count as holding no rule instead of
        // throwing.
        if (std::filesystem::is_regular_file(rule, ec)) return rule.string();
    }
    return {};
}

std::string NoPermissionText(const std::string& devicePath, const std::string& installedRule) {
    const std::string rule = kUdevRuleName;
    std::string text = "设备 " + devicePath + " 存在但无权访问。";
    // An empty installedRule, meaning no folder holds the rule, gets install instructions instead
    // of replug advice.
    if (installedRule.empty())
        return text + "请安装 udev 规则 " + rule +
               "：软件包会把它装入 /usr/lib/udev/rules.d；从源码构建时，请将 packaging/" + rule +
               " 复制到 /etc/udev/rules.d。然后拔下设备再重新插上。";
    return text + "udev 规则 " + installedRule +
           " 已安装：请拔下设备再重新插上。远程登录时，请将用户加入 plugdev 组并重新登录。";
}

std::string NoPermissionAdvice(const std::string& installedRule) {
    const std::string rule = kUdevRuleName;
    if (installedRule.empty())
        return "permission denied. Install the udev rule " + rule +
               " (the package puts it in /usr/lib/udev/rules.d; from a source build, copy packaging/" + rule +
               " to /etc/udev/rules.d), then unplug the device and plug it in again";
    return "permission denied. The udev rule " + installedRule +
           " is installed: unplug the device and plug it in again; when logged in remotely, join the group "
           "plugdev (sudo usermod -aG plugdev $USER) and log in again";
}

struct HidapiBackend::Data {
    HidPlatform platform;
    hid_device* writer = nullptr;
    hid_device* reader = nullptr;
    ReportLengths lengths;
    std::string error;
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    std::deque<std::vector<std::uint8_t>> queue;

    void ReadLoop() {
        std::vector<std::uint8_t> buf(static_cast<std::size_t>(lengths.input) + 1);
        while (!stop) {
            // The 10 ms timeout lets the loop see `stop` soon, so Close's join does not wait long.
            const int n = hid_read_timeout(reader, buf.data(), buf.size(), 10);
            if (n < 0) {
                failed = true; // unplugged: writes fail too, and the re-open cycle finds it again
                return;
            }
            if (n == 0) continue;
            std::lock_guard lock(mutex);
            // A full queue drops the new report and keeps the older ones in order.
            if (queue.size() < kQueueLimit) queue.emplace_back(buf.begin(), buf.begin() + n);
        }
    }
};

HidapiBackend::HidapiBackend(HidPlatform platform) : d_(std::make_unique<Data>()) {
    d_->platform = std::move(platform);
    // A null access hook falls back to the system's access(2).
    if (!d_->platform.access) d_->platform.access = ::access;
    hid_init();
}

HidapiBackend::~HidapiBackend() {
    Close();
    hid_exit();
}

HidOpenResult HidapiBackend::Open(std::uint16_t vendorId, std::uint16_t productId) {
    Close();
    hid_device_info* list = hid_enumerate(vendorId, productId);
    HidOpenResult result = HidOpenResult::NotFound;
    d_->error = "未找到设备";
    // After a failed device, the loop tries later ones, so the result and error text come from the
    // last device tried.
    for (hid_device_info* info = list; info; info = info->next) {
        if (info->vendor_id != vendorId || info->product_id != productId) continue;
        hid_device* w = hid_open_path(info->path);
        // The reader handle is opened only when the writer handle opened.
        hid_device* r = w ? hid_open_path(info->path) : nullptr;
        if (w && r) {
            d_->writer = w;
            d_->reader = r;
            d_->lengths = LengthsFor(d_->platform.sysfsHidraw, info->path);
            result = HidOpenResult::Opened;
            break;
        }
        if (w) hid_close(w);
        // errno is read only after access reports failure, so EACCES here comes from that call.
        if (d_->platform.access(info->path, R_OK | W_OK) != 0 && errno == EACCES) {
            result = HidOpenResult::NoPermission;
            d_->error = NoPermissionText(info->path, FindUdevRule(d_->platform.udevRuleFolders));
        } else {
            result = HidOpenResult::Failed;
            d_->error = std::string("无法打开设备 ") + info->path;
        }
    }
    hid_free_enumeration(list);
    if (result != HidOpenResult::Opened) return result;

    d_->stop = false;
    d_->failed = false;
    d_->queue.clear();
    // The thread holds a raw Data pointer, which stays valid because the destructor's Close joins
    // the thread first.
    d_->thread = std::thread([d = d_.get()] { d->ReadLoop(); });
    return result;
}

void HidapiBackend::Close() {
    // A second Close finds no joinable thread and null handles, so nothing is closed twice.
    if (d_->thread.joinable()) {
        d_->stop = true;
        // Joining before hid_close keeps the thread from reading a closed handle.
        d_->thread.join();
    }
    if (d_->reader) hid_close(d_->reader);
    if (d_->writer) hid_close(d_->writer);
    d_->reader = d_->writer = nullptr;
}

// Open means a writer handle exists, even after the reader thread has failed.
bool HidapiBackend::IsOpen() const { return d_->writer != nullptr; }
int HidapiBackend::InputReportLength() const { return d_->lengths.input; }
int HidapiBackend::OutputReportLength() const { return d_->lengths.output; }

bool HidapiBackend::WriteReport(std::span<const std::uint8_t> report) {
    if (!d_->writer || d_->failed) return false;
    return hid_write(d_->writer, report.data(), report.size()) == static_cast<int>(report.size());
}

bool HidapiBackend::ReadReport(std::vector<std::uint8_t>& report) {
    std::lock_guard lock(d_->mutex);
    if (d_->queue.empty()) return false;
    // Replaces the caller's vector contents with the oldest queued report.
    report = std::move(d_->queue.front());
    d_->queue.pop_front();
    return true;
}

HidOpenResult HidapiBackend::Reopen(std::uint16_t vendorId, std::uint16_t productId) {
    // A device whose reader has not failed is kept as it is, and its thread and queue go on.
    if (IsOpen() && !d_->failed) return HidOpenResult::Opened;
    return Open(vendorId, productId);
}

std::string HidapiBackend::LastError() const { return d_->error; }

} // namespace orv
