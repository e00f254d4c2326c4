#pragma once

#include <QString>
#include <QStringList>

namespace orv {

// Renders every control form in each of its states to OUTDIR/<name>.png, every skin picture to
// OUTDIR/skin-pictures.png, and a captioned contact sheet of them all to OUTDIR/index.png.
// Needs a QApplication. Returns the files written; throws std::runtime_error when a file cannot be
// written.
QStringList RenderControlGallery(const QString& outDir);

} // namespace orv
