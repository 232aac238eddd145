// Framed dialogs draw their drop shadow only where a compositor blends the
// wrapper's translucent margin with what lies below. Shown on a private Xvfb
// display over a white window, once without a compositing manager (the margin
// would be a black band: there is none) and once with xcompmgr running (the
// margin shows the shadow over white). OV_LAYOUT_SHOTS=<folder> keeps both
// pictures there.
#include "support/OvXvfbChildRun.h"

#include "dialogs/OvCompositor.h"
#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"
#include "process/OvProcessLauncher.h"
#include "support/OvDialogAutoAnswer.h"

#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const char *const expectVariable = "OV_EXPECT_COMPOSITOR";

int lightnessAt(const QPoint &global)
{
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage();
    return shot.isNull() ? -1 : shot.pixelColor(0, 0).lightness();
}

} // namespace

TEST(DialogShadow, DrawnOnlyWhereACompositorRuns)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    QProcessEnvironment env;
    env.insert(QString::fromLatin1(expectVariable), QStringLiteral("0"));
    OvXvfbChildResult run = runChildOnXvfb(QStringLiteral("DialogShadowChild.*"), 800, 600, env);
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);

    const QString compositorProgram = OvProcessLauncher::resolveProgram(QStringLiteral("xcompmgr"));
    if (compositorProgram.isEmpty())
        GTEST_SKIP() << "no xcompmgr (scripts/deps.sh installs it)";
    QProcess compositor;
    env.insert(QString::fromLatin1(expectVariable), QStringLiteral("1"));
    run = runChildOnXvfb(QStringLiteral("DialogShadowChild.*"), 800, 600, env, [&](const OvXvfbDisplay &display) {
        compositor.setProcessEnvironment(display.environment());
        compositor.start(compositorProgram, QStringList());
        compositor.waitForStarted(10000);
    });
    compositor.kill();
    compositor.waitForFinished(5000);
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}

// Runs only inside the display the parent started.
TEST(DialogShadowChild, DISABLED_OnThisScreen)
{
    const bool composed = qEnvironmentVariable(expectVariable) == QLatin1String("1");
    if (composed)
        ASSERT_TRUE(QTest::qWaitFor([] { return OvCompositor::isRunning(); }, 10000));
    else
        ASSERT_FALSE(OvCompositor::isRunning());

    // A white window under the dialog: the margin shows what lies below it.
    QWidget backdrop;
    backdrop.setStyleSheet(QStringLiteral("background:#ffffff;"));
    backdrop.setAttribute(Qt::WA_StyledBackground);
    backdrop.setWindowFlags(Qt::FramelessWindowHint);
    backdrop.setGeometry(QGuiApplication::primaryScreen()->geometry());
    backdrop.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&backdrop, 10000));

    OvDialogAutoAnswer answers;
    bool translucent = true;
    QMargins margins(-1, -1, -1, -1);
    int nearFrame = -1, outerEdge = -1;
    answers.run([&](QWidget *dialog) {
        translucent = dialog->testAttribute(Qt::WA_TranslucentBackground);
        margins = dialog->layout()->contentsMargins();
        (void)QTest::qWaitForWindowExposed(dialog, 10000);
        auto *frame = dialog->findChild<OvFrameDialog *>();
        const QRect onScreen(frame->mapToGlobal(QPoint(0, 0)), frame->size());
        const QPoint near(onScreen.left() - 3, onScreen.center().y());
        const QPoint outer(onScreen.left() - 17, onScreen.center().y());
        // Drawing (and composing) takes its time: wait for the left edge
        // of the frame itself to be on the screen.
        (void)QTest::qWaitFor([&] { return lightnessAt(QPoint(onScreen.left() + 1, onScreen.center().y())) < 200; },
                              10000);
        (void)QTest::qWaitFor([&] {
            nearFrame = lightnessAt(near);
            outerEdge = lightnessAt(outer);
            return composed ? nearFrame > 40 && nearFrame < 250 : nearFrame > 240;
        }, 10000);
        const QString shots = qEnvironmentVariable("OV_LAYOUT_SHOTS");
        if (!shots.isEmpty())
            QGuiApplication::primaryScreen()
                ->grabWindow(0, onScreen.x() - 30, onScreen.y() - 30, onScreen.width() + 60, onScreen.height() + 60)
                .save(QStringLiteral("%1/shadow-%2.png").arg(shots, composed ? QStringLiteral("composed") : QStringLiteral("plain")));
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    });
    // No parent: the backdrop's style sheet stays its own.
    OvTipDlg::information(nullptr, QStringLiteral("阴影"), QStringLiteral("框架对话框的阴影"));
    ASSERT_EQ(answers.answered(), 1);

    if (composed) {
        EXPECT_TRUE(translucent);
        EXPECT_EQ(margins, QMargins(18, 18, 18, 18));
        // The shadow darkens the white a little next to the frame and fades
        // out; no black band.
        EXPECT_GT(nearFrame, 40);
        EXPECT_LT(nearFrame, 250);
        EXPECT_GT(outerEdge, 200);
    } else {
        EXPECT_FALSE(translucent);
        EXPECT_EQ(margins, QMargins(0, 0, 0, 0));
        // Right beside the frame: the white window, not a black band.
        EXPECT_GT(nearFrame, 240);
    }
}
