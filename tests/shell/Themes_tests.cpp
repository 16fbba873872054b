// SPDX-License-Identifier: MIT
// Every text of the window reads under whatever colours the desktop gives: a light, a dark and a
// high-contrast palette, each measured on the window's own picture of itself.

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <cstdio>

#include "WindowFixture.h"
#include "painting/FormLayout.h"
#include "shell/TColorBox.h"
#include "shell/TImage.h"
#include "shell/TTrackBar.h"
#include "support/Contrast.h"

namespace {

struct TTheme {
    const char* Name;
    // Window, window text, base, text, button, button text, highlight, highlighted text.
    QRgb Colours[8];
};

const TTheme Palettes[] = {
    {"Light", {0xEFEFEF, 0x000000, 0xFFFFFF, 0x000000, 0xEFEFEF, 0x000000, 0x308CC6, 0xFFFFFF}},
    {"Dark", {0x353535, 0xFFFFFF, 0x2A2A2A, 0xFFFFFF, 0x353535, 0xFFFFFF, 0x2A82DA, 0x000000}},
    {"HighContrast",
     {0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000, 0xFFFF00, 0x1AEBFF, 0x000000}},
};

void PrintTo(const TTheme& theme, std::ostream* out) {
    *out << theme.Name;
}

QPalette PaletteOf(const TTheme& theme) {
    const QColor window(theme.Colours[0]), windowText(theme.Colours[1]), base(theme.Colours[2]),
        text(theme.Colours[3]), button(theme.Colours[4]), buttonText(theme.Colours[5]);
    QPalette palette(windowText, button, button.lighter(130), button.darker(130),
                     button.darker(110), text, QColor(Qt::white), base, window);
    palette.setColor(QPalette::ButtonText, buttonText);
    palette.setColor(QPalette::Highlight, QColor(theme.Colours[6]));
    palette.setColor(QPalette::HighlightedText, QColor(theme.Colours[7]));
    return palette;
}

class Themes : public WindowTest, public testing::WithParamInterface<TTheme> {
protected:
    void SetUp() override {
        saved = QApplication::palette();
        QApplication::setPalette(PaletteOf(GetParam()));
        WindowTest::SetUp();
        QTest::qWait(50);
        shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The picture is in device pixels; the boxes below are in the window's own.
        ratio = shot.devicePixelRatio();
    }
    void TearDown() override {
        WindowTest::TearDown();
        QApplication::setPalette(saved);
    }

    TTextContrast Measure(QRect box) const {
        const QRect inShot(box.topLeft() * ratio, box.size() * ratio);
        return MeasureText(inShot.x(), inShot.y(), inShot.width(), inShot.height(),
                           [&](int x, int y) { return shot.pixel(x, y) & 0xFFFFFF; });
    }
    // Where a control draws its text, in the window's coordinates.
    QRect TextOf(QPushButton* button) const {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect inside =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return inside.translated(button->pos()).adjusted(1, 1, -1, -1);
    }
    QRect TextOf(QComboBox* box) const {
        QStyleOptionComboBox option;
        option.initFrom(box);
        QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                   QStyle::SC_ComboBoxEditField, box);
        // The swatch comes first, then the entry's name.
        field.setLeft(field.left() + box->iconSize().width() + 4);
        return field.translated(box->pos()).adjusted(0, 1, 0, -1);
    }

    QPalette saved;
    QImage shot;
    qreal ratio = 1;
};

TEST_P(Themes, EveryTextReadsAgainstWhatIsBehindIt) {
    // Every control that shows words of its own: the labels, the buttons and the colour list.
    for (const TControl& row : FormControls::Controls) {
        QWidget* control = ControlNamed(*form, row.Name);
        QRect box;
        switch (row.Type) {
            case TControlType::Label:
                box = control->geometry();
                break;
            case TControlType::Button:
                box = TextOf(static_cast<QPushButton*>(control));
                break;
            case TControlType::ColorBox:
                box = TextOf(static_cast<QComboBox*>(control));
                break;
            case TControlType::Image:
            case TControlType::TrackBar:
                continue;
        }
        const char* what = row.Name;
        const TTextContrast text = Measure(box);
        std::printf("%s %s: ink #%06X on #%06X, %.2f : 1\n", GetParam().Name, what, text.Ink,
                    text.Background, text.Ratio);
        EXPECT_GE(text.Ratio, 4.5) << what;
        // Glyphs, not a stray pixel: a caption's stems and bars.
        EXPECT_GE(text.Readable, 20) << what;
    }
}

// The open colour list, drawn in the theme's own colours: each entry's name after its swatch.
// (The chosen entry is drawn in the theme's highlight colours, whose contrast is the theme's own:
// Qt's default pair, white on #308CC6, has 3.7 : 1.)
TEST_P(Themes, TheOpenColourListsEntriesRead) {
    TColorBox* box = form->ColorBox1;
    box->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->view()->isVisible(); }));
    QAbstractItemView* list = box->view();
    const QImage rows = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = rows.devicePixelRatio();
    int measured = 0;
    for (int row = 0; row < box->count(); ++row) {
        QRect name = list->visualRect(list->model()->index(row, 0));
        if (row == box->currentIndex() || !list->viewport()->rect().contains(name)) continue;
        name.setLeft(name.left() + box->iconSize().width() + 6);
        const QRect inImage(name.topLeft() * scale, name.size() * scale);
        const TTextContrast text =
            MeasureText(inImage.x(), inImage.y(), inImage.width(), inImage.height(),
                        [&](int x, int y) { return rows.pixel(x, y) & 0xFFFFFF; });
        EXPECT_GE(text.Ratio, 4.5) << "row " << row;
        EXPECT_GE(text.Readable, 20) << "row " << row;
        ++measured;
    }
    EXPECT_GE(measured, 5);  // the rows in sight
    box->hidePopup();
}

// The chosen entry's row, in the highlight's colours, reads as the other rows do, whatever pair
// the theme gives (Qt's default, white on #308CC6, has 3.7 : 1).
TEST_P(Themes, TheOpenColourListsChosenRowReads) {
    TColorBox* box = form->ColorBox1;
    box->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->view()->isVisible(); }));
    QAbstractItemView* list = box->view();
    QTest::qWait(50);
    const QImage rows = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = rows.devicePixelRatio();
    QRect name = list->visualRect(list->model()->index(box->currentIndex(), 0));
    ASSERT_TRUE(list->viewport()->rect().contains(name));
    name.setLeft(name.left() + box->iconSize().width() + 6);
    const QRect inImage(name.topLeft() * scale, name.size() * scale);
    const TTextContrast text =
        MeasureText(inImage.x(), inImage.y(), inImage.width(), inImage.height(),
                    [&](int x, int y) { return rows.pixel(x, y) & 0xFFFFFF; });
    std::printf("%s chosen row: ink #%06X on #%06X, %.2f : 1\n", GetParam().Name, text.Ink,
                text.Background, text.Ratio);
    EXPECT_GE(text.Ratio, 4.5);
    EXPECT_GE(text.Readable, 20);
    box->hidePopup();
}

// Each control with the focus stands in a frame outside it, on the window's fixed background,
// that differs from what is around it at 3 : 1 at least (what a control's edge needs); the frame
// goes with the focus, and the controls keep the layout's places.
TEST_P(Themes, EveryControlsFocusStandsOutFromWhatIsAroundIt) {
    using namespace FormLayout;
    const struct {
        const char* what;
        QWidget* control;
        TBox place;
    } controls[] = {
        {"TrackBar1", form->TrackBar1, TrackBar1}, {"ColorBox1", form->ColorBox1, ColorBox1},
        {"Button1", form->Button1, Button1},       {"Button2", form->Button2, Button2},
        {"TrackBar2", form->TrackBar2, TrackBar2}, {"Button3", form->Button3, Button3},
        {"Image1", form->Image1, Image1},
    };
    // The window's pixel at a point of its own (the middle of that pixel, in device pixels).
    auto at = [](const QImage& image, QPoint p) {
        const qreal r = image.devicePixelRatio();
        return image.pixel(int((p.x() + 0.5) * r), int((p.y() + 0.5) * r)) & 0xFFFFFF;
    };
    for (const auto& [what, control, place] : controls) {
        EXPECT_EQ(control->geometry(), QRect(place.Left, place.Top, place.Width, place.Height))
            << what;
        // Each side's middle: its frame's two lines, the gap inside them and the room outside.
        const QRect box = control->geometry();
        const QPoint centre = box.center();
        const struct {
            QPoint line1, line2, gap, outside;
        } sides[] = {
            {{centre.x(), box.top() - 3},
             {centre.x(), box.top() - 2},
             {centre.x(), box.top() - 1},
             {centre.x(), box.top() - 4}},
            {{centre.x(), box.bottom() + 3},
             {centre.x(), box.bottom() + 2},
             {centre.x(), box.bottom() + 1},
             {centre.x(), box.bottom() + 4}},
            {{box.left() - 3, centre.y()},
             {box.left() - 2, centre.y()},
             {box.left() - 1, centre.y()},
             {box.left() - 4, centre.y()}},
            {{box.right() + 3, centre.y()},
             {box.right() + 2, centre.y()},
             {box.right() + 1, centre.y()},
             {box.right() + 4, centre.y()}},
        };
        control->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([focusing = control] { return focusing->hasFocus(); })) << what;
        QTest::qWait(20);
        const QImage focused = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        form->Button1 == control ? form->Button2->setFocus() : form->Button1->setFocus();
        QTest::qWait(20);
        const QImage unfocused = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (const auto& [line1, line2, gap, outside] : sides) {
            for (const QPoint line : {line1, line2}) {
                const std::uint32_t mark = at(focused, line);
                EXPECT_GE(ContrastRatio(mark, at(focused, gap)), 3.0)
                    << what << " at " << line.x() << ", " << line.y();
                EXPECT_GE(ContrastRatio(mark, at(focused, outside)), 3.0)
                    << what << " at " << line.x() << ", " << line.y();
                // Without the focus, the window's background.
                EXPECT_EQ(at(unfocused, line), 0xEAEAEAu) << what;
            }
        }
    }
}

// Each swatch stands in a one-pixel frame of the list's text colour (the highlighted entry's, of
// the highlighted text's), so that black shows on a dark list and white on a light one.
TEST_P(Themes, EverySwatchHasAFrameOfTheListsTextColour) {
    TColorBox* box = form->ColorBox1;
    box->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->view()->isVisible(); }));
    QAbstractItemView* list = box->view();
    const QPalette& palette = list->palette();
    const QRgb text = palette.color(QPalette::Text).rgb(),
               highlighted = palette.color(QPalette::HighlightedText).rgb();
    for (int row = 0; row < box->count(); ++row) {
        const QIcon swatch = box->itemIcon(row);
        for (const auto& [mode, frame] :
             {std::pair{QIcon::Normal, text}, std::pair{QIcon::Selected, highlighted}}) {
            const QImage image = swatch.pixmap(QSize(16, 16), 1.0, mode).toImage();
            // The frame's corners and the middle of each side (the swatch is 14 x 12 at 1, 2).
            for (const QPoint p : {QPoint(1, 2), QPoint(14, 2), QPoint(1, 13), QPoint(14, 13),
                                   QPoint(7, 2), QPoint(7, 13), QPoint(1, 7), QPoint(14, 7)})
                ASSERT_EQ(image.pixel(p) & 0xFFFFFF, frame & 0xFFFFFF)
                    << box->itemText(row).toStdString() << " at " << p.x() << ", " << p.y();
        }
    }
    // On the screen: the black entry's swatch shows its frame against the list's background, with
    // the contrast a control's edge needs (3 : 1), also where scaling blends it.
    const std::uint32_t base = palette.color(QPalette::Base).rgb() & 0xFFFFFF;
    const int black = box->findText(QStringLiteral("clBlack"));
    box->setCurrentIndex(box->findText(QStringLiteral("clWhite")));
    list->scrollTo(list->model()->index(black, 0));
    const QImage rows = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = rows.devicePixelRatio();
    const QRect entry = list->visualRect(list->model()->index(black, 0));
    const QRect swatchArea(entry.left(), entry.top(), box->iconSize().width() + 6, entry.height());
    long framePixels = 0;
    for (int y = int(swatchArea.top() * scale); y < int((swatchArea.bottom() + 1) * scale); ++y)
        for (int x = int(swatchArea.left() * scale); x < int((swatchArea.right() + 1) * scale); ++x)
            framePixels += ContrastRatio(rows.pixel(x, y) & 0xFFFFFF, base) >= 3.0;
    EXPECT_GE(framePixels, 20) << "the black swatch shows no frame";
    box->hidePopup();
}

// The layout's background stays, and so do the canvas and the preview, which the painting rules
// make: each pixel as its raster holds it, but for the preview's key colour (that of its
// bottom-left pixel), where the background shows through.
TEST_P(Themes, TheBackgroundCanvasAndPreviewKeepTheirColours) {
    const auto at = [&](QPoint p) { return shot.pixel(p * ratio) & 0xFFFFFF; };
    EXPECT_EQ(at({200, 400}), 0xEAEAEAu);
    for (TImage* image : {form->Image1, form->Image2}) {
        const TRaster& raster = image->Canvas();
        const TColor key = raster.GetPixel(0, raster.Height() - 1);
        long differing = 0;
        for (int y = 0; y < raster.Height(); ++y) {
            for (int x = 0; x < raster.Width(); ++x) {
                const TColor pixel = raster.GetPixel(x, y);
                const std::uint32_t wanted =
                    image == form->Image2 && pixel == key
                        ? 0xEAEAEA
                        : std::uint32_t(RedOf(pixel)) << 16 | GreenOf(pixel) << 8 | BlueOf(pixel);
                differing += at(image->pos() + QPoint(x, y)) != wanted;
            }
        }
        EXPECT_EQ(differing, 0) << image->accessibleName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Desktop, Themes, testing::ValuesIn(Palettes),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
