// SPDX-License-Identifier: MIT
#pragma once

#include <QComboBox>

#include "painting/ColorList.h"

// The colour list: the 16 standard colours, the 4 extended colours and the 30 system colours,
// each labelled with its identifier and shown with a swatch of the colour it paints. Stepping
// through it with the arrow, page, Home and End keys chooses each entry on the way, whether the
// list is open or closed.
class TColorBox : public QComboBox {
    Q_OBJECT

public:
    explicit TColorBox(QWidget* parent = nullptr);

    // The value of the chosen entry (system colours as 0xFF000000 + their index).
    TColor Selected() const;
    // Chooses the entry with this value; a value not in the list leaves the choice alone.
    void SetSelected(TColor value);
    TColor ValueAt(int index) const;
    // The entry's colour in words, for assistive technology.
    QString DescriptionAt(int index) const;

    // The list drops down as wide as its widest entry, its chosen entry's row in colours that
    // read (the desktop's highlight, made to reach 4.5 : 1 where it falls short), and says so to
    // assistive technology as it opens and closes.
    void showPopup() override;
    void hidePopup() override;

signals:
    // The list has opened (true) or closed.
    void ListShown(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
