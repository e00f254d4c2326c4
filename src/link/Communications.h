#pragma once

#include "AddressSender.h"
#include "LinkWindow.h"
#include "PacketCodec.h"

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

namespace orv {

struct ParamModel;
class MenuVisibility;
class LinkTransport;
class LinkHost;
class UserInterface;

// Whether the link reads the device's settings on its own once the device answers.
enum class AutoRead { AfterConnect, Never };

// How a bulk read ended.
enum class ReadResult {
    Complete,
    NotConfirmed, // a packet got no reply; the link has told the user and gone offline
    BadLength,    // a block's length did not match its page
    Fault,        // a reply could not be used (told as a read fault)
};

// The editor's link with the device: packets, handshake, keep-alive, frame assembly, reply
// waits and the bulk transfer of presets. Runs on the thread that owns the window.
class Communications final : public AddressSender {
public:
    static constexpr int kTickMs = 50;
    static constexpr int kSyncTicks = 20;
    static constexpr int kSearchTicks = 10;
    static constexpr int kSilenceTicks = 100;
    static constexpr int kReplyTimerMs = 600;
    static constexpr int kAttempts = 9;
    static constexpr int kFrameBytes = 1000;

    Communications(ParamModel& model, MenuVisibility& visibility, LinkTransport& transport, LinkHost& host,
                   UserInterface& ui, LinkWindow& window);

    // Link state.
    bool Online = false;
    bool OfflineMode = false;
    bool AwaitingReply = false;
    bool ReplyOk = false;
    bool Waiting = false;
    bool Closing = false;
    bool ReducedModel = false;
    bool AutoReadPending = false;
    AutoRead autoRead = AutoRead::AfterConnect;
    // How long each attempt of a packet waits for its reply before it is sent again.
    int ReplyTimerMs = kReplyTimerMs;

    // Transmit side.
    std::array<std::uint8_t, 1000> TxBuffer{};
    int PendingModeNo = 0;
    std::array<std::uint8_t, 21> PasswordDigits{};

    // Receive side.
    std::array<std::uint8_t, kFrameBytes> RxFrame{};
    int RxPos = 0;
    int RxLen = 0;
    std::array<std::uint8_t, 5001> RxPayload{};

    int SyncTicks = 0;
    int SilenceTicks = 0;
    int SearchTicks = 0;
    int BlinkTicks = 0;
    bool BlinkState = false;

    // Builds the packet, sends it and waits for its confirmation; true when confirmed. A packet
    // whose values cannot be encoded is refused with a message and nothing is sent. A call made
    // while another packet waits queues behind it.
    bool SendCommand(int cmd, int arg, int addr);

    void BaseTick();
    void OnReceive(std::span<const std::uint8_t> bytes);
    void OnReplyTimer();
    void Disconnect();

    ReadResult ReadPreset(int preset, bool whole, int readCmd);
    // Writes StagingTable as `preset`. Every block is checked before the first is sent: a value
    // that cannot be sent refuses the whole write, so the device never keeps half a preset.
    bool WritePreset(int preset);
    // Why WritePreset would refuse StagingTable as `preset`; empty when every block can be sent.
    std::string StagedPresetProblem(int preset);

    // Places the digits of `text` from index `start` of PasswordDigits; false (nothing stored)
    // for a non-digit or a text that does not fit.
    bool StoreDigits(const std::string& text, int start);

    // The payload of the last confirmed reply (RxLen - 3 bytes of RxPayload).
    std::span<const std::uint8_t> Payload() const;

    bool IsOnline() const override { return Online; }
    bool SendAddress(int addr) override { return SendCommand(WriteParam, 0, addr); }

    // Packets waiting behind the one in flight.
    std::size_t QueuedPackets() const { return queue_.size(); }
    bool BulkRunning() const { return bulkDepth_ > 0; }

private:
    struct Request {
        std::vector<std::uint8_t> bytes;
        int attempts = 0;
        bool finished = false;
        bool ok = false;
        std::vector<std::uint8_t> reply;
    };

    // Lays the packet out in TxBuffer; returns its length, or 0 with `problem` set when refused.
    int BuildPacket(int cmd, int arg, int addr, std::string& problem);
    bool Send(int cmd, int arg, int addr, std::string* refusal);
    void StartNext();
    void Transmit();
    void Finish(Request& r, bool ok);
    void FailAll();
    void GoOnline(DeviceModel model);
    void OnFrame();

    bool ReadBlocks(int preset, int readCmd, int& part, int& page, ReadResult& result);
    void ShowReadFault(int part, int page, int item);
    void ApplyModeButtons();

    ParamModel& model_;
    MenuVisibility& visibility_;
    LinkTransport& transport_;
    LinkHost& host_;
    UserInterface& ui_;
    LinkWindow& window_;

    std::deque<Request*> queue_;
    Request* inflight_ = nullptr;
    int waitDepth_ = 0;
    int bulkDepth_ = 0;
    bool autoReadDeferred_ = false;
};

inline constexpr const char* kTimeoutText = "与目标通信连接超时，已断开连接。";
inline constexpr const char* kCountMismatchText = "当前返回数据个数与期望的数据个数不符,请检查!";
inline constexpr const char* kReadFaultText = "从机器读数据时出错！";
inline constexpr const char* kWriteFaultText = "向机器写入数据时出错！";
inline constexpr const char* kUnencodableText = "数据超出可发送的范围，未发送：";

} // namespace orv
