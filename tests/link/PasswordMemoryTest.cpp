// Password digits leave no copy in memory the link gives back: every block freed while a password
// packet is built and sent is searched for the digits.
#include "EchoRig.h"
#include "USB_Comm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

// The digits of the password being sent, as a packet carries them; looked for while `watching`.
unsigned char secret[6];
std::size_t secretSize = 0;
std::atomic<bool> watching{false};
std::atomic<int> freedWithSecret{0};

void Inspect(void* p, std::size_t size) {
    if (!p || !watching.load()) return;
    const auto* bytes = static_cast<const unsigned char*>(p);
    if (std::search(bytes, bytes + size, secret, secret + secretSize) != bytes + size) ++freedWithSecret;
}

} // namespace

// The whole replacement: memory from malloc, looked at before it goes back.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete" // free() matches the malloc() below
#endif
void* operator new(std::size_t size) {
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    Inspect(p, p ? ::malloc_usable_size(p) : 0);
    std::free(p);
}
void operator delete(void* p, std::size_t size) noexcept {
    Inspect(p, size);
    std::free(p);
}

namespace orv::test {
namespace {

TEST(PasswordMemory, NoFreedBlockHoldsTheDigits) {
    struct Case {
        const char* what;
        int kind, operation;
    };
    // Four and six digits, proved and changed (the old digits, then the new ones).
    for (const Case& c : {Case{"lock password proved", 0, 0}, Case{"admin password proved", 2, 0},
                          Case{"lock password changed", 0, 1}, Case{"admin password changed", 2, 1}}) {
        SCOPED_TRACE(c.what);
        EchoRig rig;
        const int n = c.kind == 0 ? 4 : 6;
        const std::string digits = c.kind == 0 ? "7391" : "739182";
        ASSERT_TRUE(rig.link.StoreDigits(digits, 0));
        if (c.operation == 1) {
            ASSERT_TRUE(rig.link.StoreDigits(digits, n));
        }
        secretSize = digits.size();
        for (std::size_t i = 0; i < secretSize; ++i) secret[i] = static_cast<unsigned char>(digits[i] - '0');
        freedWithSecret = 0;
        watching = true;
        const bool sent = rig.link.SendCommand(PasswordCommand, c.kind, c.operation);
        watching = false;
        EXPECT_TRUE(sent);
        EXPECT_EQ(freedWithSecret.load(), 0);
        // The packet itself did carry them.
        ASSERT_EQ(rig.sent.size(), 1u);
        EXPECT_NE(std::search(rig.sent[0].begin(), rig.sent[0].end(), digits.begin(), digits.end(),
                              [](std::uint8_t b, char d) { return b == d - '0'; }),
                  rig.sent[0].end());
    }
}

// The reports the HID layer cuts a packet into are the last copy before the device: they go back
// wiped too. The packet carries the six digits of an administrator password after its header.
TEST(PasswordMemory, TheHidReportsOfAPacketGoBackWiped) {
    struct CountingBackend final : HidBackend {
        int reports = 0;
        HidOpenResult Open(std::uint16_t, std::uint16_t) override { return HidOpenResult::Opened; }
        void Close() override {}
        bool IsOpen() const override { return true; }
        int InputReportLength() const override { return 65; }
        int OutputReportLength() const override { return 65; }
        bool WriteReport(std::span<const std::uint8_t>) override { return ++reports > 0; }
        bool ReadReport(std::vector<std::uint8_t>&) override { return false; }
    } backend;
    USB_Comm usb(backend);
    ASSERT_TRUE(usb.Connect());
    // Long enough for two reports.
    std::array<std::uint8_t, 80> packet{};
    constexpr std::array<std::uint8_t, 6> digits{7, 3, 9, 1, 8, 2};
    std::copy(digits.begin(), digits.end(), packet.begin() + 4);
    std::copy(digits.begin(), digits.end(), packet.begin() + 70);
    secretSize = digits.size();
    std::copy(digits.begin(), digits.end(), secret);
    freedWithSecret = 0;
    watching = true;
    const bool sent = usb.SendData(packet);
    watching = false;
    EXPECT_TRUE(sent);
    EXPECT_EQ(backend.reports, 2);
    EXPECT_EQ(freedWithSecret.load(), 0);
}

} // namespace
} // namespace orv::test
