// The line edit's focus signals and the play-list tree's press filter.
#include "ui/mainwindow/OvLineEdit.h"
#include "ui/mainwindow/OvPlayListEditTreeWidget.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(OvLineEdit, SignalsFocusBeforeTheLineEditReacts)
{
    OvLineEdit edit;
    edit.setText(QStringLiteral("name"));
    // A line edit reached by Tab selects its text in its own focus handling:
    // the signal comes before it.
    bool selectedWhenSignalled = true;
    QObject::connect(&edit, &OvLineEdit::focusIn, [&] { selectedWhenSignalled = edit.hasSelectedText(); });
    QSignalSpy in(&edit, &OvLineEdit::focusIn);
    QSignalSpy out(&edit, &OvLineEdit::focusOut);
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&edit, &focusIn);
    EXPECT_EQ(in.count(), 1);
    EXPECT_FALSE(selectedWhenSignalled);
    EXPECT_TRUE(edit.hasSelectedText());
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&edit, &focusOut);
    EXPECT_EQ(out.count(), 1);
}

TEST(OvPlayListEditTreeWidget, APressOnARowsWidgetMakesThatRowCurrent)
{
    OvPlayListEditTreeWidget tree;
    tree.resize(300, 200);
    auto *first = new QTreeWidgetItem(&tree, {QStringLiteral("a")});
    auto *second = new QTreeWidgetItem(&tree, {QStringLiteral("b")});
    auto *cell = new QLabel(QStringLiteral("cell"));
    tree.setItemWidget(second, 0, cell);
    cell->installEventFilter(&tree);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    tree.setCurrentItem(first);
    QTest::mousePress(cell, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(tree.currentItem(), second);
    QTest::mouseRelease(cell, Qt::LeftButton, {}, QPoint(5, 5));
}
