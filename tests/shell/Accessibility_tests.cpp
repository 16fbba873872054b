// SPDX-License-Identifier: MIT
// What assistive technology (screen readers, AT-SPI tools) reads from the window.

#include <QAbstractItemView>
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QSet>

#include "WindowFixture.h"
#include "canvas/SystemColors.h"
#include "shell/TColorBox.h"
#include "shell/TTrackBar.h"

namespace {

using Accessibility = WindowTest;

// Converts to UTF-8 so the result compares directly with the Cyrillic literals in the tables. A
// widget with no interface yields a marker text instead of a null dereference, so a comparison
// with an expected name fails with a readable message.
std::string Read(QWidget* widget, QAccessible::Text text) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(text).toStdString() : "<no accessible interface>";
}

// The table is checked in both directions: the controls the user works with need a name and a
// description, while the two captions and the window itself must have a name and an empty
// description.
TEST_F(Accessibility, EveryControlHasANameAndTheWorkingOnesADescription) {
    const struct {
        QWidget* control;
        std::string name;
        // Says only whether some description must be present; its wording is not compared in this
        // test.
        bool described;
    } expected[] = {
        {form->Image1, "Холст", true},           {form->Image2, "Образец кисти", true},
        {form->TrackBar1, "Прозрачность", true}, {form->TrackBar2, "Размер точки", true},
        {form->ColorBox1, "Цвет", true},         {form->Button1, "Очистить", true},
        {form->Button2, "Создать точку", true},  {form->Button3, "Создать метель", true},
        {form->Label1, "Размер точки", false},   {form->Label2, "Прозрачность", false},
        {form.get(), "Краска", false},
    };
    for (const auto& [control, name, described] : expected) {
        EXPECT_EQ(Read(control, QAccessible::Name), name);
        // Comparing emptiness with !described also fails when a caption or the window gains a
        // description, not just when a working control loses one.
        EXPECT_EQ(Read(control, QAccessible::Description).empty(), !described) << name;
    }
    // Whatever control the window gains later must be named as well.
    for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(Read(child, QAccessible::Name).empty()) << child->metaObject()->className();
}

// The numbers cross over: TrackBar1 belongs to Label2 and TrackBar2 to Label1, in line with the
// names the controls carry in the table above.
TEST_F(Accessibility, EachSliderIsLabelledByTheCaptionBesideIt) {
    for (const auto& [slider, label] :
         {std::pair{form->TrackBar1, form->Label2}, std::pair{form->TrackBar2, form->Label1}}) {
        // Each relation pairs an interface with the relation it has to the slider. Filtering by
        // Label leaves only the objects that label the slider, so the first member of the pair is
        // the caption's interface.
        const auto relations =
            QAccessible::queryAccessibleInterface(slider)->relations(QAccessible::Label);
        // Has to be an ASSERT, since front() below is undefined on an empty list. Exactly one also
        // rules out a slider being tied to both captions.
        ASSERT_EQ(relations.size(), 1);
        EXPECT_EQ(relations.front().first->object(), label);
    }
}

// The list keeps its own name; its value is the chosen entry, as the closed list shows it.
TEST_F(Accessibility, TheColourListReportsEachEntryAsItIsChosen) {
    form->ColorBox1->setFocus();
    EXPECT_EQ(Read(form->ColorBox1, QAccessible::Value), "clBlue");
    // clBlue is row 12 of the list, so one step down reaches row 13, clFuchsia. The name read
    // afterwards must still be the box's own, not the entry's.
    Key(Qt::Key_Down);
    EXPECT_EQ(Read(form->ColorBox1, QAccessible::Name), "Цвет");
    EXPECT_EQ(Read(form->ColorBox1, QAccessible::Value), "clFuchsia");
}

// Takes any QObject, so the window and its controls can both be passed. Qt keeps ownership of the
// returned interface and callers must not delete it. Unlike Read, a null result is handed on
// unchanged.
QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Here the description is compared word for word, through the image interface rather than the
// general text call.
TEST_F(Accessibility, TheWindowIsAFrameAndCanvasAndPreviewArePicturesWithTheirPlaceAndSize) {
    EXPECT_EQ(Accessible(form.get())->role(), QAccessible::Window);
    const struct {
        TImage* image;
        QSize size;
        const char* description;
    } images[] = {
        {form->Image1,
         {689, 513},
         "Рисуйте, ведя указатель с нажатой кнопкой мыши. Ctrl+Z — отменить, Ctrl+Shift+Z или "
         "Ctrl+Y — вернуть, Ctrl+C — копировать рисунок"},
        {form->Image2, {89, 81}, "Форма и цвет кисти, которой рисуете"},
    };
    for (const auto& [image, size, description] : images) {
        QAccessibleInterface* accessible = Accessible(image);
        EXPECT_EQ(accessible->role(), QAccessible::Graphic);
        // Null for an object that does not offer itself as an image, hence the ASSERT before the
        // calls on it.
        QAccessibleImageInterface* picture = accessible->imageInterface();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->imageDescription().toStdString(), description);
        EXPECT_EQ(picture->imageSize(), size);
        // pos() is relative to the image's parent, so mapping it through the form is correct only
        // while the images sit directly in the form.
        EXPECT_EQ(picture->imagePosition(), form->mapToGlobal(image->pos()));
        // Both the general rectangle and the image position are in screen coordinates, so the two
        // ways of asking for the place must agree.
        EXPECT_EQ(accessible->rect(), QRect(picture->imagePosition(), size));
    }
}

// The colour box's one child is the list of its entries, each named as the entry.
QAccessibleInterface* ColourEntry(TColorBox* box, int row) {
    // Role and row count are checked before a row is requested, so a tree of another shape gives
    // null and callers can stop with an ASSERT. Child numbers of the list are the rows of the box,
    // counted from 0.
    QAccessibleInterface* list = Accessible(box)->child(0);
    if (!list || list->role() != QAccessible::List || list->childCount() != box->count())
        return nullptr;
    return list->child(row);
}

TEST_F(Accessibility, AnEntrysActionChoosesItsColourForPaintingAsTheKeysDo) {
    TColorBox* box = form->ColorBox1;
    ASSERT_EQ(Accessible(box)->childCount(), 1);
    // clBlue stands last on purpose of the later loop: it leaves row 12 chosen, which is the row
    // that loop expects to be the only one selected.
    const struct {
        const char* entry;
        int row;
        // A TColor holds red in its lowest byte and blue in its third, so clRed is 0x0000FF and
        // clBlue 0xFF0000. System entries are looked up by their index in the desktop's table, not
        // by their row: row 20 reads index 10.
        TColor value;
    } entries[] = {
        {"clBlack", 0, 0x000000},
        {"clRed", 9, 0x0000FF},
        {"clMoneyGreen", 16, 0xC0DCC0},
        {"clActiveBorder", 20, SystemColor(10)},
        {"clWindowText", 49, SystemColor(8)},
        {"clBlue", 12, 0xFF0000},
    };
    for (const auto& [entry, row, value] : entries) {
        QAccessibleInterface* item = ColourEntry(box, row);
        ASSERT_NE(item, nullptr) << entry;
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->text(QAccessible::Name).toStdString(), entry);
        ASSERT_TRUE(item->actionInterface());
        // Compared as a whole list, so an entry must offer the press action and no other.
        ASSERT_EQ(item->actionInterface()->actionNames(),
                  QStringList{QAccessibleActionInterface::pressAction()});
        // This value equals none of the plain colours in the table, so an action that did nothing
        // would leave it in place and fail the PaintColor check.
        form->Session->ChooseColor(0x123456);  // whatever the entry chose before
        item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(form->Session->PaintColor(), value) << entry;
        EXPECT_TRUE(item->state().selected) << entry;
        EXPECT_EQ(Read(box, QAccessible::Value), entry);
    }
    // Only the chosen entry is marked.
    for (int row = 0; row < box->count(); ++row)
        EXPECT_EQ(ColourEntry(box, row)->state().selected, row == 12) << row;

    // The keys go on from the entry chosen through its action.
    ColourEntry(box, 9)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    box->setFocus();
    // Row 9 is clRed, so Down must land on row 10. If the action had changed the paint colour but
    // left the box on row 12, this key would reach clFuchsia, 0xFF00FF, instead.
    Key(Qt::Key_Down);
    EXPECT_EQ(form->Session->PaintColor(), TColor(0x00FF00));  // clLime
}

// Each entry says in words what colour it is: plain colours by name and RGB value, system colours
// by the part of the desktop they colour and the value they have there now. The open list's own
// rows say the same.
TEST_F(Accessibility, EachEntryDescribesItsColourInWords) {
    TSystemColorTable colors = ClassicSystemColors();
    colors[15] = RgbColor(0x12, 0x34, 0x56);  // the button face, as some desktop has it
    // The form and its colour box exist before this call, so the descriptions have to follow a
    // later change of the table. Index 15 appears in row 24 as 18, 52, 86, the decimal form of
    // 0x12, 0x34, 0x56.
    SetSystemColors(colors);
    const struct {
        int row;
        const char* name;
        const char* description;
    } entries[] = {
        {0, "clBlack", "Чёрный, RGB 0, 0, 0"},
        {1, "clMaroon", "Бордовый, RGB 128, 0, 0"},
        {4, "clNavy", "Тёмно-синий, RGB 0, 0, 128"},
        {9, "clRed", "Красный, RGB 255, 0, 0"},
        {12, "clBlue", "Синий, RGB 0, 0, 255"},
        {15, "clWhite", "Белый, RGB 255, 255, 255"},
        {17, "clSkyBlue", "Небесно-голубой, RGB 166, 202, 240"},
        {19, "clMedGray", "Средне-серый, RGB 160, 160, 164"},
        {24, "clBtnFace", "Цвет рабочего стола: поверхность кнопок; сейчас RGB 18, 52, 86"},
        {45, "cl3DDkShadow",
         "Цвет рабочего стола: тёмная тень объёмных элементов; сейчас RGB 64, 64, 64"},
        {49, "clWindowText", "Цвет рабочего стола: текст окна; сейчас RGB 0, 0, 0"},
    };
    TColorBox* box = form->ColorBox1;
    for (const auto& [row, name, description] : entries) {
        QAccessibleInterface* entry = ColourEntry(box, row);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->text(QAccessible::Name).toStdString(), name);
        EXPECT_EQ(entry->text(QAccessible::Description).toStdString(), description);
        // Item views take a row's accessible description from this model role, so it must match
        // what the box's own child list reports.
        EXPECT_EQ(box->model()->index(row, 0).data(Qt::AccessibleDescriptionRole).toString(),
                  QString::fromUtf8(description));
    }
    // Every entry has words of its own.
    QSet<QString> said;
    for (int row = 0; row < box->count(); ++row)
        said.insert(ColourEntry(box, row)->text(QAccessible::Description));
    // A set drops duplicates, so the sizes match only if no two rows share a text. Equal colours
    // are no excuse: clBlack and clWindowText are both RGB 0, 0, 0 above, yet their words differ.
    EXPECT_EQ(said.size(), box->count());
}

// Every entry's words in list order, written from the colours themselves: a plain colour's name
// for its red, green and blue, a system colour's part of the desktop for its index. The desktop
// is given a value of its own for every index, so each system entry must read its own.
TEST_F(Accessibility, EveryEntrysWordsAndValueAreThoseOfItsColour) {
    TSystemColorTable desktop;
    // Red alone already tells the indexes apart. Index 8, for example, becomes 8, 108, 242, so an
    // entry that read its neighbour's slot would show different numbers.
    for (int i = 0; i < int(desktop.size()); ++i)
        desktop[std::size_t(i)] = RgbColor(i, 100 + i, 250 - i);
    SetSystemColors(desktop);
    struct TPlain {
        const char* name;
        int red, green, blue;
        const char* words;
    };
    // Order matters: an element's position is the row it is compared with, here rows 0 to 19.
    const TPlain plain[] = {
        {"clBlack", 0, 0, 0, "Чёрный"},
        {"clMaroon", 128, 0, 0, "Бордовый"},
        {"clGreen", 0, 128, 0, "Зелёный"},
        {"clOlive", 128, 128, 0, "Оливковый"},
        {"clNavy", 0, 0, 128, "Тёмно-синий"},
        {"clPurple", 128, 0, 128, "Фиолетовый"},
        {"clTeal", 0, 128, 128, "Сине-зелёный"},
        {"clGray", 128, 128, 128, "Серый"},
        {"clSilver", 192, 192, 192, "Серебристый"},
        {"clRed", 255, 0, 0, "Красный"},
        {"clLime", 0, 255, 0, "Ярко-зелёный"},
        {"clYellow", 255, 255, 0, "Жёлтый"},
        {"clBlue", 0, 0, 255, "Синий"},
        {"clFuchsia", 255, 0, 255, "Фуксия"},
        {"clAqua", 0, 255, 255, "Голубой"},
        {"clWhite", 255, 255, 255, "Белый"},
        {"clMoneyGreen", 192, 220, 192, "Серо-зелёный"},
        {"clSkyBlue", 166, 202, 240, "Небесно-голубой"},
        {"clCream", 255, 251, 240, "Кремовый"},
        {"clMedGray", 160, 160, 164, "Средне-серый"},
    };
    struct TSystem {
        const char* name;
        // Slot in the desktop table, unrelated to the row: clScrollBar has index 0 but stands in
        // row 44.
        int index;
        const char* part;
    };
    // Continues the rows after the plain colours, from 20 to 49. A new system entry must be
    // inserted at its place in the list, or the rows after it are compared with the wrong names.
    const TSystem system[] = {
        {"clActiveBorder", 10, "рамка активного окна"},
        {"clActiveCaption", 2, "заголовок активного окна"},
        {"clAppWorkSpace", 12, "рабочая область приложения"},
        {"clBackground", 1, "фон рабочего стола"},
        {"clBtnFace", 15, "поверхность кнопок"},
        {"clBtnHighlight", 20, "светлый край кнопок"},
        {"clBtnShadow", 16, "тень кнопок"},
        {"clBtnText", 18, "текст кнопок"},
        {"clCaptionText", 9, "текст заголовка активного окна"},
        {"clGradientActiveCaption", 27, "переход цвета в заголовке активного окна"},
        {"clGradientInactiveCaption", 28, "переход цвета в заголовке неактивного окна"},
        {"clGrayText", 17, "недоступный текст"},
        {"clHighlight", 13, "выделение"},
        {"clHighlightText", 14, "выделенный текст"},
        {"clHotLight", 26, "элемент под указателем"},
        {"clInactiveBorder", 11, "рамка неактивного окна"},
        {"clInactiveCaption", 3, "заголовок неактивного окна"},
        {"clInactiveCaptionText", 19, "текст заголовка неактивного окна"},
        {"clInfoBk", 24, "фон подсказки"},
        {"clInfoText", 23, "текст подсказки"},
        {"clMenu", 4, "фон меню"},
        {"clMenuBar", 30, "строка меню"},
        {"clMenuHighlight", 29, "выделенный пункт меню"},
        {"clMenuText", 7, "текст меню"},
        {"clScrollBar", 0, "полоса прокрутки"},
        {"cl3DDkShadow", 21, "тёмная тень объёмных элементов"},
        {"cl3DLight", 22, "светлый край объёмных элементов"},
        {"clWindow", 5, "фон окна"},
        {"clWindowFrame", 6, "рамка окна"},
        {"clWindowText", 8, "текст окна"},
    };
    auto rgb = [](int red, int green, int blue) {
        return "RGB " + std::to_string(red) + ", " + std::to_string(green) + ", " +
               std::to_string(blue);
    };
    std::vector<std::pair<std::string, std::string>> expected;
    // The inner parentheses make a std::string first; without them, two character pointers would
    // be added, which does not compile. The std::string around the prefix in the next loop serves
    // the same purpose.
    for (const TPlain& c : plain)
        expected.emplace_back(c.name, c.words + (", " + rgb(c.red, c.green, c.blue)));
    for (const TSystem& c : system) {
        // Repeats the formula that filled the table, so clActiveBorder with index 10 must end in
        // RGB 10, 110, 240.
        expected.emplace_back(c.name, std::string("Цвет рабочего стола: ") + c.part + "; сейчас " +
                                          rgb(c.index, 100 + c.index, 250 - c.index));
    }
    TColorBox* box = form->ColorBox1;
    // Stops the test on a different count, because the loop uses each row of the box as an index
    // into the expected list of 20 + 30 entries.
    ASSERT_EQ(box->count(), int(expected.size()));
    for (int row = 0; row < box->count(); ++row) {
        const auto& [name, description] = expected[std::size_t(row)];
        QAccessibleInterface* entry = ColourEntry(box, row);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->text(QAccessible::Name).toStdString(), name) << "row " << row;
        EXPECT_EQ(entry->text(QAccessible::Description).toStdString(), description) << name;
    }
}

TEST_F(Accessibility, TheColourBoxTakesTheFocusAndOpensAndClosesItsList) {
    QAccessibleActionInterface* actions = Accessible(form->ColorBox1)->actionInterface();
    ASSERT_TRUE(actions);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
    actions->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_TRUE(form->ColorBox1->hasFocus());

    // Opens the list through the same interface that gave the focus. It must be open before a
    // row's rectangle is read below.
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(form->ColorBox1->view()->isVisible());
    EXPECT_TRUE(Accessible(form->ColorBox1)->state().expanded);
    // Shown, an entry has the place of its row in the open list; the list shows eight rows from
    // the chosen entry's, so the choice is in sight.
    form->ColorBox1->view()->scrollToTop();
    // After scrolling to the top, the eight visible rows are 0 to 7, so row 3 is in view. Scrolled
    // to the chosen entry instead, it could lie outside the view and the containment check would
    // fail.
    const QRect row = ColourEntry(form->ColorBox1, 3)->rect();
    EXPECT_EQ(row.height(), 16);
    // The view's rectangle is moved to screen coordinates to match the entry's. Testing the centre
    // proves the row is in sight without depending on its exact borders.
    EXPECT_TRUE(
        QRect(form->ColorBox1->view()->mapToGlobal(QPoint()), form->ColorBox1->view()->size())
            .contains(row.center()));
    // Choosing an entry closes the list.
    ColourEntry(form->ColorBox1, 3)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(form->ColorBox1->view()->isVisible());
    // Closing alone is not enough: the press must also have chosen row 3, whose red and green of
    // 128 with no blue give 0x008080.
    EXPECT_EQ(form->Session->PaintColor(), TColor(0x008080));  // clOlive
}

}  // namespace
