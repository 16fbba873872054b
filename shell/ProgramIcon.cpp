// SPDX-License-Identifier: MIT
#include "shell/ProgramIcon.h"

#include <QPixmap>

// Compiled in: Qt reads XPM data and PNG images itself, while loading an icon file by its
// format would first try every image format plugin, which costs start-up time and memory.
#include "shell/icons/MainIcon.xpm"

QIcon ProgramIcon() {
    QIcon icon{QPixmap(MainIcon)};
    // Drawn from shell/icons/MainIcon.svg by scripts/draw-icons, compiled in as resources.
    for (const int size : {16, 24, 48, 64, 128, 256})
        icon.addPixmap(QPixmap(QStringLiteral(":/icons/MainIcon-%1.png").arg(size), "PNG"));
    return icon;
}
