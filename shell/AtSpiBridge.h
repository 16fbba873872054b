// SPDX-License-Identifier: MIT
#pragma once

// Choosing among an accessible interface's children: what the bus's Selection interface asks.
// An interface that also derives from this is served with Selection.
class TAccessibleSelection {
public:
    virtual ~TAccessibleSelection() = default;
    virtual int SelectedChild() const = 0;  // -1 for none
    virtual bool SelectChild(int index) = 0;
};

// Puts in front of Qt's AT-SPI bridge, once it is on the accessibility bus, an extension that
// answers what the bridge leaves out: the Image interface of pictures (QAccessible::Graphic with
// an image interface) and the Selection interface of TAccessibleSelection. Safe to call more than
// once.
void ExtendAtSpiBridge();
