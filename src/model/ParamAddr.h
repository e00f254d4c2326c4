#pragma once

#include <array>
#include <cstdint>

namespace orv {

// Address space: page * 256 + item, pages 0..10.
inline constexpr int kAddressCount = 3000;
inline constexpr int kSlotCount = 3;
inline constexpr int kPageCount = 11;
inline constexpr int kPageSize = 256;
// Pages 8..10 are global and live in slot 0 only.
inline constexpr int kFirstGlobalAddr = 2048;
// Addresses below this are per-mode pages and are covered by the undo history.
inline constexpr int kModeAddrCount = 2048;

enum Page : int {
    Music = 0,
    Mic1 = 1,
    Mic2 = 2,
    Effect = 3,
    MainOut = 4,
    AuxOut = 5,
    CenterOut = 6,
    SubOut = 7,
    RecordL = 8,
    RecordR = 9,
    System = 10,
};

// Slots of the tables: the two operating modes and one reserved slot.
enum ModeSlot : std::uint8_t {
    kSingingSlot = 0,
    kDanceSlot = 1,
    kReservedSlot = 2,
};

inline constexpr bool IsValidAddr(int addr) {
    return addr >= 0 && addr < kAddressCount;
}
inline constexpr bool IsGlobalAddr(int addr) {
    return addr >= kFirstGlobalAddr;
}
inline constexpr int PageOf(int addr) {
    return addr / kPageSize;
}
inline constexpr int ItemOf(int addr) {
    return addr % kPageSize;
}

// Fixed addresses on the System page.
namespace SystemAddr {
inline constexpr int InputSelector = 2563;   // 0, 1 or 2: the three OptionInput buttons
inline constexpr int CommonLevelMax0 = 2568; // largest positions of the three common level sliders
inline constexpr int CommonLevelMax1 = 2569;
inline constexpr int CommonLevelMax2 = 2570;
inline constexpr int OptionFBX = 2572;   // option group on page Mic1
inline constexpr int OptionFBX2 = 2573;  // option group on page Mic2
inline constexpr int AutoKeyLock = 2574; // 0 off, 1 on
inline constexpr int BypassBase = 2582;  // + page 0..7
inline constexpr int CurrentMode = 2590;
inline constexpr int AutoModeControl = 2591;
inline constexpr int UserRights = 2592;     // 0 guest, 1 administrator
inline constexpr int SingleMuteBase = 2593; // + 0, 1, 2
} // namespace SystemAddr

inline constexpr int BypassAddr(int page) {
    return SystemAddr::BypassBase + page;
}

} // namespace orv
