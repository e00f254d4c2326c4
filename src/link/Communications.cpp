#include "Communications.h"

#include "LinkHost.h"
#include "LinkTransport.h"
#include "MenuVisibility.h"
#include "ParamModel.h"
#include "SecureWipe.h"
#include "UserInterface.h"

#include <algorithm>

namespace orv {

Communications::Communications(ParamModel& model, MenuVisibility& visibility, LinkTransport& transport,
                               LinkHost& host, UserInterface& ui, LinkWindow& window)
    : model_(model), visibility_(visibility), transport_(transport), host_(host), ui_(ui), window_(window) {}

namespace {
std::string AddrText(int addr) { return "地址 " + std::to_string(addr) + " 的"; }
} // namespace

int Communications::BuildPacket(int cmd, int arg, int addr, std::string& problem) {
    // Room for the longest packet from the start: a buffer that grew would free the old one, digits
    // and all, without wiping it.
    constexpr std::size_t kLongestPacket = 255;
    std::vector<std::uint8_t> p;
    p.reserve(kLongestPacket);
    p = {kStartByte, static_cast<std::uint8_t>(cmd), kFillByte, kFillByte, kFillByte, 0};
    // A password packet's digits leave no copy behind in this builder, built or refused.
    struct WipeOnReturn {
        std::vector<std::uint8_t>& bytes;
        bool secret;
        ~WipeOnReturn() {
            if (secret) WipeBytes(bytes);
        }
    } wipe{p, cmd == PasswordCommand};
    auto refuse = [&](std::string why) {
        problem = std::move(why);
        PendingModeNo = 0; // a refused block must not hand its preset to the next packet
        return 0;
    };

    switch (cmd) {
    case WriteParam:
    case ReadBackBlock:
    case WriteBlock:
    case StorePreset:
    case ReadBlock: {
        // The item byte travels in the header, where a framing byte would split the packet.
        if (!IsValidAddr(addr) || ItemOf(addr) > kOneByteFieldMax)
            return refuse("地址 " + std::to_string(addr) + " 无效");
        if (addr >= kFirstGlobalAddr) arg = 0;
        if (cmd == WriteParam) arg = model_.SlotFor(addr); // header A carries the slot
        const int a = PendingModeNo != 0 ? PendingModeNo : arg;
        PendingModeNo = 0;
        if (a < 0 || a > kOneByteFieldMax)
            return refuse("模式/预置号 " + std::to_string(a) + " 不在 0~" + std::to_string(kOneByteFieldMax) + " 之内");
        p[2] = static_cast<std::uint8_t>(a);
        p[3] = static_cast<std::uint8_t>(addr / kPageSize);
        p[4] = static_cast<std::uint8_t>(addr % kPageSize);
        const int page = PageOf(addr);
        if (cmd == WriteParam) {
            const bool band = page < RecordL && model_.ParamTable.at(kSingingSlot, addr).IsBand();
            const ParamRecord& r = model_.ParamTable.at(model_.SlotFor(addr), addr);
            if (std::string why = EncodeProblem(r, band); !why.empty()) return refuse(AddrText(addr) + why);
            EncodeEntry(p, r, band);
        } else if (cmd == WriteBlock) {
            const int slot = (addr < kFirstGlobalAddr && arg >= kDancePresetOffset) ? 1 : 0;
            const PageRange range{model_.PageFirstAddr[page], model_.PageLastAddr[page]};
            // The layout is the device's, which the editor's own table knows; a staged file
            // cannot change it.
            for (int x = range.first; x <= range.last; ++x) {
                const bool band = page < RecordL && model_.ParamTable.at(kSingingSlot, x).IsBand();
                if (std::string why = EncodeProblem(model_.StagingTable.at(slot, x), band); !why.empty())
                    return refuse(AddrText(x) + why);
            }
            EncodeBlock(p, model_.ParamTable, model_.StagingTable, slot, range, page);
        } else {
            p.insert(p.end(), {kFillByte, kFillByte});
        }
        break;
    }
    case ReadMenuVisibility:
        if (addr < 0 || addr > kOneByteFieldMax) return refuse("菜单种类 " + std::to_string(addr) + " 无效");
        p[2] = 0;
        p[3] = static_cast<std::uint8_t>(addr);
        p[4] = 0;
        p.insert(p.end(), {kFillByte, kFillByte});
        break;
    case PasswordCommand: {
        if (arg != 0 && arg != 2) return refuse("密码种类 " + std::to_string(arg) + " 无效");
        if (addr < 0 || addr > 2) return refuse("密码操作 " + std::to_string(addr) + " 无效");
        p[2] = 0;
        p[3] = static_cast<std::uint8_t>(arg);
        p[4] = static_cast<std::uint8_t>(addr);
        const int n = arg == 0 ? 4 : 6;
        const int count = addr == 0 ? n : addr == 1 ? 2 * n : 0;
        for (int i = 0; i < count; ++i) {
            if (PasswordDigits[i] > 9) return refuse("密码第 " + std::to_string(i + 1) + " 位不是数字");
            p.push_back(PasswordDigits[i]);
        }
        if (count == 0) p.insert(p.end(), {kFillByte, kFillByte});
        break;
    }
    case ReadPresetNo:
        p.insert(p.end(), {kFillByte, kFillByte});
        break;
    default:
        return refuse("命令 " + std::to_string(cmd) + " 无效");
    }

    const std::size_t len = p.size() + 1;
    if (len > kLongestPacket) return refuse("数据包长度 " + std::to_string(len) + " 超过 255");
    p[5] = static_cast<std::uint8_t>(len);
    p.push_back(PacketChecksum(p));
    std::copy(p.begin(), p.end(), TxBuffer.begin());
    return static_cast<int>(len);
}

bool Communications::SendCommand(int cmd, int arg, int addr) { return Send(cmd, arg, addr, nullptr); }

bool Communications::Send(int cmd, int arg, int addr, std::string* refusal) {
    std::string problem;
    const int len = BuildPacket(cmd, arg, addr, problem);
    // Password digits live in PasswordDigits only until their packet is built, and in the packet only
    // until it has gone out for the last time.
    const bool secret = cmd == PasswordCommand;
    if (secret) WipeBytes(PasswordDigits);
    auto wipeTx = [&] {
        if (secret) WipeBytes({TxBuffer.data(), static_cast<std::size_t>(len)});
    };
    if (len == 0) {
        if (refusal) *refusal = problem;
        else ui_.Tell(kUnencodableText + problem);
        return false;
    }
    if (Closing) {
        // No wait runs any more. The packet still goes out once, so that a last word such as the
        // password window's sign-off reaches the device, and the link goes down without a message.
        transport_.SendData({TxBuffer.data(), static_cast<std::size_t>(len)});
        wipeTx();
        Disconnect();
        return false;
    }
    Request req;
    req.bytes.assign(TxBuffer.begin(), TxBuffer.begin() + len);
    wipeTx(); // the request keeps the one copy its repeats need
    queue_.push_back(&req);
    StartNext();

    ++waitDepth_;
    Waiting = true;
    while (!req.finished && !Closing) host_.ProcessEvents();
    if (!req.finished) { // the window is closing: the packet is abandoned
        if (inflight_ == &req) {
            host_.StopReplyTimer();
            inflight_ = nullptr;
            AwaitingReply = false;
        } else {
            queue_.erase(std::remove(queue_.begin(), queue_.end(), &req), queue_.end());
        }
        req.finished = true;
    }
    if (--waitDepth_ == 0) Waiting = false;
    if (secret) WipeBytes(req.bytes);

    if (req.ok) {
        // Each caller reads the reply to its own packet, even when a later packet was
        // confirmed while it waited further down the stack.
        std::copy(req.reply.begin(), req.reply.end(), RxPayload.begin());
        RxLen = static_cast<int>(req.reply.size()) + 3;
    }
    return req.ok;
}

void Communications::StartNext() {
    if (inflight_ || queue_.empty() || Closing) return;
    inflight_ = queue_.front();
    queue_.pop_front();
    Transmit();
}

void Communications::Transmit() {
    RxPos = 0;
    transport_.SendData(inflight_->bytes);
    AwaitingReply = true;
    ReplyOk = false;
    host_.StartReplyTimer(ReplyTimerMs);
}

void Communications::Finish(Request& r, bool ok) {
    r.finished = true;
    r.ok = ok;
    if (inflight_ == &r) inflight_ = nullptr;
}

void Communications::FailAll() {
    if (inflight_) {
        host_.StopReplyTimer();
        Finish(*inflight_, false);
    }
    while (!queue_.empty()) {
        Request* r = queue_.front();
        queue_.pop_front();
        Finish(*r, false);
    }
}

void Communications::OnReplyTimer() {
    AwaitingReply = false;
    ReplyOk = false;
    host_.StopReplyTimer();
    if (!inflight_) return;
    Request& r = *inflight_;
    ++r.attempts;
    if (Online && !Closing && r.attempts < kAttempts) {
        Transmit();
        return;
    }
    if (!Closing && Online) ui_.Tell(kTimeoutText, MessageIcon::Exclamation);
    Finish(r, false);
    Disconnect();
}

void Communications::Disconnect() {
    Online = false;
    AwaitingReply = false;
    ReplyOk = false;
    window_.SetConnectStatus(0);
    window_.SetCaption(kCaptionOffline);
    FailAll();
}

void Communications::OnReceive(std::span<const std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) {
        if (b == kSyncByte) {
            SilenceTicks = 0;
            continue;
        }
        if (b == kStartByte) {
            RxFrame[0] = kStartByte;
            RxPos = 1;
            continue;
        }
        // A full buffer without a frame is noise: drop it and wait for the next start byte.
        if (RxPos >= kFrameBytes) RxPos = 0;
        RxFrame[static_cast<std::size_t>(RxPos++)] = b;
        if (RxPos < 2 || RxFrame[0] != kStartByte) continue;
        RxLen = RxFrame[1];
        if (RxLen < 3) { // no room for a checksum: not a frame
            RxPos = 0;
            continue;
        }
        if (RxPos != RxLen) continue; // a longer RxPos follows a failed check and never matches
        std::span<const std::uint8_t> frame(RxFrame.data(), static_cast<std::size_t>(RxLen));
        if (PacketChecksum(frame.first(frame.size() - 1)) != frame.back()) continue;
        OnFrame();
        RxPos = 0;
    }
}

void Communications::OnFrame() {
    const std::size_t size = static_cast<std::size_t>(RxLen - 3);
    std::copy_n(RxFrame.begin() + 2, size, RxPayload.begin());
    if (size == 0) return; // nothing to confirm
    std::span<const std::uint8_t> payload(RxPayload.data(), size);
    if (Online) {
        AwaitingReply = false;
        ReplyOk = true;
        host_.StopReplyTimer();
        if (inflight_) {
            inflight_->reply.assign(payload.begin(), payload.end());
            Finish(*inflight_, true);
            StartNext();
        }
        return;
    }
    DeviceModel model{};
    if (ParseIdentity(payload, model)) GoOnline(model);
}

void Communications::GoOnline(DeviceModel model) {
    ReducedModel = model == DeviceModel::Reduced;
    window_.SetPageButtons(model);
    Online = true;
    SilenceTicks = 0;
    window_.SetConnectStatus(1);
    window_.SetCaption(kCaptionOnline);
    AutoReadPending = autoRead == AutoRead::AfterConnect;
}

void Communications::BaseTick() {
    if (Online) {
        if (++SyncTicks >= kSyncTicks) {
            SyncTicks = 0;
            const std::uint8_t sync = kSyncByte;
            transport_.SendData({&sync, 1});
            window_.AdvanceProgress();
        }
        if (++SilenceTicks > kSilenceTicks) {
            if (!Closing) ui_.Tell(kTimeoutText, MessageIcon::Exclamation);
            Disconnect();
        }
    } else {
        SilenceTicks = 0;
        SyncTicks = 0;
    }

    if (!Online && !OfflineMode) {
        if (++SearchTicks >= kSearchTicks) {
            SearchTicks = 0;
            RxPos = 0;
            const auto hs = HandshakeFrame();
            transport_.SendData(hs);
        }
    } else {
        SearchTicks = 0;
    }

    // A read already running (this tick may run inside its waits) keeps the request pending. The read
    // waits for the device, so it starts outside the tick, where the host can tick on during it.
    if (AutoReadPending && bulkDepth_ == 0 && !autoReadDeferred_) {
        autoReadDeferred_ = true;
        host_.Defer([this] {
            autoReadDeferred_ = false;
            if (!AutoReadPending || bulkDepth_ != 0) return;
            AutoReadPending = false;
            if (Online) ReadPreset(0, true, ReadBlock);
        });
    }

    if (BlinkTicks >= 1 && ++BlinkTicks >= 5) {
        BlinkTicks = 1;
        BlinkState = !BlinkState;
        window_.RedrawGraph();
    }
}

bool Communications::StoreDigits(const std::string& text, int start) {
    if (start < 0 || start + static_cast<int>(text.size()) > static_cast<int>(PasswordDigits.size())) return false;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        PasswordDigits[static_cast<std::size_t>(start) + i] = static_cast<std::uint8_t>(text[i] - '0');
    return true;
}

std::span<const std::uint8_t> Communications::Payload() const {
    const int size = std::clamp(RxLen - 3, 0, static_cast<int>(RxPayload.size()));
    return {RxPayload.data(), static_cast<std::size_t>(size)};
}

} // namespace orv
