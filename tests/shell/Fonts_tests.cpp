// SPDX-License-Identifier: MIT
// The window's font and whether every caption fits its control in it.

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPushButton>
#include <QStyleOptionButton>

#include "WindowFixture.h"
#include "shell/TColorBox.h"

namespace {

using Fonts = WindowTest;

TEST_F(Fonts, TheWindowAsksForMsSansSerifAtEightPoints) {
    const QFont font = form->font();
    EXPECT_EQ(font.family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(font.styleHint(), QFont::SansSerif);
    EXPECT_EQ(font.pointSize(), 8);
    // 8 points at 96 pixels per inch: characters 11 pixels high.
    EXPECT_EQ(QFontInfo(font).pixelSize(), 11);
}

TEST_F(Fonts, WithoutMsSansSerifTheDesktopsSansSerifStandsIn) {
    if (QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif")))
        GTEST_SKIP() << "MS Sans Serif is installed here";
    const QFontInfo shown(form->font());
    EXPECT_EQ(shown.family(), QFontInfo(QFont(QStringLiteral("sans-serif"))).family());
    EXPECT_EQ(shown.pointSize(), 8);
}

TEST_F(Fonts, EveryCaptionFitsItsControl) {
    for (QPushButton* button : {form->Button1, form->Button2, form->Button3}) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QFontMetrics metrics = button->fontMetrics();
        EXPECT_LE(metrics.horizontalAdvance(button->text()), room.width())
            << button->text().toStdString();
        EXPECT_LE(metrics.height(), room.height()) << button->text().toStdString();
    }
}

// Rows of the layout's item height, 16 pixels, which hold a line of text; the list as wide as
// its widest entry.
TEST_F(Fonts, TheOpenColourListShowsEveryEntryWholeInRowsSixteenPixelsHigh) {
    TColorBox* box = form->ColorBox1;
    box->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->view()->isVisible(); }));
    const QAbstractItemView* list = box->view();
    EXPECT_LE(list->sizeHintForColumn(0), list->viewport()->width());
    EXPECT_LE(box->fontMetrics().height(), 16);
    for (int row = 0; row < box->count(); ++row)
        EXPECT_EQ(list->visualRect(list->model()->index(row, 0)).height(), 16) << row;
    box->hidePopup();
}

}  // namespace
