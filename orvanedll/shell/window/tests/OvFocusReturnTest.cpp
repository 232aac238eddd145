// After a dialog closes on a display without a window manager, the keyboard
// goes back to the main window (else the X focus falls to the root window and
// the next shortcut is lost). Runs on a private Xvfb display, where no window
// manager runs.
#include "shell/tests/OvWindowTestSupport.h"
#include "support/OvXvfbChildRun.h"

#include "shell/window/OrvaneWindow.h"

#include "dialogs/OvTipDlg.h"
#include "support/OvDialogAutoAnswer.h"
#include "dialogs/OvFrameDialog.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

TEST(FocusReturn, TheMainWindowGetsTheKeyboardBackWithoutAWindowManager)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    const OvXvfbChildResult run = runChildOnXvfb(QStringLiteral("FocusReturnChild.*"), 1024, 768, {});
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}

// Runs only inside the display the parent started.
TEST(FocusReturnChild, DISABLED_OnThisScreen)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    useTestSettingsRoot();
    OrvaneWindow window;
    window.initialize();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 5000));
    // The help dialogs, one after another, each closed with Escape: the
    // window is active again after each.
    for (int id : {2050, 2051, 2052}) {
        OvDialogAutoAnswer answers;
        bool dialogWasActive = false;
        answers.run([&](QWidget *dialog) {
            dialogWasActive = QTest::qWaitForWindowActive(dialog, 5000);
            OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
        });
        window.execMenuCommand(id);
        EXPECT_EQ(answers.answered(), 1) << id;
        EXPECT_TRUE(dialogWasActive) << id;
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 3000))
            << id << ": active window " << (QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->objectName()) : "none");
    }
    // A box without a parent, and the log panel, which has none either:
    // nothing ties them to the window, so nothing but the window's own
    // care gives it the keyboard back.
    {
        OvDialogAutoAnswer answers;
        answers.run([](QWidget *dialog) {
            (void)QTest::qWaitForWindowActive(dialog, 5000);
            OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
        });
        OvTipDlg::information(nullptr, QStringLiteral("t"), QStringLiteral("a box without a parent"));
        EXPECT_EQ(answers.answered(), 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 3000)) << "parentless box";
    }
    window.showLogPanel();
    QWidget *panel = window.logPanelDialog();
    ASSERT_NE(panel, nullptr);
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel, 5000));
    panel->hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 3000)) << "log panel";
}
