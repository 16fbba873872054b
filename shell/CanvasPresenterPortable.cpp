// SPDX-License-Identifier: MIT
// Qt's painting serves: the platform's backing store is the only way to the screen.
#include "shell/CanvasPresenter.h"

std::unique_ptr<TCanvasPresenter> MakeCanvasPresenter(QWidget&) {
    return nullptr;
}
