/*
 * Checks how the link's receive side assembles frames from byte chunks and how a send waits for
 * the reply that confirms it. The Receiver fixture feeds bytes by hand into an EchoRig link held
 * offline, then reads RxPos, RxLen and RxPayload to see what was assembled. The Confirmation tests
 * script the rig's answer and duringWait hooks instead. duringWait runs while SendCommand waits,
 * so it can deliver a reply, start a nested send or set Closing. An identity frame decides whether
 * the link comes online and which model it reports.
 */
#include "EchoRig.h"

#include <gtest/gtest.h>

#include <cstring>

namespace orv::test {
namespace {

Bytes Frame(Bytes payload) { return DeviceFrame(payload); }
// Joins the parts in order, so noise, a frame and stray bytes reach OnReceive as one chunk.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// Always copies exactly eight bytes, so the text must hold at least eight characters, counting its
// terminator.
Bytes Identity(const char* text) { return Bytes(text, text + 8); }

// Offline link fed by hand.
struct Receiver : ::testing::Test {
    EchoRig rig;
    // Starts offline, so that an identity frame is what brings the link online.
    Receiver() { rig.link.Online = false; }
    void Feed(const Bytes& b) { rig.link.OnReceive(b); }
    Bytes LastPayload() const {
        auto p = rig.link.RxPayload;
        // RxLen counts three bytes beyond the payload. A two-byte payload leaves RxLen at 5, and 5
        // - 3 gives back the two bytes.
        return Bytes(p.begin(), p.begin() + (rig.link.RxLen - 3));
    }
};

TEST_F(Receiver, AssemblesAFrameAcrossChunks) {
    const Bytes f = Frame({0x41, 0x42});
    // The first three bytes cannot finish a frame: RxPos holds them until the rest arrives, then
    // drops back to 0.
    Feed(Bytes(f.begin(), f.begin() + 3));
    EXPECT_EQ(rig.link.RxPos, 3);
    Feed(Bytes(f.begin() + 3, f.end()));
    EXPECT_EQ(rig.link.RxPos, 0);
    EXPECT_EQ(LastPayload(), (Bytes{0x41, 0x42}));
}

TEST_F(Receiver, KeepAliveInsideAFrameIsNotStored) {
    rig.link.SilenceTicks = 50;
    const Bytes f = Frame({0x41, 0x42});
    // A 0xFF inside the frame resets SilenceTicks without being stored, so the payload still comes
    // out whole.
    Feed(Concat({Bytes(f.begin(), f.begin() + 3), {0xFF}, Bytes(f.begin() + 3, f.end())}));
    EXPECT_EQ(rig.link.SilenceTicks, 0);
    EXPECT_EQ(LastPayload(), (Bytes{0x41, 0x42}));
}

TEST_F(Receiver, FindsTheIdentityAmidNoiseAndAfterABadFrame) {
    Bytes bad = Frame(Identity("MV-520I_"));
    // Flipping one bit of the last byte spoils the frame, so its identity must not bring the link
    // online.
    bad.back() ^= 1;
    Feed(Concat({{0x01, 0x02, 0x33}, bad, {0x10, 0x20}}));
    EXPECT_FALSE(rig.link.Online);
    // Stray bytes on both sides of a good identity frame are skipped. The link goes online, queues
    // the first read and tells the window.
    Feed(Concat({{0x05}, Frame(Identity("MV-520I_")), {0x07}}));
    EXPECT_TRUE(rig.link.Online);
    EXPECT_TRUE(rig.link.AutoReadPending);
    EXPECT_EQ(rig.window.caption, kCaptionOnline);
    EXPECT_EQ(rig.window.connectStatus, 1);
}

// The seventh character of the identity names the model; any other text is no identity.
TEST_F(Receiver, TheIdentityNamesTheModel) {
    const struct {
        const char* payload;
        bool online, reduced;
        const char* pages;
    } cases[] = {{"MV-520I_", true, false, "pages full"}, {"MV-520__", true, true, "pages reduced"},
                 {"MV-520X_", false, false, nullptr},    {"MV-521I_", false, false, nullptr},
                 {"MV-520I", false, false, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        rig.link.Online = false;
        // Starts at the opposite of the expected value, so the test sees it set rather than left
        // alone.
        rig.link.ReducedModel = !c.reduced;
        rig.window.events.clear();
        // strlen makes "MV-520I" a seven-byte payload, one short of an identity.
        Feed(Frame(Bytes(c.payload, c.payload + std::strlen(c.payload))));
        EXPECT_EQ(rig.link.Online, c.online);
        if (!c.online) {
            // A rejected identity sends the window no notification at all.
            EXPECT_TRUE(rig.window.events.empty());
            continue;
        }
        EXPECT_EQ(rig.link.ReducedModel, c.reduced);
        EXPECT_EQ(rig.window.events, std::vector<std::string>{c.pages});
    }
}

TEST_F(Receiver, ShortLengthBytesAreNotFrames) {
    for (std::uint8_t len : {0, 1, 2}) {
        // A 0xFE header with a length of 0, 1 or 2 is dropped. The next identity frame must still
        // be found.
        Feed({0xFE, len, 0x00, 0x00});
        EXPECT_EQ(rig.link.RxPos, 0 + 2) << "bytes after a dropped header are collected, never a frame";
        Feed(Frame(Identity("MV-520I_")));
        EXPECT_TRUE(rig.link.Online) << int(len);
        rig.link.Online = false;
    }
}

TEST_F(Receiver, OverflowWithoutAFrameIsDroppedAndTheNextFrameStillCounts) {
    // 2500 bytes with no frame overflow the buffer. What remains is held below kFrameBytes + 1,
    // and a later good frame still counts.
    Feed(Bytes(2500, 0x11));
    EXPECT_LT(rig.link.RxPos, Communications::kFrameBytes + 1);
    Bytes bad = Frame({1, 2, 3});
    bad.back() ^= 1;
    Feed(Concat({bad, Bytes(1500, 0x22)}));
    EXPECT_LE(rig.link.RxPos, Communications::kFrameBytes);
    Feed(Frame(Identity("MV-520I_")));
    EXPECT_TRUE(rig.link.Online);
}

TEST(Confirmation, EmptyPayloadConfirmsNothing) {
    EchoRig rig;
    rig.answer = [](const Bytes&) { return Bytes{}; };
    // Each wait gets a frame with an empty payload, which confirms nothing. The send runs through
    // all nine attempts, drops the link offline and shows one timeout message.
    rig.duringWait = [&] { rig.link.OnReceive(DeviceFrame(Bytes{})); };
    EXPECT_FALSE(rig.link.SendCommand(ReadPresetNo, 0, 0));
    EXPECT_EQ(rig.Packets().size(), 9u);
    EXPECT_FALSE(rig.link.Online);
    EXPECT_EQ(rig.ui.Texts(), std::vector<std::string>{kTimeoutText});
}

TEST(Confirmation, ValidFrameWhileOfflineConfirmsNothing) {
    EchoRig rig;
    rig.link.Online = false;
    // While offline the packet goes out once: no retries and no message.
    EXPECT_FALSE(rig.link.SendCommand(ReadPresetNo, 0, 0));
    // Offline: one attempt, no message.
    EXPECT_EQ(rig.Packets().size(), 1u);
    EXPECT_TRUE(rig.ui.messages.empty());
}

TEST(Confirmation, RetriesUntilTheDeviceAnswers) {
    EchoRig rig;
    int calls = 0;
    // The first three packets get empty replies. The fourth is answered with its own command byte
    // p[1] and 'S', which Payload() then holds.
    rig.answer = [&](const Bytes& p) { return ++calls < 4 ? Bytes{} : Bytes{p[1], 'S'}; };
    EXPECT_TRUE(rig.link.SendCommand(StorePreset, 3, 0));
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(rig.link.Online);
    EXPECT_TRUE(rig.ui.messages.empty());
    EXPECT_EQ(rig.link.Payload()[1], 'S');
}

TEST(Confirmation, ClosingEndsTheWaitAtOnceWithoutAMessage) {
    EchoRig rig;
    rig.answer = [](const Bytes&) { return Bytes{}; };
    // Closing during the first wait ends the send after one packet, clears Waiting and shows
    // nothing.
    rig.duringWait = [&] { rig.link.Closing = true; };
    EXPECT_FALSE(rig.link.SendCommand(StorePreset, 3, 0));
    EXPECT_EQ(rig.Packets().size(), 1u);
    EXPECT_TRUE(rig.ui.messages.empty());
    EXPECT_FALSE(rig.link.Waiting);
}

TEST(Confirmation, ASecondSendWaitsItsTurnAndEachReplyConfirmsOnePacket) {
    EchoRig rig;
    // The device answers each packet with its command code, a little later each time.
    rig.answer = [](const Bytes& p) { return Bytes{p[1], static_cast<std::uint8_t>(p[6])}; };
    rig.model.ParamTable.at(0, 2590).Value = 1;
    bool inner = false;
    rig.duringWait = [&] {
        // The user edits while the first packet waits for its reply.
        EXPECT_EQ(rig.link.QueuedPackets(), 0u);
        // The nested send finds the queue empty. Its packet goes out only after the outer one is
        // answered, so each gets its own reply and reply timer, hence two timer starts.
        inner = rig.link.SendCommand(StorePreset, 5, 0);
        EXPECT_EQ(rig.link.Payload()[0], StorePreset);
    };
    const bool outer = rig.link.SendCommand(WriteParam, 0, 2590);
    EXPECT_TRUE(inner);
    EXPECT_TRUE(outer);
    // The outer caller still reads the reply to its own packet.
    EXPECT_EQ(rig.link.Payload()[0], WriteParam);
    const auto packets = rig.Packets();
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0][1], WriteParam);
    EXPECT_EQ(packets[1][1], StorePreset);
    EXPECT_EQ(rig.timerStarts, 2);
}

TEST(Confirmation, ClosingAbandonsAQueuedPacketUnsent) {
    EchoRig rig;
    bool inner = true;
    rig.duringWait = [&] {
        // A second packet queues behind the first; while it waits, the window closes, and then
        // the reply to the first packet arrives.
        rig.duringWait = [&] {
            EXPECT_EQ(rig.link.QueuedPackets(), 1u);
            rig.link.Closing = true;
        };
        inner = rig.link.SendCommand(StorePreset, 5, 0);
    };
    EXPECT_TRUE(rig.link.SendCommand(StorePreset, 4, 0)) << "the first packet had its reply";
    EXPECT_FALSE(inner);
    EXPECT_EQ(rig.link.QueuedPackets(), 0u) << "the abandoned packet left the queue";
    ASSERT_EQ(rig.Packets().size(), 1u) << "and never went out";
    // Byte 2 carries the 4 given to the outer send, so the one packet sent is the outer one.
    EXPECT_EQ(rig.Packets()[0][2], 4);
    EXPECT_TRUE(rig.ui.messages.empty());
    EXPECT_FALSE(rig.link.Waiting);
}

TEST(Confirmation, QueuedPacketsFailWhenTheLinkGoesDown) {
    EchoRig rig;
    rig.answer = [](const Bytes&) { return Bytes{}; };
    bool inner = true;
    // With no answers the outer send uses all nine attempts and takes the link down. The inner
    // send, still queued, fails unsent.
    rig.duringWait = [&] { inner = rig.link.SendCommand(StorePreset, 5, 0); };
    EXPECT_FALSE(rig.link.SendCommand(StorePreset, 4, 0));
    EXPECT_FALSE(inner);
    // The queued packet never went out: the first one used up its attempts and took the link down.
    EXPECT_EQ(rig.Packets().size(), 9u);
    EXPECT_EQ(rig.ui.Texts(), std::vector<std::string>{kTimeoutText});
}

} // namespace
} // namespace orv::test
