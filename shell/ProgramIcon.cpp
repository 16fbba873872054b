// SPDX-License-Identifier: MIT
#include "shell/ProgramIcon.h"

#include <QPixmap>

// Compiled in: Qt reads XPM data itself, while loading an icon file would first try every
// image format plugin, which costs start-up time and memory.
#include "shell/icons/MainIcon.xpm"

QIcon ProgramIcon() {
    return QIcon(QPixmap(MainIcon));
}
