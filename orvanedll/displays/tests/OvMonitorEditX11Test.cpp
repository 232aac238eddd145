// The output and screen editor in its framed dialog on a real X display
// with the real player core, driven as a person drives it: xdotool picks
// the output, splits it 2 x 4 from the canvas menu, renames the top screen,
// moves it one layer down and presses Apply. The output manager's
// "MonitorLayout" pack then holds exactly the 8 screens in the new layer
// order, and the simulated monitor window of the output holds one view of
// each screen on the real-stage canvas with the screen's layout geometry.
// OV_MONITOR_EDIT_SHOTS=<folder> keeps a picture. The case runs in a child
// of this program on a private Xvfb display; without xdotool it is skipped.
#undef KeyPress
#undef None

#include "MonitorEditFixture.h"
#include "XdotoolDriving.h"

#include "displays/OvAnalogMonitor.h"
#include "displays/OvRealStageCanvases.h"
#include "stage/OvPointRectGeometry.h"
#include "kit/OvOrderListWidget.h"
#include "support/OvCoreCanvas.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvProgramCanvas.h"
#include "support/OvInstalledPlayer.h"
#include "support/OvXvfbChildRun.h"
#include "widgets/OvToolButton.h"

#include "dialogs/OvFrameDialog.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

namespace MonitorTest {
namespace {

const char *const editShotsVariable = "OV_MONITOR_EDIT_SHOTS";

bool clickOn(QWidget *widget)
{
    return clickAt(widget);
}

QAction *actionNamed(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Clicks `entry` of the open menu, then `item` of the submenu it opens.
bool pickFromMenu(const QString &entry, const QString &item)
{
    QMenu *menu = nullptr;
    (void)QTest::qWaitFor(
        [&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; }, 5000);
    QAction *parent = menu ? actionNamed(menu, entry) : nullptr;
    if (!parent || !parent->isVisible() || !parent->menu())
        return false;
    QMenu *sub = parent->menu();
    if (!clickGlobal(menu->mapToGlobal(menu->actionGeometry(parent).center()))
        || !QTest::qWaitFor([&] { return sub->isVisible(); }, 5000))
        return false;
    QAction *chosen = actionNamed(sub, item);
    return chosen && clickGlobal(sub->mapToGlobal(sub->actionGeometry(chosen).center()));
}

struct MonitorEditOnX11Child : MonitorEditTest
{
    void driveSplitRenameMoveApply(OvFrameDialog &dialog, OvMonitorEditWidget *body)
    {
        const Ui::OvMonitorEditWidget &ui = body->form();
        const OvMonitorEditWidget::Record output = body->itemRecords().value(0);
        ASSERT_TRUE(output && body->listRow(output));
        ASSERT_TRUE(clickAt(ui.listWidget_monitor->viewport(),
                            ui.listWidget_monitor->visualItemRect(body->listRow(output)).center()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return body->currentRecord() == output; }, 5000));

        // The canvas menu on the output: 分屏 > 2x4.
        OvRenderEditWidget *canvas = body->mapCanvas();
        const QPoint inside = OvPointRectGeometry::pointRectToQRectF(canvas->mapToWidget(output->mapRect->dstRect())).center().toPoint();
        ASSERT_TRUE(canvas->rect().contains(inside));
        // The menu runs its own event loop: it is driven from inside it once
        // it is open, however long xdotool takes to bring it up. A pick that
        // fails closes it, so that the test ends instead of waiting in it.
        bool picked = false;
        QTimer menuWatch;
        menuWatch.setInterval(50);
        QObject::connect(&menuWatch, &QTimer::timeout, [&] {
            QWidget *popup = QApplication::activePopupWidget();
            if (!qobject_cast<QMenu *>(popup))
                return;
            menuWatch.stop();
            picked = pickFromMenu(QStringLiteral("分屏"), QStringLiteral("2x4"));
            if (!picked && QApplication::activePopupWidget())
                QApplication::activePopupWidget()->close();
        });
        menuWatch.start();
        ASSERT_TRUE(clickGlobal(canvas->mapToGlobal(inside), 3));
        ASSERT_TRUE(QTest::qWaitFor([&] { return picked; }, 20000)) << "分屏 > 2x4 was picked from the canvas menu";
        menuWatch.stop();
        ASSERT_TRUE(QTest::qWaitFor([&] { return body->recordCount(true) == 8; }, 5000));

        // The top row is the last cell; it is current. Rename it, then move
        // it one layer down.
        ASSERT_EQ(ui.listWidget_screen->currentRow(), 0);
        ASSERT_TRUE(clickOn(ui.lineEdit_name));
        ASSERT_TRUE(keys({QStringLiteral("ctrl+a")}));
        ASSERT_TRUE(type(QStringLiteral("Hall")));
        ASSERT_TRUE(keys({QStringLiteral("Tab")}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return body->listRow(body->currentRecord())->toolTip() == QLatin1String("Hall"); },
                                    5000));
        ASSERT_TRUE(clickAt(ui.frame_screen, ui.frame_screen->buttonRect(QStringLiteral("btnMoveDown")).center()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return ui.listWidget_screen->currentRow() == 1; }, 5000));
        EXPECT_TRUE(manager()->screens().isEmpty()) << "nothing reaches the output manager before Apply";
        keepShot(body->window(), QStringLiteral("monitor-edit-split"), editShotsVariable);
        ASSERT_TRUE(clickOn(static_cast<QWidget *>(dialog.button(OvFrameDialog::Apply))));
        ASSERT_TRUE(QTest::qWaitFor([&] { return manager()->screenCount() == 8; }, 10000));
        ASSERT_TRUE(clickOn(static_cast<QWidget *>(dialog.button(OvFrameDialog::Ok))));
    }
};

} // namespace

TEST(MonitorEditOnX11, XdotoolSplitsRenamesMovesAndApplies)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "needs xdotool";
    QProcessEnvironment env;
    if (qEnvironmentVariableIsSet(editShotsVariable))
        env.insert(QString::fromLatin1(editShotsVariable), qEnvironmentVariable(editShotsVariable));
    const OvXvfbChildResult run = runChildOnXvfb(QStringLiteral("MonitorEditOnX11Child.*"), 1600, 900, env);
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}

// Runs only inside the display the parent started.
TEST_F(MonitorEditOnX11Child, DISABLED_OnThisScreen)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ASSERT_TRUE(hasCore()) << "the real player core";
    OvTest::CoreCanvas canvasCore(loader->player(), 1920, 1080);
    OvTest::ProgramCanvas realCanvas(canvasCore.target(), QStringLiteral("Main"));
    OvTest::StageCanvasList stage;
    stage.canvases = {&realCanvas};
    OvRealStageCanvases::install(&stage);
    OvMonitorItem *output = addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    OvAnalogMonitor *window = manager()->acquireAnalogMonitor();
    window->bindOutput(output);

    auto *body = new OvMonitorEditWidget;
    OvFrameDialog dialog(QStringLiteral("屏幕管理"), body, OvFrameDialog::Ok | OvFrameDialog::Cancel | OvFrameDialog::Apply,
                         nullptr);
    OvDialogAutoAnswer answers;
    answers.setTimeout(90000);
    answers.run([&](QWidget *shown) {
        shown->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(shown, 5000));
        QTest::qWait(300);
        driveSplitRenameMoveApply(dialog, body);
        if (dialog.isVisible())
            dialog.reject();
    });
    dialog.exec();
    EXPECT_EQ(answers.timedOut(), 0);

    // The pack lists the screens from the bottom layer up.
    const OvDataPack screens = manager()->screensPack();
    QStringList names;
    for (int i = 0; i < screens.childCount(); ++i) {
        st_MonitorInfoStru info;
        info.fromPack(screens.childAt(i));
        names << info.name;
    }
    EXPECT_EQ(names, (QStringList{"屏幕1", "屏幕2", "屏幕3", "屏幕4", "屏幕5", "屏幕6", "Hall", "屏幕7"}));
    const OvDataPack layout = manager()->toPack();
    EXPECT_EQ(layout.child(QStringLiteral("Screens")).childCount(), 8);

    // One view per screen on the real-stage canvas, with its layout geometry.
    (void)QTest::qWaitFor([&] { return window->screenViews().size() == 8; }, 5000);
    const QList<OvRenderRectBase *> views = window->screenViews();
    ASSERT_EQ(views.size(), 8);
    for (OvRenderRectBase *view : views) {
        auto *screen = dynamic_cast<OvMonitorItem *>(view->info().owner);
        ASSERT_TRUE(screen && screen->isScreen());
        EXPECT_EQ(view->info().source, reinterpret_cast<IOrvaneRenderObject *>(realCanvas.coreTarget()));
        const QRectF place = OvPointRectGeometry::pointRectToQRectF(screen->getInfo().position);
        EXPECT_EQ(OvPointRectGeometry::pointRectToQRectF(view->info().srcRect), place) << qPrintable(screen->getInfo().name);
        EXPECT_NEAR(place.width(), 480, 0.01);
        EXPECT_NEAR(place.height(), 540, 0.01);
        EXPECT_NE(view->renderItem(), nullptr) << "the core holds the view";
    }
    manager()->releaseAnalogMonitor(window);
    OvRealStageCanvases::install(nullptr);
}

} // namespace MonitorTest
