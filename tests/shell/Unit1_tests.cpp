// SPDX-License-Identifier: MIT
#include "shell/Unit1.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <set>

#include "WindowFixture.h"
#include "brushes/RoundBrush.h"
#include "brushes/SprayBrush.h"
#include "painting/BrushKinds.h"
#include "painting/FormLayout.h"
#include "shell/TColorBox.h"
#include "shell/TTrackBar.h"

namespace {

using StartUp = WindowTest;

// The fixture builds and shows a new TForm1 for each test and stops its Timer1, so the tests start
// from the same untouched window. Here the fixed controls must match their rectangles exactly,
// while the two labels are checked separately because their size depends on the font.
TEST_F(StartUp, ControlsSitWhereTheLayoutPutsThem) {
    struct Placement {
        const QWidget* control;
        QRect geometry;
    } placements[] = {
        {form->Image2, {8, 152, 89, 81}},     {form->Image1, {224, 72, 689, 513}},
        {form->TrackBar1, {8, 104, 153, 45}}, {form->ColorBox1, {8, 8, 145, 22}},
        {form->Button1, {528, 8, 75, 25}},    {form->Button2, {160, 8, 177, 25}},
        {form->TrackBar2, {8, 280, 161, 45}}, {form->Button3, {344, 8, 177, 25}},
    };
    for (const Placement& p : placements) {
        // Controls of the same class print the same name, so it is the two rectangles in the
        // failure message that tell them apart.
        EXPECT_EQ(p.control->geometry(), p.geometry) << p.control->metaObject()->className();
    }
    // Labels keep their place and grow to fit their caption.
    for (const auto& [label, geometry] : {std::pair{form->Label1, QRect(8, 240, 70, 13)},
                                          std::pair{form->Label2, QRect(16, 80, 72, 13)}}) {
        EXPECT_EQ(label->pos(), geometry.topLeft());
        // The wider of the design width and the size hint is the lower bound, so Label1 may exceed
        // 70 pixels where its caption needs it. An upper bound would tie the test to one font.
        EXPECT_GE(label->width(), std::max(geometry.width(), label->sizeHint().width()));
        EXPECT_GE(label->height(), geometry.height());
    }
    EXPECT_EQ(form->Label1->text(), QStringLiteral("Размер точки"));
    EXPECT_EQ(form->Label2->text(), QStringLiteral("Прозрачность"));
    EXPECT_EQ(form->Button1->text(), QStringLiteral("Очистить"));
    EXPECT_EQ(form->Button2->text(), QStringLiteral("Создать точку"));
    EXPECT_EQ(form->Button3->text(), QStringLiteral("Создать метель"));
    EXPECT_TRUE(form->windowTitle().isEmpty());
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0xEA, 0xEA, 0xEA));
    // This is the outer frame, title bar and borders included. The screen has to reach 212 + 972 =
    // 1184 by 181 + 640 = 821 logical pixels for the frame to lie here in full.
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(212, 181));
    EXPECT_EQ(form->frameGeometry().size(), QSize(972, 640));
    EXPECT_TRUE(form->Image2->Transparent());
    EXPECT_FALSE(form->Image1->Transparent());
}

// What reads the window's controls from the list (the test support, the tests that walk every
// control) finds each one there under its name, and the window's members are those controls.
TEST_F(StartUp, EveryControlOfTheListIsTheWindowsMemberOfItsName) {
    const std::pair<const char*, const QWidget*> members[] = {
        {"TrackBar1", form->TrackBar1}, {"ColorBox1", form->ColorBox1},
        {"Button1", form->Button1},     {"Button2", form->Button2},
        {"Image2", form->Image2},       {"TrackBar2", form->TrackBar2},
        {"Button3", form->Button3},     {"Label1", form->Label1},
        {"Label2", form->Label2},       {"Image1", form->Image1},
    };
    for (const auto& [name, member] : members) {
        EXPECT_EQ(ControlNamed(*form, name), member) << name;
    }
    for (const TControl& row : FormControls::Controls) {
        const QWidget* control = ControlNamed(*form, row.Name);
        ASSERT_NE(control, nullptr) << row.Name;
        EXPECT_EQ(control->parentWidget(), form.get()) << row.Name;
    }
}

// The window offers its icon at every size a desktop asks for; 32 x 32 is the hand-made bitmap,
// and the larger sizes are drawn, not blown up from it: smooth edges in many shades, where a
// blown-up bitmap would have its 16 colours in blocks.
TEST_F(StartUp, TheIconComesAtEverySizeCrispFromSixteenToTwoHundredFiftySix) {
    const QIcon icon = form->windowIcon();
    QList<int> sizes;
    for (const QSize size : icon.availableSizes()) {
        EXPECT_EQ(size.width(), size.height());
        sizes << size.width();
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (QList<int>{16, 24, 32, 48, 64, 128, 256}));
    const QImage small =
        icon.pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage image =
            icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(size, size)) << size;
        std::set<QRgb> shades;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) shades.insert(image.pixel(x, y));
        if (size == 32) {
            EXPECT_LE(shades.size(), 16u);  // the bitmap's own colours
            continue;
        }
        EXPECT_GT(shades.size(), 16u) << size;
        if (size > 32) {
            EXPECT_NE(image,
                      small.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation))
                << size << " is the 32 x 32 bitmap blown up";
        }
    }
}

TEST_F(StartUp, SlidersRunFromZeroToTenWithTheirStartPositions) {
    for (const TTrackBar* slider : {form->TrackBar1, form->TrackBar2}) {
        EXPECT_EQ(slider->orientation(), Qt::Horizontal);
        EXPECT_EQ(slider->minimum(), 0);
        EXPECT_EQ(slider->maximum(), 10);
        EXPECT_EQ(slider->singleStep(), 1);
        // The channel click and Page Down tests depend on this step of 2: they expect 5 to become
        // 7, and 6 to become 4.
        EXPECT_EQ(slider->pageStep(), 2);
        EXPECT_EQ(slider->tickInterval(), 1);
        EXPECT_NE(slider->tickPosition(), QSlider::NoTicks);
    }
    EXPECT_EQ(form->TrackBar1->value(), 3);
    // The start-up brush is expected to be made with this same 5 as its size.
    EXPECT_EQ(form->TrackBar2->value(), 5);
}

TEST_F(StartUp, ColourListOffersItsFiftyEntriesWithBlueChosen) {
    // The standard colours, the extended colours, then the system colours by desktop index.
    const struct {
        const char* name;
        TColor value;
    } entries[] = {
        {"clBlack", 0x000000},
        {"clMaroon", 0x000080},
        {"clGreen", 0x008000},
        {"clOlive", 0x008080},
        {"clNavy", 0x800000},
        {"clPurple", 0x800080},
        {"clTeal", 0x808000},
        {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0},
        {"clRed", 0x0000FF},
        {"clLime", 0x00FF00},
        {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},
        {"clFuchsia", 0xFF00FF},
        {"clAqua", 0xFFFF00},
        {"clWhite", 0xFFFFFF},
        {"clMoneyGreen", 0xC0DCC0},
        {"clSkyBlue", 0xF0CAA6},
        {"clCream", 0xF0FBFF},
        {"clMedGray", 0xA4A0A0},
        {"clActiveBorder", 0xFF00000A},
        {"clActiveCaption", 0xFF000002},
        {"clAppWorkSpace", 0xFF00000C},
        {"clBackground", 0xFF000001},
        {"clBtnFace", 0xFF00000F},
        {"clBtnHighlight", 0xFF000014},
        {"clBtnShadow", 0xFF000010},
        {"clBtnText", 0xFF000012},
        {"clCaptionText", 0xFF000009},
        {"clGradientActiveCaption", 0xFF00001B},
        {"clGradientInactiveCaption", 0xFF00001C},
        {"clGrayText", 0xFF000011},
        {"clHighlight", 0xFF00000D},
        {"clHighlightText", 0xFF00000E},
        {"clHotLight", 0xFF00001A},
        {"clInactiveBorder", 0xFF00000B},
        {"clInactiveCaption", 0xFF000003},
        {"clInactiveCaptionText", 0xFF000013},
        {"clInfoBk", 0xFF000018},
        {"clInfoText", 0xFF000017},
        {"clMenu", 0xFF000004},
        {"clMenuBar", 0xFF00001E},
        {"clMenuHighlight", 0xFF00001D},
        {"clMenuText", 0xFF000007},
        {"clScrollBar", 0xFF000000},
        {"cl3DDkShadow", 0xFF000015},
        {"cl3DLight", 0xFF000016},
        {"clWindow", 0xFF000005},
        {"clWindowFrame", 0xFF000006},
        {"clWindowText", 0xFF000008},
    };
    TColorBox* box = form->ColorBox1;
    EXPECT_EQ(box->Selected(), clBlue);
    EXPECT_EQ(box->currentText(), "clBlue");
    ASSERT_EQ(box->count(), int(std::size(entries)));
    for (int i = 0; i < box->count(); ++i) {
        const auto& [name, value] = entries[i];
        EXPECT_EQ(box->itemText(i), name) << "entry " << i;
        EXPECT_EQ(box->ValueAt(i), value) << name;
        EXPECT_FALSE(box->itemIcon(i).isNull()) << name;
        // Choosing the entry makes its value the paint colour.
        box->setCurrentIndex(i);
        EXPECT_EQ(form->Session->PaintColor(), value) << name;
    }
}

TEST_F(StartUp, CanvasIsWhiteAndTheBrushIsTheBlueSizeFiveDisc) {
    ASSERT_TRUE(form->Image1->HasCanvas());
    EXPECT_EQ(form->Image1->Canvas().Width(), 689);
    EXPECT_EQ(form->Image1->Canvas().Height(), 513);
    EXPECT_TRUE(AllWhite(form->Image1->Canvas()));
    EXPECT_EQ(form->Session->PaintColor(), clBlue);
    TRaster preview(FormLayout::PreviewWidth, FormLayout::PreviewHeight);
    EXPECT_EQ(form->Session->Brush(), MakeRoundBrush(preview, clBlue, 5));
    EXPECT_TRUE(SamePixels(form->Image2->Canvas(), preview));
    EXPECT_FALSE(form->Session->Stroke().Drawing);
}

TEST_F(StartUp, TabWalksTheControlsInTabOrderFromTheOpacitySlider) {
    EXPECT_EQ(QApplication::focusWidget(), form->TrackBar1);
    // The layout's order, then the canvas, which names the keys to screen readers.
    const QWidget* order[] = {form->ColorBox1, form->Button1, form->Button2,  form->TrackBar2,
                              form->Button3,   form->Image1,  form->TrackBar1};
    // Seven presses go full circle: the focus starts on TrackBar1 and the last expected stop is
    // TrackBar1 again, so an extra or missing stop shows up as well.
    for (const QWidget* next : order) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->metaObject()->className();
    }
}

// The clear comes about half a second after the window is built: not yet at 0.35 s, done by
// 0.8 s. Both moments are timers of their own, started before and after the window's build:
// the event loop fires due timers in the order of their deadlines, so however late a busy
// machine runs them, each sees the canvas as it is at its moment relative to the clear.
TEST_F(StartUp, TimerClearsWhatWasPaintedOnceAboutHalfASecondAfterTheBuild) {
    // The fixture has already stopped the timer of its own window, so a second window is built
    // here with its timer left running.
    form.reset();
    // Left empty until the timer fires, so that a check that never ran is not mistaken for one
    // that ran and found false.
    std::optional<bool> paintedAt350, clearedAt800;
    QTimer at350, at800;
    for (QTimer* timer : {&at350, &at800}) {
        timer->setSingleShot(true);
        // Qt's default coarse timers may be off by about 5 percent; precise ones keep the
        // deadlines in their intended order.
        timer->setTimerType(Qt::PreciseTimer);
    }
    // The lambdas capture the form pointer by reference and run only from the event loop, which is
    // entered after the new window has been assigned.
    QObject::connect(&at350, &QTimer::timeout,
                     [&] { paintedAt350 = !AllWhite(form->Image1->Canvas()); });
    QObject::connect(&at800, &QTimer::timeout, [&] {
        clearedAt800 = AllWhite(form->Image1->Canvas()) && !form->Timer1->isActive();
    });
    at350.start(350);
    form = std::make_unique<TForm1>();
    // Counting from after the build puts this deadline behind the clear, however long the
    // constructor took.
    at800.start(800);
    // A stroke at once, through the handlers: the window need not be on the screen for it.
    form->Image1MouseDown(Qt::LeftButton, {}, 100, 100);
    form->Image1MouseMove(Qt::LeftButton, {}, 160, 130);
    form->Image1MouseUp(Qt::LeftButton, {}, 160, 130);
    // Without visible paint the later all-white check would pass even if the timer never cleared
    // anything.
    ASSERT_FALSE(AllWhite(form->Image1->Canvas()));
    // The wait runs the event loop and ends as soon as the second check has fired; the ten seconds
    // are only a limit for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clearedAt800.has_value(); }, 10000));
    // An empty optional is unequal to true, so a timer that never fired fails here too.
    EXPECT_EQ(paintedAt350, true) << "cleared before 0.35 s";
    EXPECT_EQ(clearedAt800, true) << "not cleared by 0.8 s";

    // It clears once only: what is painted afterwards stays.
    form->Image1->Canvas().SetPixel(5, 5, clBlack);
    // Longer than the half second of the first clear, so a repeating timer would have wiped the
    // pixel by now.
    QTest::qWait(700);
    EXPECT_EQ(form->Image1->Canvas().GetPixel(5, 5), clBlack);
}

using Controls = WindowTest;

// Fills a style option from the slider's public properties and asks its style where the channel is
// drawn. The result is in the slider's own coordinates, so callers map it with At before clicking.
QRect GrooveOf(const TTrackBar* slider) {
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    option.subControls = QStyle::SC_All;
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove,
                                           slider);
}

TEST_F(Controls, ClearWhitensOnlyTheCanvas) {
    form->Image1->Canvas().SetPixel(100, 100, clBlack);
    form->Image1->Canvas().SetPixel(FormLayout::CanvasWidth - 1, FormLayout::CanvasHeight - 1,
                                    0x123456);
    const TRaster preview = form->Image2->Canvas();
    const TBrushPoints brush = form->Session->Brush();
    form->ColorBox1->SetSelected(0x00FF00);
    Click(form->Button1);
    EXPECT_TRUE(AllWhite(form->Image1->Canvas()));
    EXPECT_TRUE(SamePixels(form->Image2->Canvas(), preview));
    EXPECT_EQ(form->Session->Brush(), brush);
    EXPECT_EQ(form->Session->PaintColor(), TColor(0x00FF00));
}

TEST_F(Controls, ChoosingAColourChangesOnlyThePaintColour) {
    const TRaster preview = form->Image2->Canvas();
    const TBrushPoints brush = form->Session->Brush();
    form->ColorBox1->setFocus();
    Key(Qt::Key_Down);  // steps through the list without opening it
    EXPECT_EQ(form->Session->PaintColor(), TColor(0xFF00FF));  // clFuchsia follows clBlue
    Key(Qt::Key_Down);
    EXPECT_EQ(form->Session->PaintColor(), TColor(0xFFFF00));
    EXPECT_TRUE(SamePixels(form->Image2->Canvas(), preview));
    EXPECT_EQ(form->Session->Brush(), brush);
}

TEST_F(Controls, MakeDotRebuildsTheBrushFromTheChosenColour) {
    form->ColorBox1->SetSelected(0x0000FF);
    Click(form->Button2);
    TRaster preview(FormLayout::PreviewWidth, FormLayout::PreviewHeight);
    MakeRoundBrush(preview, clBlue, 5);  // the start-up brush sets the frame colour
    EXPECT_EQ(form->Session->Brush(), MakeRoundBrush(preview, 0x0000FF, 5));
    EXPECT_EQ(form->Session->PaintColor(), TColor(0x0000FF));
    EXPECT_TRUE(SamePixels(form->Image2->Canvas(), preview));
}

// Every key press on the size slider changes the position and then ends the key press: the
// brush is made twice, so the frame takes the disc's colour as well.
TEST_F(Controls, SizeSliderRebuildsTheBrushOnEveryChangeAndOnItsEnd) {
    QSignalSpy changes(form->TrackBar2, &TTrackBar::Change);
    form->TrackBar2->setFocus();
    Key(Qt::Key_Right);
    EXPECT_EQ(form->TrackBar2->value(), 6);
    EXPECT_EQ(changes.count(), 2);
    TRaster preview(FormLayout::PreviewWidth, FormLayout::PreviewHeight);
    MakeRoundBrush(preview, clBlue, 5);
    MakeRoundBrush(preview, clBlue, 6);
    EXPECT_EQ(form->Session->Brush(), MakeRoundBrush(preview, clBlue, 6));
    EXPECT_TRUE(SamePixels(form->Image2->Canvas(), preview));
    EXPECT_EQ(form->Image2->Canvas().GetPixel(0, 80), clBlue);

    Key(Qt::Key_PageDown);
    EXPECT_EQ(form->TrackBar2->value(), 4);
    Key(Qt::Key_End);
    EXPECT_EQ(form->TrackBar2->value(), 10);
    Key(Qt::Key_End);  // no change of position, but the end of the key press still rebuilds
    EXPECT_EQ(changes.count(), 7);
}

TEST_F(Controls, AClickInTheSliderChannelStepsByTwo) {
    QSignalSpy changes(form->TrackBar2, &TTrackBar::Change);
    const QRect groove = GrooveOf(form->TrackBar2);
    QTest::mouseClick(window(), Qt::LeftButton, {},
                      At(form->TrackBar2, {groove.right() - 2, groove.center().y()}));
    EXPECT_EQ(form->TrackBar2->value(), 7);
    EXPECT_EQ(changes.count(), 2);  // the page step, then the release
    QTest::mouseClick(window(), Qt::LeftButton, {},
                      At(form->TrackBar2, {groove.left() + 2, groove.center().y()}));
    EXPECT_EQ(form->TrackBar2->value(), 5);
}

TEST_F(Controls, SnowstormMakesTheSprayBrushAndTheNextClickANewOne) {
    form->ColorBox1->SetSelected(0x00FF00);
    TRaster preview(FormLayout::PreviewWidth, FormLayout::PreviewHeight);
    MakeRoundBrush(preview, clBlue, 5);
    TRandom random;
    Click(form->Button3);
    EXPECT_EQ(form->Session->PaintColor(), TColor(0x00FF00));
    EXPECT_EQ(form->Session->Brush(), MakeSprayBrush(preview, 0x00FF00, random));
    EXPECT_TRUE(SamePixels(form->Image2->Canvas(), preview));
    Click(form->Button3);
    EXPECT_EQ(form->Session->Brush(), MakeSprayBrush(preview, 0x00FF00, random));

    // The size slider brings the round brush back.
    form->TrackBar2->setValue(4);
    EXPECT_EQ(form->Session->Brush(), MakeRoundBrush(preview, 0x00FF00, 4));
}

// Whatever kinds of brush the window has, each one's button makes a brush in the chosen colour
// and shows it in the preview; what each kind looks like the tests above and the brushes' own
// tests check.
TEST_F(Controls, EveryBrushKindsButtonMakesABrushInTheChosenColour) {
    const TColor chosen[] = {0x00FF00, 0x0000FF, 0xFF00FF};
    int next = 0;
    for (const TBrushKindRow& kind : BrushKinds) {
        SCOPED_TRACE(kind.Name);
        auto* button = qobject_cast<QPushButton*>(ControlNamed(*form, kind.Button.Name));
        ASSERT_NE(button, nullptr);
        const TColor colour = chosen[next++ % std::size(chosen)];
        form->ColorBox1->SetSelected(colour);
        const TRaster before = form->Image2->Canvas();
        Click(button);
        EXPECT_EQ(form->Session->PaintColor(), colour);
        EXPECT_FALSE(form->Session->Brush().empty());
        EXPECT_FALSE(SamePixels(form->Image2->Canvas(), before));
    }
}

TEST_F(Controls, SprayStrokesLeaveSpecksInThePaintColour) {
    // At the top opacity of 10 a speck covers the white completely, which is why the loop accepts
    // just two colours.
    form->TrackBar1->setValue(10);
    form->ColorBox1->SetSelected(0x0000FF);
    Click(form->Button3);
    QTest::mousePress(window(), Qt::LeftButton, {}, At(form->Image1, {100, 100}));
    QTest::mouseMove(window(), At(form->Image1, {130, 100}));
    // The button is released before any assertion can end the test, because these direct calls
    // bypass the fixture's record of held buttons.
    QTest::mouseRelease(window(), Qt::LeftButton, {}, At(form->Image1, {130, 100}));
    int red = 0, white = 0;
    // The area holds 97 x 80 = 7760 pixels, so both limits of 1000 leave ample room for a random
    // pattern while ruling out a solid or nearly empty stroke.
    for (int y = 100; y < 180; ++y) {
        for (int x = 103; x < 200; ++x) {
            const TColor c = form->Image1->Canvas().GetPixel(x, y);
            ASSERT_TRUE(c == clWhite || c == TColor(0x0000FF)) << x << "," << y;
            ++(c == clWhite ? white : red);
        }
    }
    EXPECT_GT(red, 1000);
    EXPECT_GT(white, 1000);
}

}  // namespace
