// The one-key shortcut field: a click opens the capture, one key decides the
// shortcut (digits and letters by key code, anything else clears it), the
// change is reported only when it differs, and the field keeps its text
// until its owner accepts the new one.
#include "ui/propertypanels/OvShortcutsDlg.h"
#include "ui/propertypanels/OvShortcutsEdit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct ShortcutField : ::testing::Test
{
    void SetUp() override
    {
        window.resize(300, 60);
        field = new OvShortcutsDlg(&window);
        field->setGeometry(10, 10, 223, 22);
        other = new QLineEdit(&window);
        other->setGeometry(10, 35, 100, 22);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void open()
    {
        QTest::mouseClick(field, Qt::LeftButton);
        ASSERT_TRUE(field->isCapturing());
        ASSERT_TRUE(field->editor()->hasFocus());
    }

    QWidget window;
    OvShortcutsDlg *field = nullptr;
    QLineEdit *other = nullptr;
};

} // namespace

TEST_F(ShortcutField, OneKeyDecidesAndOnlyAChangeIsReported)
{
    const struct
    {
        const char *shown;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QList<QString> reported;
    } cases[] = {
        {"F", Qt::Key_5, Qt::NoModifier, {QStringLiteral("5")}},
        {"F", Qt::Key_A, Qt::ShiftModifier, {QStringLiteral("A")}},
        {"F", Qt::Key_A, Qt::NoModifier, {QStringLiteral("A")}},
        {"F", Qt::Key_A, Qt::ControlModifier, {QStringLiteral("A")}},
        {"F", Qt::Key_F, Qt::NoModifier, {}},
        {"F", Qt::Key_Backspace, Qt::NoModifier, {QString()}},
        {"F", Qt::Key_F5, Qt::NoModifier, {QString()}},
        {"F", Qt::Key_Comma, Qt::NoModifier, {QString()}},
        {"", Qt::Key_Escape, Qt::NoModifier, {}},
        {"", Qt::Key_0, Qt::NoModifier, {QStringLiteral("0")}},
        {"", Qt::Key_Z, Qt::NoModifier, {QStringLiteral("Z")}},
    };
    for (const auto &test : cases) {
        field->setShortcut(QString::fromLatin1(test.shown));
        QSignalSpy changes(field, &OvShortcutsDlg::shortcutEditChanged);
        open();
        QTest::keyClick(field->editor(), test.key, test.modifiers);
        QList<QString> reported;
        for (const auto &arguments : changes)
            reported.append(arguments.at(0).toString());
        EXPECT_EQ(reported, test.reported) << test.shown << " key " << test.key;
        EXPECT_FALSE(field->isCapturing()) << "one key ends the capture";
        EXPECT_EQ(field->text(), QString::fromLatin1(test.shown)) << "the owner sets the new text";
    }
}

TEST_F(ShortcutField, AModifierAloneKeepsTheCaptureOpen)
{
    field->setShortcut(QStringLiteral("F"));
    QSignalSpy changes(field, &OvShortcutsDlg::shortcutEditChanged);
    open();
    QTest::keyPress(field->editor(), Qt::Key_Shift);
    EXPECT_TRUE(field->isCapturing());
    EXPECT_TRUE(changes.isEmpty());
    QTest::keyClick(field->editor(), Qt::Key_B, Qt::ShiftModifier);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).at(0).toString(), QStringLiteral("B"));
}

TEST_F(ShortcutField, LeavingTheEditorEndsTheCaptureSilently)
{
    field->setShortcut(QStringLiteral("F"));
    QSignalSpy changes(field, &OvShortcutsDlg::shortcutEditChanged);
    open();
    QTest::mouseClick(other, Qt::LeftButton);
    other->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(field->isCapturing());
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(field->text(), QStringLiteral("F"));
}

TEST_F(ShortcutField, TheFieldTakesNoTypingAndNoContextMenu)
{
    field->setShortcut(QStringLiteral("F"));
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(field->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(field->editor()->contextMenuPolicy(), Qt::NoContextMenu);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("xy"));
    EXPECT_EQ(field->text(), QStringLiteral("F"));
}

TEST_F(ShortcutField, TheKeyboardAloneOpensACaptureAndAcceptsTheKey)
{
    field->setShortcut(QString());
    QSignalSpy changes(field, &OvShortcutsDlg::shortcutEditChanged);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Space);
    ASSERT_TRUE(field->isCapturing());
    QTest::keyClick(field->editor(), Qt::Key_7);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).at(0).toString(), QStringLiteral("7"));
    EXPECT_TRUE(field->hasFocus()) << "the focus returns to the field for the next Tab";
}

TEST_F(ShortcutField, AResizeClosesTheCaptureAndCoversTheField)
{
    open();
    field->resize(150, 24);
    EXPECT_FALSE(field->isCapturing());
    EXPECT_EQ(field->editor()->geometry(), QRect(0, 0, 150, 24));
}
