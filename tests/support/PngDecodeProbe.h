#pragma once

namespace orv::test {

// How many PNG pictures this process has started to decode since it began, whoever asked: the
// probe stands in for libpng's read set-up, which every PNG decode passes through (QImage,
// QPixmap, QImageReader, QIcon alike), counts the call and passes it on.
// A target that links PngDecodeProbe.cpp must export its symbols (ENABLE_EXPORTS), so that the
// probe takes the place of libpng's own function for Qt's image reader.
int PngDecodes();

} // namespace orv::test
