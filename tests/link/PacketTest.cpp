/*
 * Tests how the link encodes packets and hands them to HID. PacketBytes runs one SendCommand on an
 * EchoRig per case and compares the single packet sent byte for byte. Refusals checks that an
 * unencodable packet sends nothing, posts one message and clears PendingModeNo. The Transport
 * tests check how USB_Comm cuts a packet into reports and how it parses ids. The last test checks
 * ParseReportLengths, which yields the report lengths the hidapi backend uses.
 */
#include "EchoRig.h"
#include "ReportDescriptor.h"
#include "USB_Comm.h"
#include "UnopenedHidBackend.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orv::test {
namespace {

// The name becomes the test's name through the lambda at the end of the instantiation; setup, when
// present, prepares the rig before the single send.
struct PacketCase {
    const char* name;
    std::function<void(EchoRig&)> setup;
    int cmd, arg, addr;
    Bytes expected;
};

class PacketBytes : public ::testing::TestWithParam<PacketCase> {};

TEST_P(PacketBytes, AreLaidOutByteForByte) {
    EchoRig rig;
    const PacketCase& c = GetParam();
    if (c.setup) c.setup(rig);
    ASSERT_TRUE(rig.link.SendCommand(c.cmd, c.arg, c.addr));
    ASSERT_EQ(rig.sent.size(), 1u);
    EXPECT_EQ(rig.sent[0], c.expected);
    // No packet leaves a preset behind for the next one.
    EXPECT_EQ(rig.link.PendingModeNo, 0);
}

// The band at address 0, singing mode: peaking, AltQIndex 10, FreqIndex 349, 0 dB, QIndex 16.
void SetBand349(EchoRig& r, bool off) {
    ParamRecord& b = r.model.ParamTable.at(0, 0);
    b.BandType = 0;
    b.AltQIndex = 10;
    b.FreqIndex = 349;
    // Switched off, the band goes out with its frequency digits changed, as the comment above the
    // SwitchedOffBand case shows; the other fields stay the same.
    b.BandOff = off ? kTrue16 : kFalse16;
    b.Gain = 250;
    b.QIndex = 16;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PacketBytes,
    ::testing::Values(
        PacketCase{"PlainValueInDanceMode",
                   [](EchoRig& r) {
                       // Dance mode makes the value come from slot 1.
                       r.model.CurrentMode = 1;
                       r.model.ParamTable.at(1, 1024).Value = 100;
                   },
                   WriteParam, 0, 1024, {0xFE, 0x00, 0x01, 0x04, 0x00, 0x09, 0x00, 0x64, 0x70}},
        PacketCase{"GlobalAddressSendsSlotZero",
                   [](EchoRig& r) {
                       // In dance mode, a global address is still read from slot 0.
                       r.model.CurrentMode = 1;
                       r.model.ParamTable.at(0, 2590).Value = 1;
                   },
                   WriteParam, 0, 2590, {0xFE, 0x00, 0x00, 0x0A, 0x1E, 0x09, 0x00, 0x01, 0x30}},
        // 349 = 01 63 in base-250 digits; switched off it travels as 30349 = 79 63.
        PacketCase{"SwitchedOnBand", [](EchoRig& r) { SetBand349(r, false); }, WriteParam, 0, 0,
                   {0xFE, 0x00, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x0A, 0x01, 0x63, 0x01, 0x00, 0x00, 0x10, 0x8C}},
        PacketCase{"SwitchedOffBand", [](EchoRig& r) { SetBand349(r, true); }, WriteParam, 0, 0,
                   {0xFE, 0x00, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x0A, 0x79, 0x63, 0x01, 0x00, 0x00, 0x10, 0x04}},
        PacketCase{"ChecksumFEIsSentAsZero",
                   // FE+00+00+0A+1E+09 = 0x12F; the value digits 00 CF bring the sum to 0x1FE.
                   [](EchoRig& r) { r.model.ParamTable.at(0, 2590).Value = 0xCF; }, WriteParam, 0, 2590,
                   {0xFE, 0x00, 0x00, 0x0A, 0x1E, 0x09, 0x00, 0xCF, 0x00}},
        PacketCase{"StoreUserPreset3", nullptr, StorePreset, 3, 0, {0xFE, 0x03, 0x03, 0x00, 0x00, 0x09, 0x23, 0x23, 0x53}},
        PacketCase{"ReadPresetNo", nullptr, ReadPresetNo, 0, 0, {0xFE, 0x09, 0x23, 0x23, 0x23, 0x09, 0x23, 0x23, 0xBF}},
        PacketCase{"ReadMenuVisibility", nullptr, ReadMenuVisibility, 0, 7,
                   {0xFE, 0x05, 0x00, 0x07, 0x00, 0x09, 0x23, 0x23, 0x59}},
        PacketCase{"ReadBlockDancePage4", nullptr, ReadBlock, 15, 1024,
                   {0xFE, 0x0B, 0x0F, 0x04, 0x00, 0x09, 0x23, 0x23, 0x6B}},
        // A global page forces the argument to 0; the preset travels in PendingModeNo instead.
        PacketCase{"ReadBackGlobalPageTakesThePendingPreset", [](EchoRig& r) { r.link.PendingModeNo = 4; },
                   ReadBackBlock, 4, 2304, {0xFE, 0x01, 0x04, 0x09, 0x00, 0x09, 0x23, 0x23, 0x5B}},
        PacketCase{"PasswordSignOff", nullptr, PasswordCommand, 2, 2,
                   {0xFE, 0x08, 0x00, 0x02, 0x02, 0x09, 0x23, 0x23, 0x59}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Packets, GlobalWriteBlockTakesThePendingPresetThenClearsIt) {
    EchoRig rig;
    // The header shows the pending preset 4 and page address 2304 as 09 00, high byte first.
    rig.link.PendingModeNo = 4;
    ASSERT_TRUE(rig.link.SendCommand(WriteBlock, 4, 2304));
    const Bytes& p = rig.sent[0];
    EXPECT_EQ(p[2], 4);
    EXPECT_EQ(p[3], 9);
    EXPECT_EQ(p[4], 0);
    const int entries = rig.model.PageLastAddr[9] - rig.model.PageFirstAddr[9] + 1;
    // Six header bytes and a checksum, plus two digits for each entry of page 9; byte 5 carries
    // the whole length, as in the nine-byte packet of a single value.
    EXPECT_EQ(p.size(), std::size_t(7 + 2 * entries));
    EXPECT_EQ(p[5], p.size());
    EXPECT_EQ(rig.link.PendingModeNo, 0);
    // The next command carries its own argument, 3, and nothing is left over from the pending
    // preset.
    ASSERT_TRUE(rig.link.SendCommand(StorePreset, 3, 0));
    EXPECT_EQ(rig.sent[1][2], 3);
}

TEST(Packets, DanceWriteBlockTakesTheDanceSlotOfTheStagingTable) {
    EchoRig rig;
    rig.model.StagingTable.at(1, 1024).Value = 777;
    rig.model.StagingTable.at(0, 1024).Value = 5;
    // Argument 15 = 4 + 11 takes the staging table's dance slot and argument 4 the singing slot;
    // the first entry's digits start at byte 6.
    ASSERT_TRUE(rig.link.SendCommand(WriteBlock, 4 + 11, 1024));
    ASSERT_TRUE(rig.link.SendCommand(WriteBlock, 4, 1024));
    EXPECT_EQ(Digits(&rig.sent[0][6]), 777);
    EXPECT_EQ(Digits(&rig.sent[1][6]), 5);
}

// The digits go out in the packet and nowhere else: PasswordDigits is zeroed as soon as the packet is
// built, and the transmit buffer once the packet has gone, whether the device confirmed it or not,
// and when the packet is refused.
TEST(Packets, PasswordDigitsAndLengths) {
    EchoRig rig;
    // Looks for any nonzero byte left in either buffer.
    auto digitsLeft = [&] {
        const bool inDigits = std::any_of(rig.link.PasswordDigits.begin(), rig.link.PasswordDigits.end(), [](auto d) { return d != 0; });
        const bool inTx = std::any_of(rig.link.TxBuffer.begin(), rig.link.TxBuffer.end(), [](auto d) { return d != 0; });
        return inDigits || inTx;
    };
    // Six digits at offset 0 and six at offset 6, twelve in all for the operation-1 packet that
    // follows.
    ASSERT_TRUE(rig.link.StoreDigits("123456", 0));
    ASSERT_TRUE(rig.link.StoreDigits("654321", 6));
    ASSERT_TRUE(rig.link.SendCommand(PasswordCommand, 2, 1));
    EXPECT_FALSE(digitsLeft());
    ASSERT_TRUE(rig.link.StoreDigits("1234", 0));
    // With no answer, ten packets go out: the confirmed first one and nine attempts of the second.
    rig.answer = nullptr; // unconfirmed: nine attempts, then the link gives up
    EXPECT_FALSE(rig.link.SendCommand(PasswordCommand, 0, 0));
    EXPECT_FALSE(digitsLeft());
    // 19 = 7 + 12: one byte per digit between the header and the checksum.
    EXPECT_EQ(rig.sent[0].size(), 19u);
    EXPECT_EQ(rig.sent[0][5], 19);
    EXPECT_EQ(Bytes(rig.sent[0].begin() + 6, rig.sent[0].end() - 1), (Bytes{1, 2, 3, 4, 5, 6, 6, 5, 4, 3, 2, 1}));
    ASSERT_EQ(rig.sent.size(), 10u);
    EXPECT_EQ(rig.sent[1].size(), 11u);
    EXPECT_EQ(Bytes(rig.sent[1].begin() + 6, rig.sent[1].end() - 1), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(rig.sent[9], rig.sent[1]) << "every attempt repeats the digits";

    // 10 is not a single decimal digit.
    rig.link.PasswordDigits[2] = 10; // not a digit: refused, and still wiped
    rig.link.PasswordDigits[1] = 7;
    EXPECT_FALSE(rig.link.SendCommand(PasswordCommand, 0, 0));
    EXPECT_FALSE(digitsLeft());
    EXPECT_FALSE(rig.link.StoreDigits("12a4", 0));
    EXPECT_FALSE(rig.link.StoreDigits("1234567", 15));
}

// The handshake ends in a plain sum modulo 256 of its first 14 bytes.
TEST(Packets, HandshakeIsFifteenBytesWithAPlainSum) {
    const Bytes hs = HandshakeFrame();
    ASSERT_EQ(hs.size(), 15u);
    EXPECT_EQ(Bytes(hs.begin(), hs.begin() + 6), (Bytes{0xFE, 0xFA, 0x23, 0x23, 0x23, 0x0F}));
    EXPECT_EQ(std::string(hs.begin() + 6, hs.begin() + 14), "ORV_CTRL");
    unsigned sum = 0;
    for (int i = 0; i < 14; ++i) sum += hs[static_cast<std::size_t>(i)];
    EXPECT_EQ(hs[14], sum % 256);
}

struct RefusalCase {
    const char* name;
    std::function<void(EchoRig&)> setup;
    int cmd, arg, addr;
};

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, SendNothingAndSaySo) {
    EchoRig rig;
    const RefusalCase& c = GetParam();
    if (c.setup) c.setup(rig);
    // Set beforehand, so the refusal is seen to clear it.
    rig.link.PendingModeNo = 7;
    EXPECT_FALSE(rig.link.SendCommand(c.cmd, c.arg, c.addr));
    EXPECT_TRUE(rig.sent.empty());
    ASSERT_EQ(rig.ui.messages.size(), 1u);
    // rfind at position 0 returning 0 means the message starts with kUnencodableText.
    EXPECT_EQ(rig.ui.Last().text.rfind(kUnencodableText, 0), 0u) << rig.ui.Last().text;
    EXPECT_TRUE(rig.link.Online);
    // A refused packet hands no stale preset to the next one.
    EXPECT_EQ(rig.link.PendingModeNo, 0);
}

// 62500 = 250 × 250, one more than the largest two-digit base-250 value, 62499. -1 is below zero.
// A frequency of 30000 reads as switched off. The other cases put a byte at 0xFE or 0xFF, name an
// address past the table, or use a password kind, or a command, that is not encoded.
INSTANTIATE_TEST_SUITE_P(
    OutOfBounds, Refusals,
    ::testing::Values(
        RefusalCase{"ValueAboveTwoDigits", [](EchoRig& r) { r.model.ParamTable.at(0, 2590).Value = 62500; }, WriteParam, 0, 2590},
        RefusalCase{"NegativeValue", [](EchoRig& r) { r.model.ParamTable.at(0, 1024).Value = -1; }, WriteParam, 0, 1024},
        RefusalCase{"FrequencyThatReadsAsSwitchedOff", [](EchoRig& r) { r.model.ParamTable.at(0, 0).FreqIndex = 30000; }, WriteParam, 0, 0},
        RefusalCase{"AltQOnAFramingByte", [](EchoRig& r) { r.model.ParamTable.at(0, 0).AltQIndex = 0xFE; }, WriteParam, 0, 0},
        RefusalCase{"StagedBlockValue", [](EchoRig& r) { r.model.StagingTable.at(0, 2304).Value = 99999; }, WriteBlock, 3, 2304},
        RefusalCase{"AddressOutsideTheTable", nullptr, WriteParam, 0, 3000},
        RefusalCase{"ItemByteOnAFramingByte", nullptr, WriteParam, 0, 255},
        RefusalCase{"MenuKindOnAFramingByte", nullptr, ReadMenuVisibility, 0, 254},
        RefusalCase{"PasswordKind", nullptr, PasswordCommand, 1, 0},
        RefusalCase{"UnknownCommand", nullptr, 4, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Transport, CutsBytesIntoReportsOfTheDeviceLength) {
    UnopenedHidBackend none;
    USB_Comm usb(none);
    // Each report is id 0x01, a length byte and the data, padded with zeros to OutputReportLength,
    // which leaves 63 data bytes in a 65-byte report.
    usb.OutputReportLength = 65;
    const Bytes hs = HandshakeFrame();
    auto one = usb.BuildReports(hs);
    ASSERT_EQ(one.size(), 1u);
    Bytes expected = {0x01, 0x0F};
    expected.insert(expected.end(), hs.begin(), hs.end());
    expected.resize(65, 0);
    EXPECT_EQ(one[0], expected);

    Bytes block(200);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i);
    // 200 = 3 × 63 + 11; the last report starts at byte 189, which is the first of its data
    // because block[i] = i.
    auto four = usb.BuildReports(block);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[0][1], 63);
    EXPECT_EQ(four[1][1], 63);
    EXPECT_EQ(four[2][1], 63);
    EXPECT_EQ(four[3][1], 11);
    EXPECT_EQ(four[3][2], 189);
    EXPECT_EQ(four[3].size(), 65u);

    // Longer reports than the old fixed buffer are cut to their own length.
    usb.OutputReportLength = 513;
    // The length byte holds at most 255, so 600 bytes go out as 255, 255 and 90 in three reports,
    // although 511 bytes would fit in each.
    auto big = usb.BuildReports(Bytes(600, 7));
    ASSERT_EQ(big.size(), 3u);
    EXPECT_EQ(big[0].size(), 513u);
    EXPECT_EQ(big[0][1], 255);

    // Never connected: nothing is written and the send fails.
    USB_Comm fresh(none);
    // A USB_Comm that has never connected writes nothing and reports failure.
    EXPECT_FALSE(fresh.SendData(hs));
}

TEST(Transport, ReadsIdsInBothNotations) {
    // "&H" and "&h" mark hexadecimal, otherwise the digits are decimal; an empty hex part,
    // trailing characters, and values above 0xFFFF all give 0.
    EXPECT_EQ(USB_Comm::ParseId("&H1210"), 0x1210);
    EXPECT_EQ(USB_Comm::ParseId("&h42"), 0x42);
    EXPECT_EQ(USB_Comm::ParseId("66"), 66);
    EXPECT_EQ(USB_Comm::ParseId("&H"), 0);
    EXPECT_EQ(USB_Comm::ParseId("12x"), 0);
    EXPECT_EQ(USB_Comm::ParseId("&H10000"), 0);
}

TEST(ReportDescriptorLengths, SumSizeTimesCountPerReportIdWithPushAndPop) {
    const Bytes desc = {
        0x06, 0x00, 0xFF, // usage page (vendor)
        0x09, 0x01, 0xA1, 0x01,
        0x85, 0x01, 0x75, 0x08, 0x95, 0x40, 0x91, 0x02, // output id 1: 64 bytes
        0xA4,                                           // push
        0x85, 0x02, 0x95, 0x20, 0x81, 0x02,             // input id 2: 32 bytes
        0xB4,                                           // pop: back to id 1, count 64
        0x95, 0x02, 0x91, 0x02,                         // two more bytes of output id 1
        0x85, 0x02, 0x75, 0x10, 0x95, 0x10, 0x81, 0x02, // input id 2: 16 x 16 bits
        0xC0};
    const ReportLengths r = ParseReportLengths(desc, 0x02, 0x01);
    // Lengths add up over every item of the same id and direction, plus one byte for the id: 64
    // and then 2 more for output, and 32 plus 16 × 16 bits = 32 bytes for input.
    EXPECT_EQ(r.output, 1 + 64 + 2);
    EXPECT_EQ(r.input, 1 + 32 + 32);
    // A descriptor cut off inside an item yields 0.
    EXPECT_EQ(ParseReportLengths(Bytes{0x85}, 2, 1).input, 0); // truncated item

    // Sizes and counts of up to 32 bits: items whose bits add up to 2^64 + 8 declare a report far
    // beyond any buffer, never one of two bytes.
    const Bytes wrapping = {
        0x85, 0x02, 0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0x02, // (2^32-1)^2
        0x95, 0x02, 0x81, 0x02,                                                           // 2 (2^32-1)
        0x75, 0x01, 0x95, 0x09, 0x81, 0x02};                                              // 9
    // 0 is also the answer for this sum, which wraps around 2^64.
    EXPECT_EQ(ParseReportLengths(wrapping, 0x02, 0x01).input, 0);
}

} // namespace
} // namespace orv::test
