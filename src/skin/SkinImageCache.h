#pragma once

#include <QImage>

#include <array>

namespace orv {

// The skin pictures, decoded once for the whole run: slot k holds id k + 101.
class SkinImageCache {
public:
    static constexpr int kFirstId = 101;
    static constexpr int kSlotCount = 400; // ids 101..500

    static SkinImageCache& Instance();

    // Decodes every embedded picture on the first call; later calls return at once.
    void Load();
    bool IsLoaded() const { return loaded_; }

    // The decoded picture of an id, or nullptr for an id outside 101..500 or without a picture.
    const QImage* Image(int id) const;
    int Width(int id) const;
    int Height(int id) const;

    // How many pictures the cache itself has decoded (a decode elsewhere is not counted here).
    int DecodeCount() const { return decodeCount_; }

private:
    SkinImageCache() = default;
    std::array<QImage, kSlotCount> slots_{};
    bool loaded_ = false;
    int decodeCount_ = 0;
};

// Makes the family "宋体" resolve to an installed Song-style CJK face. Needs the application object.
void InstallSkinFonts();

} // namespace orv
