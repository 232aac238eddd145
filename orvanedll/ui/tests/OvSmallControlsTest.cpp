#include "ui/OvButtonGroup.h"
#include "ui/OvClickedLabel.h"
#include "ui/OvComboBox.h"
#include "ui/OvDigitLineEdit.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct StripCase
{
    int alignment;
    int firstX;
    int secondX;
};

class ButtonGroupLayout : public ::testing::TestWithParam<StripCase>
{
};

QPushButton* addSizedButton(OvButtonGroup& group, int width, int id)
{
    auto* button = new QPushButton(&group);
    button->resize(width, 20);
    button->setProperty("buttonID", id);
    group.addButton(button);
    return button;
}

TEST_P(ButtonGroupLayout, PlacesButtonsByAlignmentAfterThePostedRelayout)
{
    OvButtonGroup group;
    group.resize(300, 30);
    QPushButton* first = addSizedButton(group, 40, 1);
    QPushButton* second = addSizedButton(group, 60, 2);
    group.setAlignment(GetParam().alignment);
    group.relayout();
    QCoreApplication::sendPostedEvents(&group, QEvent::Resize);
    EXPECT_EQ(first->x(), GetParam().firstX);
    EXPECT_EQ(second->x(), GetParam().secondX);
    EXPECT_EQ(first->y(), 5);
}

INSTANTIATE_TEST_SUITE_P(Alignments, ButtonGroupLayout,
                         ::testing::Values(StripCase{Qt::AlignRight, 185, 240},
                                           StripCase{Qt::AlignHCenter, 92, 147},
                                           StripCase{Qt::AlignLeft, 0, 55},
                                           StripCase{Qt::AlignTop, 0, 55}));

TEST(ButtonGroup, HiddenButtonCountsInOffsetButTakesNoRoom)
{
    OvButtonGroup group;
    group.resize(300, 30);
    QPushButton* hidden = addSizedButton(group, 30, 1);
    QPushButton* shown = addSizedButton(group, 40, 2);
    hidden->hide();
    hidden->move(7, 3);
    group.setAlignment(Qt::AlignRight);
    group.relayout();
    QCoreApplication::sendPostedEvents(&group, QEvent::Resize);
    // 300 - 15 - 70 = 215; the hidden button keeps its place.
    EXPECT_EQ(shown->x(), 215);
    EXPECT_EQ(hidden->pos(), QPoint(7, 3));
}

TEST(ButtonGroup, CheckedByMaskSetsMembersAndTheRestOpposite)
{
    OvButtonGroup group;
    QList<QPushButton*> buttons;
    for (int id : {1, 2, 4}) {
        buttons << addSizedButton(group, 20, id);
        buttons.last()->setCheckable(true);
        buttons.last()->setChecked(true);
    }
    group.setCheckedByMask(0, true);
    for (QPushButton* button : buttons)
        EXPECT_FALSE(button->isChecked());
    group.setCheckedByMask(5, true);
    EXPECT_TRUE(buttons[0]->isChecked());
    EXPECT_FALSE(buttons[1]->isChecked());
    EXPECT_TRUE(buttons[2]->isChecked());
    EXPECT_EQ(group.buttonById(4), buttons[2]);
    EXPECT_EQ(group.buttonById(8), nullptr);
}

TEST(ButtonGroup, ClickReportsIdOnlyWithCallbackAndUserAndNonNegativeId)
{
    OvButtonGroup group;
    QPushButton* button = addSizedButton(group, 20, 4);
    QPushButton* negative = addSizedButton(group, 20, -1);
    static QList<int> seen;
    seen.clear();
    auto record = [](int id, void* user) { seen << id << *static_cast<int*>(user); };
    button->click();
    EXPECT_TRUE(seen.isEmpty());
    group.setCallback(record, nullptr);
    button->click();
    EXPECT_TRUE(seen.isEmpty());
    int user = 9;
    group.setCallback(record, &user);
    button->click();
    negative->click();
    EXPECT_EQ(seen, (QList<int>{4, 9}));
}

TEST(ClickedLabel, SelectedLookSurvivesEnterAndLeave)
{
    OvClickedLabel label;
    EXPECT_EQ(label.styleSheet(), "color:#FFFFFF; font:12px");
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&label, &enter);
    EXPECT_EQ(label.styleSheet(), "background:#2D4462; font:12px");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    EXPECT_EQ(label.styleSheet(), "background: transparent; font:12px");

    label.setSelected(true);
    QApplication::sendEvent(&label, &enter);
    EXPECT_EQ(label.styleSheet(), "background: #223D5D; font:12px");
    QApplication::sendEvent(&label, &leave);
    EXPECT_EQ(label.styleSheet(), "background: #223D5D; font:12px");
}

TEST(ClickedLabel, ReleaseEmitsTheTag)
{
    OvClickedLabel label;
    label.setTag("out-3");
    label.resize(50, 20);
    QSignalSpy spy(&label, &OvClickedLabel::clicked);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "out-3");
}

TEST(ComboBox, ShowHookThatReordersKeepsTheCurrentText)
{
    OvComboBox combo;
    combo.addItems({"a", "b", "c"});
    combo.setCurrentIndex(1);
    int hidden = 0;
    combo.aboutToShowPopup = [&combo] {
        combo.clear();
        combo.addItems({"c", "b", "a"});
    };
    combo.aboutToHidePopup = [&hidden] { ++hidden; };
    combo.showPopup();
    EXPECT_EQ(combo.currentText(), "b");
    EXPECT_EQ(combo.currentIndex(), 1);
    combo.hidePopup();
    EXPECT_EQ(hidden, 1);
}

TEST(ComboBox, FocusLossIsReported)
{
    OvComboBox combo;
    QSignalSpy spy(&combo, &OvComboBox::focusOut);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&combo, &out);
    EXPECT_EQ(spy.count(), 1);
}

TEST(DigitLineEdit, TypedValueOutOfRangeBringsBackTheLastAccepted)
{
    OvDigitLineEdit edit;
    EXPECT_EQ(edit.objectName(), "OvDigitLineEdit");
    edit.setRange(0, 2048);
    edit.setText("204");
    edit.show();
    EXPECT_EQ(edit.lastAccepted(), 204);
    edit.setCursorPosition(3);
    QTest::keyClick(&edit, Qt::Key_8);
    EXPECT_EQ(edit.text(), "2048");
    QTest::keyClick(&edit, Qt::Key_0);
    EXPECT_EQ(edit.text(), "2048");
    EXPECT_EQ(edit.lastAccepted(), 2048);
}

TEST(DigitLineEdit, LoneMinusIsKeptAndRecordsZero)
{
    OvDigitLineEdit edit;
    edit.setRange(0, 2048);
    edit.show();
    QTest::keyClick(&edit, Qt::Key_5);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Minus);
    EXPECT_EQ(edit.text(), "-");
    EXPECT_EQ(edit.lastAccepted(), 0);
}

TEST(DigitLineEdit, ARefusedEntryBringsBackTheTextTheProgramSet)
{
    OvDigitLineEdit edit;
    edit.setRange(0, 2048);
    edit.show();
    edit.setText("1920");
    edit.setFocus();
    edit.end(false);
    QTest::keyClick(&edit, Qt::Key_0);
    EXPECT_EQ(edit.text(), "1920");
    EXPECT_EQ(edit.lastAccepted(), 1920);
    edit.selectAll();
    QTest::keyClicks(&edit, "3000");
    EXPECT_EQ(edit.text(), "300") << "each key is an entry of its own";
}

TEST(DigitLineEdit, ProgramTextIsTakenAsItComes)
{
    OvDigitLineEdit edit;
    edit.setRange(0, 10);
    edit.setText("5000");
    EXPECT_EQ(edit.text(), "5000");
}

}  // namespace
