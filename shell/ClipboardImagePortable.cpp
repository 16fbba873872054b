// SPDX-License-Identifier: MIT
// The clipboard on Linux: Qt offers the image in every form it can write (image/png, image/bmp
// and others), which is what X11 and Wayland programs ask for.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "shell/ClipboardImage.h"

void PutImageOnClipboard(const QImage& image) {
    QGuiApplication::clipboard()->setImage(image);
}
