/*
 * Sets the desktop file name from ORVANTA_APP_ID and builds the application icon from every PNG
 * embedded under :/icons.
 */
#include "DesktopIdentity.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>

namespace orv {

void ApplyDesktopIdentity() {
    QGuiApplication::setDesktopFileName(QStringLiteral(ORVANTA_APP_ID));
    // The icon's sizes are embedded as :/icons/<size>.png.
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons"));
    // Each size is added as its own file, so QIcon can choose the closest size for each use.
    for (const QString& name : sizes.entryList({QStringLiteral("*.png")}, QDir::Files)) icon.addFile(sizes.filePath(name));
    QGuiApplication::setWindowIcon(icon);
}

} // namespace orv
