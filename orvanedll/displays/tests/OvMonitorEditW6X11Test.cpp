// The W6 port editor in its framed dialog on a real X display, driven as a
// person drives it: xdotool clicks output card 2's port 1, types brightness
// 200, picks "1280x720" and presses Apply; the simulated W6 device's records
// then hold the port's block byte for byte and the W6 output follows the
// port. Further edits and Cancel leave the card model as it was applied.
// The dialog is also pictured in Chinese and in English at its own size
// (OV_W6_SHOTS=<folder> keeps the pictures). The case runs in a child of
// this program on a private Xvfb display; without xdotool it is skipped.
#include "W6EditFixture.h"
#include "XdotoolDriving.h"

#include "shell/tests/OvEnglishCatalogues.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvXvfbChildRun.h"

#include "dialogs/OvFrameDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

namespace MonitorTest {
namespace {

const char *const shotsVariable = "OV_W6_SHOTS";

// The dialog as the program editor opens it, run modally; `drive` runs
// once it shows and ends it.
int runDialog(OvMonitorEditWidgetW6 *body, const std::function<void(OvFrameDialog &)> &drive)
{
    OvFrameDialog dialog(QCoreApplication::translate("OvMonitorEditWidgetW6", "W6屏幕管理"), body,
                         OvFrameDialog::Ok | OvFrameDialog::Cancel | OvFrameDialog::Apply, nullptr);
    dialog.setMargin(16, 20, 16, 20);
    dialog.setMaxEnable();
    OvDialogAutoAnswer answers;
    answers.setTimeout(90000);
    answers.run([&](QWidget *window) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window, 5000));
        QTest::qWait(300);
        drive(dialog);
    });
    const int result = dialog.exec();
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(answers.timedOut(), 0);
    return result;
}

// Widgets of the body that reach past it or past their parent.
QStringList misplaced(QWidget *body)
{
    QStringList found;
    for (QWidget *w : body->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->isWindow())
            continue;
        if (!w->parentWidget()->rect().contains(w->geometry()))
            found << QStringLiteral("%1#%2 (%5,%6 %7x%8) sticks out of %3#%4 (%9x%10)")
                         .arg(QLatin1String(w->metaObject()->className()), w->objectName(),
                              QLatin1String(w->parentWidget()->metaObject()->className()),
                              w->parentWidget()->objectName())
                         .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                         .arg(w->parentWidget()->width()).arg(w->parentWidget()->height());
    }
    return found;
}

struct W6EditOnX11Child : W6EditTest
{
    void driveApplyThenCancel(OvFrameDialog &dialog, OvMonitorEditWidgetW6 *body, W6MonitorItem *item)
    {
        const Ui::OvMonitorEditWidgetW6 &ui = body->form();
        ASSERT_TRUE(clickAt(body->cardWidget(OvMonitorEditWidgetW6::OutputPort, 2)->port(1)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return ui.label_portName_2->text() == QLatin1String("OUT2-1"); }, 5000));
        ASSERT_TRUE(clickAt(ui.spinBox_brightnessOut));
        ASSERT_TRUE(keys({QStringLiteral("ctrl+a")}));
        ASSERT_TRUE(type(QStringLiteral("200")));
        // Not Return: that is the dialog's Ok.
        ASSERT_TRUE(keys({QStringLiteral("Tab")}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return ui.slider_brightnessOut->value() == 200; }, 5000));
        ASSERT_TRUE(clickAt(ui.comboBox_Resolution));
        QAbstractItemView *list = ui.comboBox_Resolution->view();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 5000));
        QTest::qWait(200);
        ASSERT_TRUE(clickAt(list->viewport(), list->visualRect(list->model()->index(2, 0)).center()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return ui.lineEdit_Width->text() == QLatin1String("1280"); }, 5000));
        EXPECT_EQ(ui.comboBox_Resolution->currentText(), QStringLiteral("1280x720"));
        ASSERT_TRUE(device->calls.isEmpty()) << "nothing reaches the device before Apply";
        ASSERT_TRUE(clickAt(dialog.button(OvFrameDialog::Apply)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return device->calls.size() >= 2; }, 5000));

        // Port (2, 1) stands at x 1100, y 100; the resolution makes it 1280 x 720.
        const QByteArray block =
            words({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1100, 100, 2380, 820, 200, 200, 200, 128, 128, 128});
        ASSERT_EQ(deviceOperations(), (QStringList{"outputPort", "apply"}));
        EXPECT_EQ(device->calls[0].first, 2);
        EXPECT_EQ(device->calls[0].second, 1);
        EXPECT_EQ(device->calls[0].record.toHex(), block.toHex());
        EXPECT_EQ(device->calls[1].first, 2);
        EXPECT_EQ(item->getInfo().name, QStringLiteral("LED-A"));
        EXPECT_FALSE(item->getInfo().bClosed);
        EXPECT_TRUE(body->isVisible()) << "Apply keeps the dialog open";

        // Further edits, then Cancel.
        ASSERT_TRUE(clickAt(ui.spinBox_brightnessOut));
        ASSERT_TRUE(keys({QStringLiteral("ctrl+a")}));
        ASSERT_TRUE(type(QStringLiteral("50")));
        ASSERT_TRUE(keys({QStringLiteral("Tab")}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return ui.slider_brightnessOut->value() == 50; }, 5000));
        ASSERT_TRUE(clickAt(ui.checkBox_enableOutput));
        ASSERT_TRUE(clickAt(dialog.button(OvFrameDialog::Cancel)));
    }
};

TEST(W6EditOnX11, XdotoolEditsAnOutputPortAndAppliesIt)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "needs xdotool";
    QProcessEnvironment env;
    if (qEnvironmentVariableIsSet(shotsVariable))
        env.insert(QString::fromLatin1(shotsVariable), qEnvironmentVariable(shotsVariable));
    const OvXvfbChildResult run = runChildOnXvfb(QStringLiteral("W6EditOnX11Child.*"), 1600, 900, env);
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}

// Runs only inside the display the parent started.
TEST_F(W6EditOnX11Child, DISABLED_OnThisScreen)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    W6MonitorItem *item = addW6Output(QStringLiteral("屏幕1"), 2, 1, rect(0, 0, 1280, 720));
    ASSERT_NE(item, nullptr);

    // Pictures in both languages, every control inside the body.
    {
        OvEnglishCatalogues english;
        EXPECT_FALSE(english.loaded.isEmpty());
        auto *body = new OvMonitorEditWidgetW6;
        runDialog(body, [&](OvFrameDialog &dialog) {
            EXPECT_EQ(body->size(), QSize(1177, 610));
            EXPECT_EQ(body->form().label_3->text(), QStringLiteral("Inputs"));
            EXPECT_TRUE(misplaced(body).isEmpty()) << qPrintable(misplaced(body).join(QStringLiteral("; ")));
            keepShot(body->window(), QStringLiteral("w6-edit-en"), shotsVariable);
            EXPECT_TRUE(clickAt(dialog.button(OvFrameDialog::Cancel)));
        });
    }
    auto *body = new OvMonitorEditWidgetW6;
    const int result = runDialog(body, [&](OvFrameDialog &dialog) {
        EXPECT_EQ(body->size(), QSize(1177, 610));
        EXPECT_TRUE(misplaced(body).isEmpty()) << qPrintable(misplaced(body).join(QStringLiteral("; ")));
        keepShot(body->window(), QStringLiteral("w6-edit-zh"), shotsVariable);
        driveApplyThenCancel(dialog, body, item);
    });
    EXPECT_EQ(result, int(OvFrameDialog::Cancel));
    const auto model = modelPort<st_W6OutputPortInfo>(2, 1);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->m_nRBrightness, 200);
    EXPECT_TRUE(model->m_bEnableOutput);
    EXPECT_EQ(device->calls.size(), 2);
    EXPECT_FALSE(item->getInfo().bClosed);
}

} // namespace
} // namespace MonitorTest
