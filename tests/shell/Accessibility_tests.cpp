// SPDX-License-Identifier: MIT
// What assistive technology (screen readers, AT-SPI tools) reads from the window.

#include <QAccessible>
#include <QLabel>
#include <QPushButton>

#include "WindowFixture.h"
#include "shell/TColorBox.h"
#include "shell/TTrackBar.h"

namespace {

using Accessibility = WindowTest;

std::string Read(QWidget* widget, QAccessible::Text text) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(text).toStdString() : "<no accessible interface>";
}

TEST_F(Accessibility, EveryControlHasANameAndTheWorkingOnesADescription) {
    const struct {
        QWidget* control;
        std::string name;
        bool described;
    } expected[] = {
        {form->Image1, "Холст", true},           {form->Image2, "Образец кисти", true},
        {form->TrackBar1, "Прозрачность", true}, {form->TrackBar2, "Размер точки", true},
        {form->ColorBox1, "clBlue", true},  // Qt on Linux names a list by its chosen entry
        {form->Button1, "Очистить", true},       {form->Button2, "Создать точку", true},
        {form->Button3, "Создать метель", true}, {form->Label1, "Размер точки", false},
        {form->Label2, "Прозрачность", false},   {form.get(), "Краска", false},
    };
    for (const auto& [control, name, described] : expected) {
        EXPECT_EQ(Read(control, QAccessible::Name), name);
        EXPECT_EQ(Read(control, QAccessible::Description).empty(), !described) << name;
    }
    // Whatever control the window gains later must be named as well.
    for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(Read(child, QAccessible::Name).empty()) << child->metaObject()->className();
}

TEST_F(Accessibility, EachSliderIsLabelledByTheCaptionBesideIt) {
    for (const auto& [slider, label] :
         {std::pair{form->TrackBar1, form->Label2}, std::pair{form->TrackBar2, form->Label1}}) {
        const auto relations =
            QAccessible::queryAccessibleInterface(slider)->relations(QAccessible::Label);
        ASSERT_EQ(relations.size(), 1);
        EXPECT_EQ(relations.front().first->object(), label);
    }
}

TEST_F(Accessibility, TheColourListReportsEachEntryAsItIsChosen) {
    form->ColorBox1->setFocus();
    Key(Qt::Key_Down);
    EXPECT_EQ(Read(form->ColorBox1, QAccessible::Name), "clFuchsia");
    EXPECT_EQ(Read(form->ColorBox1, QAccessible::Value), "clFuchsia");
}

}  // namespace
