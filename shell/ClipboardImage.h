// SPDX-License-Identifier: MIT
#pragma once

class QImage;

// Puts `image` on the system clipboard in the forms the platform's programs paste.
void PutImageOnClipboard(const QImage& image);
