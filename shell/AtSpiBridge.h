// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

class QAccessibleInterface;

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
// Choosing among an accessible interface's children: what the bus's Selection interface asks.
// An interface that also derives from this is served with Selection. From Qt 6.5 on, Qt's own
// QAccessibleSelectionInterface does this and the bridge serves it itself.
class TAccessibleSelection {
public:
    virtual ~TAccessibleSelection() = default;
    virtual int SelectedChild() const = 0;  // -1 for none
    // The index-th item chosen among, on the bus as the selected child: a child, or for a
    // combo box an entry of its list.
    virtual QAccessibleInterface* Item(int index) const = 0;
    virtual bool SelectChild(int index) = 0;
};
#endif

// Puts in front of Qt's AT-SPI bridge, once it is on the accessibility bus, an extension that
// answers what the bridge leaves out: the Image interface of pictures (QAccessible::Graphic with
// an image interface) and, before Qt 6.5, the Selection interface of TAccessibleSelection. The
// bridge's connection and paths are Qt's own private matter: where the bridge cannot be found or
// extended while the bus is there, a warning of the logging category "kraska.atspi" says so,
// once. Safe to call more than once.
void ExtendAtSpiBridge();

// Before the application is made: Qt's bridge then reaches the accessibility bus at start-up
// even while the desktop has accessibility off, so that the program can come on when the
// desktop turns it on later (the bridge itself reads the desktop's switch only once). Where
// the user has asked for it always on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON), it stays so.
void PrepareAtSpiBridge();

// Tells screen readers on the accessibility bus that `object` has opened (expanded) or closed,
// as the bridge itself does not: an AT-SPI state change of "expanded" and of "collapsed". Does
// nothing where there is no bus.
void AnnounceExpanded(QAccessibleInterface* object, bool expanded);

// Tells screen readers on the accessibility bus that `notification` (a QAccessible::Notification)
// has just shown, so that they say its name. Does nothing where there is no bus or while the
// desktop has accessibility off.
void AnnounceShown(QAccessibleInterface* notification);
