#pragma once

namespace orv {

// The face behind "宋体" (and "SimSun"), for every text of the editor: the readouts drawn at run
// time, the open selector lists, the progress bar and the generated skin artwork alike. Its Latin
// is half-width, exactly 6 pixels a character at 12 pixels, with 12-pixel CJK: the geometry of the
// readouts (a field of n characters is 6n pixels) rests on that. Debian package fonts-noto-cjk.
inline constexpr char kSkinFontFamily[] = "Noto Sans Mono CJK SC";

} // namespace orv
