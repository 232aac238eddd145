// The unlock prompt on the lock path the window takes: the facade opens it
// for a locked interface with a password, the right password unlocks, a
// wrong one says so, keeps what was typed and makes the next check wait,
// and Cancel leaves the interface locked.
#include "ui/settings/OvPasswordDetectionDlg.h"

#include "commands/OvUserCallerImpl.h"

#include "dialogs/OvFrameDialog.h"
#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvLockPassword.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvScopedSetting.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "OvSettingsTestSupport.h"

#include <gtest/gtest.h>

using SettingsTest::child;

namespace {

struct UnlockPromptTest : ::testing::Test
{
    void SetUp() override { OvLockPassword::set(*OvConfiger::instance(), QStringLiteral("s3cret ")); }
    void TearDown() override { OvLockPassword::set(*OvConfiger::instance(), QString()); }
    static bool locked() { return OvConfiger::instance()->getConfigBool(QStringLiteral("RT_Locked")); }
    static void settle()
    {
        for (int turn = 0; turn < 50; ++turn)
            QCoreApplication::processEvents();
    }
    OvScopedSetting lockedState{QStringLiteral("RT_Locked"), true};
    OvScopedSetting tip{QStringLiteral("OrvanePasswordTip"), QString()};
};

// Waits until the prompt takes checks again.
void waitOut(OvPasswordDetectionDlg *prompt)
{
    for (int turn = 0; turn < 400 && prompt->isWaiting(); ++turn)
        QTest::qWait(10);
}

} // namespace

TEST_F(UnlockPromptTest, TheRightPasswordUnlocksAWrongOneSaysSoAndCancelStaysLocked)
{
    OvUserCallerImpl *facade = OvUserCallerImpl::instance();
    QStringList titles;
    OvDialogAutoAnswer answers;
    answers.setTimeout(8000);
    answers.run([&](QWidget *dialog) {
        titles << dialog->windowTitle();
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    });
    facade->toggleLock(false);
    settle();
    EXPECT_TRUE(locked()) << "cancelled";

    answers.run([&](QWidget *dialog) {
        auto *prompt = dialog->findChild<OvPasswordDetectionDlg *>();
        ASSERT_NE(prompt, nullptr);
        auto *edit = child<QLineEdit>(prompt, "lineEdit");
        auto *error = child<QLabel>(prompt, "lbl_detection");
        QAbstractButton *apply = OvDialogAutoAnswer::findButton(dialog, QString::fromUtf8("确定"));
        ASSERT_NE(apply, nullptr);
        // No trimming: the password's trailing blank must be typed.
        edit->setText(QStringLiteral("s3cret"));
        apply->click();
        EXPECT_EQ(error->text(), QString::fromUtf8("密码错误!"));
        EXPECT_EQ(edit->text(), QStringLiteral("s3cret")) << "what was typed stays for correction";
        EXPECT_TRUE(prompt->isWaiting());
        QTest::keyClick(edit, Qt::Key_Space);
        EXPECT_TRUE(error->text().isEmpty()) << "the first key clears the error";
        // Keypad Enter during the wait checks once the wait is over.
        QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    });
    facade->toggleLock(false);
    settle();
    EXPECT_FALSE(locked());
    EXPECT_EQ(answers.timedOut(), 0);
    EXPECT_EQ(titles, QStringList{QString::fromUtf8("输入密码")});
}

TEST_F(UnlockPromptTest, EachWrongPasswordWaitsLongerUpToALimit)
{
    EXPECT_EQ(OvPasswordDetectionDlg::waitAfterFailures(0), 0);
    int previous = 0;
    for (int failures = 1; failures <= 10; ++failures) {
        const int wait = OvPasswordDetectionDlg::waitAfterFailures(failures);
        EXPECT_GE(wait, previous);
        EXPECT_LE(wait, 3000);
        previous = wait;
    }
    EXPECT_GT(OvPasswordDetectionDlg::waitAfterFailures(2), OvPasswordDetectionDlg::waitAfterFailures(1));

    OvPasswordDetectionDlg prompt;
    auto *edit = child<QLineEdit>(&prompt, "lineEdit");
    QElapsedTimer clock;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        edit->setText(QStringLiteral("guess"));
        clock.start();
        prompt.onApply();
        EXPECT_EQ(prompt.failures(), attempt);
        waitOut(&prompt);
        EXPECT_GE(clock.elapsed(), OvPasswordDetectionDlg::waitAfterFailures(attempt) - 20);
    }
    // Presses during a wait are checked once, when it is over.
    prompt.onApply();
    prompt.onApply();
    prompt.onApply();
    EXPECT_EQ(prompt.failures(), 3);
    for (int turn = 0; turn < 200 && prompt.failures() < 4; ++turn)
        QTest::qWait(10);
    EXPECT_EQ(prompt.failures(), 4);
    QTest::qWait(50);
    EXPECT_EQ(prompt.failures(), 4);
}

TEST_F(UnlockPromptTest, WithoutAHintThePromptIs60PixelsHighAndShowsNoHintRow)
{
    {
        OvPasswordDetectionDlg prompt;
        prompt.show();
        EXPECT_EQ(prompt.height(), 60);
        EXPECT_FALSE(child<QFrame>(&prompt, "frame_3")->isVisible());
    }
    OvConfiger::instance()->setConfigValue(QStringLiteral("OrvanePasswordTip"), QStringLiteral("pet name"));
    OvPasswordDetectionDlg prompt;
    prompt.show();
    EXPECT_TRUE(child<QFrame>(&prompt, "frame_3")->isVisible());
    EXPECT_EQ(child<QLabel>(&prompt, "lbl_tip")->text(), QStringLiteral("pet name"));
    auto *edit = child<QLineEdit>(&prompt, "lineEdit");
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    child<QAbstractButton>(&prompt, "btnVisible")->click();
    EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
}
