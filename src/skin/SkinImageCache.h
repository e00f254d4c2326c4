#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <span>
#include <utility>
#include <vector>

namespace orv {

// The skin pictures, decoded once for the whole run: slot k holds id k + 101.
class SkinImageCache {
public:
    static constexpr int kFirstId = 101;
    static constexpr int kSlotCount = 400; // ids 101..500

    static SkinImageCache& Instance();

    // Decodes every embedded picture on the first call; later calls return at once.
    void Load();
    // Decodes just these ids (those not decoded yet): for a user of a few pictures, such as the
    // graph drawn alone by the command-line tool, which need not pay for the whole skin.
    void Load(std::span<const int> ids);

    // The decoded picture of an id, or nullptr for an id outside 101..500 or without a picture.
    const QImage* Image(int id) const;
    // The picture of an id painted for exactly this size, or nullptr when the skin has none.
    const QImage* Image(int id, int width, int height) const;
    // Every picture painted again at another size, with its id.
    std::vector<std::pair<int, const QImage*>> SizedImages() const;
    int Width(int id) const;
    int Height(int id) const;

    // How many pictures the cache itself has decoded (a decode elsewhere is not counted here).
    int DecodeCount() const { return decodeCount_; }

private:
    SkinImageCache() = default;
    void Decode(int slot);
    struct Sized {
        int id;
        QImage image;
    };
    std::array<QImage, kSlotCount> slots_{};
    std::vector<Sized> sized_;
    bool loaded_ = false;
    int decodeCount_ = 0;
};

// The text painted on a skin picture ("复位", "已联机", "P01"), empty for a picture without text. It is
// what a user reads on a button drawn from that picture.
QString SkinPictureText(int id);

// Makes the family "宋体" resolve to the skin face (SkinFont.h). Needs the application object.
void InstallSkinFonts();

} // namespace orv
