// SPDX-License-Identifier: MIT
// The program's display connection but for Qt's own choice of how pixels travel: its backing
// store hands them to the X server through MIT-SHM.
#include <QByteArray>
#include <QtGlobal>

#include "shell/DisplayConnection.h"

void PrepareDisplayConnection() {
    qputenv("QT_XCB_NO_XI2", QByteArrayLiteral("1"));
}
