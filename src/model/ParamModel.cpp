/*
 * Fills the start-up parameter table and moves records between the two modes and the staging
 * table. PageFiller writes consecutive records of one page into one slot and records each page's
 * first and last address in the model. FillModePages runs for all three slots, FillGlobalPages for
 * slot 0 only, and InitParamTable ends by copying slots 0 and 1 into StagingTable. CopyModeToOther
 * copies pages 0..7 from the current mode to the other after the user confirms. When the link is
 * online, it sends the per-mode addresses with CurrentMode switched to the target.
 */
#include "ParamModel.h"

#include "AddressSender.h"
#include "UserInterface.h"
#include "ValueScales.h"

#include <initializer_list>

namespace orv {
namespace {

// Passed as each record's PerMode flag, which MirrorSharedParams and CopyModeToOther use to decide
// what to copy or send.
constexpr bool kPm = true; // the singing and dance modes keep separate values
constexpr bool kShared = false;

const std::initializer_list<float> kMusicBands = {25,   40,   63,   100,  160,  250,   400,  630,
                                                  1000, 1600, 2500, 4000, 6300, 10000, 16000};
const std::initializer_list<float> kEffectBands = {60, 230, 910, 3000, 14000};
const std::initializer_list<float> kMainBands = {32, 64, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
const std::initializer_list<float> kSevenBands = {57, 134, 400, 1000, 2500, 6300, 16000};
const std::initializer_list<float> kSubBands = {25, 63, 100, 160, 250};

// Writes the defaults of one page into one slot, one address after the other.
class PageFiller {
public:
    // The page range is split between constructor and destructor: the first address is stored
    // here, and the last (addr_ - 1) when the temporary dies at the end of its statement. For
    // Music, 15 bands plus one high-pass fill 0..15, so PageLastAddr[0] becomes 15.
    PageFiller(ParamModel& m, int slot, int page) : m_(m), slot_(slot), page_(page), addr_(page * kPageSize) {
        m_.PageFirstAddr[page] = addr_;
    }
    ~PageFiller() { m_.PageLastAddr[page_] = addr_ - 1; }

    PageFiller& Plain(int value, bool perMode = kShared) { return Item(kPlainValue, value, perMode); }
    PageFiller& Plains(int count, int value, bool perMode = kShared) {
        for (int i = 0; i < count; ++i)
            Plain(value, perMode);
        return *this;
    }
    PageFiller& HighPass(int value, bool perMode = kShared) { return Item(kHighPassItem, value, perMode); }
    PageFiller& LowPass(int value, bool perMode = kShared) { return Item(kLowPassItem, value, perMode); }
    // Each frequency takes one address, so kMainBands advances the cursor by 10. Gain, the two Q
    // indices, type and switch all start from the same defaults.
    PageFiller& Bands(std::initializer_list<float> freqs, bool perMode) {
        for (float hz : freqs) {
            ParamRecord& r = m_.ParamTable.at(slot_, addr_++);
            r.Kind = kEqBand;
            r.Value = 0;
            r.BandType = 0;
            r.FreqIndex = FreqToIndex(hz);
            r.Gain = kGainZero;
            r.QIndex = QToIndex(1.0f);
            r.AltQIndex = QToIndex(0.71f);
            r.Defined = kTrue16;
            r.BandOff = kFalse16;
            r.PerMode = ToBool16(perMode);
        }
        return *this;
    }

private:
    // Sets only Kind, Value, Defined and PerMode; the band fields keep what the table held, which
    // is the cleared state when called from InitParamTable.
    PageFiller& Item(std::uint8_t kind, int value, bool perMode) {
        ParamRecord& r = m_.ParamTable.at(slot_, addr_++);
        r.Kind = kind;
        r.Value = value;
        r.Defined = kTrue16;
        r.PerMode = ToBool16(perMode);
        return *this;
    }

    ParamModel& m_;
    int slot_;
    int page_;
    int addr_;
};

// Short form so that the one-statement-per-page fillers below stay readable.
int F(float hz) {
    return FreqToIndex(hz);
}

// The defaults read best one page to a statement, item after item.
// clang-format off
void FillModePages(ParamModel& m, int slot) {
    // Music items 0..14 are bands and item 15 is the high-pass.
    PageFiller(m, slot, Music).Bands(kMusicBands, kPm).HighPass(F(10), kPm);
    // The overrides target Music band records (addresses 0..14) in slot 0 only; the dance and
    // reserved slots keep flat gains.
    if (slot == kSingingSlot) {
        // The singing mode of the music input starts with a shaped curve.
        for (auto [addr, gain] : {std::pair{0, 330}, {2, 350}, {7, 400}, {9, 60}, {11, 320}, {14, 300}})
            m.ParamTable.at(kSingingSlot, addr).Gain = gain;
    }
    // High-pass at item 0, 15 bands at 1..15, and five plain values at 16..20, matching the Mic
    // list in MenuCatalogue.cpp.
    for (int page : {Mic1, Mic2})
        PageFiller(m, slot, page)
            .HighPass(F(80))
            .Bands(kMusicBands, kShared)
            .Plain(0).Plain(40).Plain(90).Plain(36).Plain(100);
    PageFiller(m, slot, Effect)
        .Plain(0).Plain(220).Plain(60).Plain(F(8000)).Plain(0).Plain(65)
        .HighPass(F(120)).LowPass(F(10000))
        .Bands(kEffectBands, kShared)
        .HighPass(F(80)).LowPass(F(12000))
        .Plain(F(10000)).Plain(20).Plain(0).Plain(F(15000)).Plain(0).Plain(500).Plain(F(8000))
        .Plain(50).Plain(70).Plain(40).Plain(60)
        .Bands(kEffectBands, kShared)
        .Bands(kEffectBands, kShared)
        .Plains(6, 100)
        .Plain(2);
    // Each output page writes two consecutive HighPass records: the first holds 0 and the second a
    // frequency index. ParamText's IsFilterTypeItem reads such a pair as filter type followed by
    // corner frequency.
    PageFiller(m, slot, MainOut)
        .Plains(4, 100, kPm).Plains(2, 80)
        .HighPass(0, kPm).HighPass(F(19.7f), kPm)
        .Bands(kMainBands, kPm)
        .Plain(140).Plain(40).Plain(90).Plain(36).Plain(0).Plain(0)
        .Plain(100, kPm);
    PageFiller(m, slot, AuxOut)
        .Plains(4, 100, kPm).Plains(2, 80)
        .HighPass(0, kPm).HighPass(F(19.7f), kPm)
        .Bands(kSevenBands, kPm)
        .Plain(140).Plain(40).Plain(90).Plain(36).Plain(0).Plain(0)
        .Plain(100, kPm);
    PageFiller(m, slot, CenterOut)
        .Plains(4, 100, kPm).Plain(80)
        .HighPass(0, kPm).HighPass(F(19.7f), kPm)
        .Bands(kSevenBands, kPm)
        .Plain(140).Plain(40).Plain(90).Plain(36).Plain(0)
        .Plain(100, kPm);
    PageFiller(m, slot, SubOut)
        .Plains(3, 100, kPm).Plain(30).Plains(3, 0)
        .HighPass(0, kPm).HighPass(F(19.7f), kPm)
        .LowPass(0, kPm).LowPass(F(320), kPm)
        .Bands(kSubBands, kPm)
        .Plain(140).Plain(40).Plain(90).Plain(36).Plain(0)
        .Plains(5, 1);
}

// Global pages are written into slot 0 alone. System starts at 2560, so item 3 (InputSelector,
// 2563) gets 1, items 8..10 (the CommonLevelMax addresses) get 80, and items 12 and 13 (OptionFBX,
// OptionFBX2) get 2.
void FillGlobalPages(ParamModel& m) {
    for (int page : {RecordL, RecordR})
        PageFiller(m, kSingingSlot, page).Plains(7, 100).Plain(80).Plain(100);
    PageFiller(m, kSingingSlot, System)
        .Plain(20).Plain(23).Plain(32).Plain(1).Plain(0).Plain(20).Plain(33).Plain(30)
        .Plains(3, 80).Plain(0).Plain(2).Plain(2)
        .Plains(22, 0)
        .Plain(2).Plain(1);
}

// clang-format on

} // namespace

void InitParamTable(ParamModel& m) {
    // Run before any filling, which converts Hz and Q through FreqToIndex and QToIndex.
    FrequencyTable();
    QTable();
    m.ParamTable.Clear();
    // The reserved slot gets mode pages too. Slots 1 and 2 above address 2047 keep their cleared
    // records because FillGlobalPages writes slot 0 only.
    for (int slot = 0; slot < kSlotCount; ++slot)
        FillModePages(m, slot);
    FillGlobalPages(m);
    // The staging table starts equal to both modes, so it holds valid records even before any file
    // is loaded.
    CopyModesToStaging(m);
}

void MirrorSharedParams(ParamModel& m) {
    // The test reads slot 0's flag only. Global addresses and undefined ones are not per mode, so
    // they are also copied whole into slot 1.
    for (int a = 0; a < kAddressCount; ++a)
        if (!m.ParamTable.at(kSingingSlot, a).IsPerMode())
            m.ParamTable.at(kDanceSlot, a) = m.ParamTable.at(kSingingSlot, a);
}

void CopyModesToStaging(ParamModel& m) {
    for (int a = 0; a < kAddressCount; ++a)
        for (int s : {kSingingSlot, kDanceSlot})
            m.StagingTable.at(s, a) = m.ParamTable.at(s, a);
}

bool CopyModeToOther(ParamModel& m, UserInterface& ui, AddressSender& sender) {
    const std::uint8_t source = m.CurrentMode;
    // Any CurrentMode other than singing, the reserved slot included, copies into the singing
    // slot.
    const std::uint8_t target = source == kSingingSlot ? kDanceSlot : kSingingSlot;
    if (!ui.Ask(source == kSingingSlot ? "确认要将当前演唱模式数据复制到劲舞模式吗？"
                                       : "确认要将当前劲舞模式数据复制到演唱模式吗？"))
        return false;

    // Only the per-mode pages are copied: the global pages live in slot 0 alone, and
    // copying the empty dance slot over them would wipe the device-wide settings.
    for (int a = 0; a < kModeAddrCount; ++a)
        m.ParamTable.at(target, a) = m.ParamTable.at(source, a);

    if (sender.IsOnline()) {
        // CurrentMode points at the target while sending, so anything reading through
        // ParamModel::Current sees the target slot.
        m.CurrentMode = target;
        for (int a = 0; a < kAddressCount; ++a) {
            // Which addresses are sent is decided by slot 0's PerMode flag, whichever slot is the
            // source.
            if (!m.ParamTable.at(kSingingSlot, a).IsPerMode()) continue;
            if (!sender.SendAddress(a)) {
                m.CurrentMode = source; // the link has reported the failure
                // The copy has already been made, so the result is still true. The completion
                // message is skipped and the mode is restored first.
                return true;
            }
        }
    }
    // Restored on both paths, so the editor stays on the mode it began in.
    m.CurrentMode = source;
    ui.Tell("完成!", MessageIcon::Exclamation);
    return true;
}

} // namespace orv
