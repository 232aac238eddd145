// The send-settings panel and the output manager's send dialogs: what the
// panel shows and edits of each output's NDI or Spout settings, what Ok and
// Cancel apply, the push-stream dialog storing into the item it shows, and
// re-applying the NDI sends between bus messages 1019 and 1020.
#include "MonitorManagerFixture.h"

#include "displays/OvAnalogMonitor.h"

#include "displays/OvMonitorNDISettingPanel.h"
#include "displays/OvMonitorSender.h"
#include "displays/OvPushStreamDialogs.h"
#include "displays/OvPushStreamManager.h"
#include "shell/OvProjectStateProbe.h"
#include "support/OvBusRecorder.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/RecordingPlayer.h"

#include "dialogs/OvDialogContentBase.h"
#include "menus/OvDynamicMenu.h"
#include "menus/OvMenuCommandTable.h"
#include "menus/OvMenuManager.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

using namespace MonitorTest;

namespace {

st_MonitorSendConfig sendAt(bool on, int width, int height, int fps)
{
    st_MonitorSendConfig config;
    config.on = on;
    config.width = width;
    config.height = height;
    config.fps = fps;
    return config;
}

QComboBox *sizeBox(const OvMonitorNDISettingPanel &panel, int row)
{
    return qobject_cast<QComboBox *>(panel.table()->cellWidget(row, OvMonitorNDISettingPanel::ColumnSize));
}
QComboBox *rateBox(const OvMonitorNDISettingPanel &panel, int row)
{
    return qobject_cast<QComboBox *>(panel.table()->cellWidget(row, OvMonitorNDISettingPanel::ColumnRate));
}
QPushButton *sendButton(const OvMonitorNDISettingPanel &panel, int row)
{
    return qobject_cast<QPushButton *>(panel.table()->cellWidget(row, OvMonitorNDISettingPanel::ColumnSend));
}

struct SendSettingsTest : MonitorManagerTest
{
    void SetUp() override
    {
        MonitorManagerTest::SetUp();
        first = addOutput(QStringLiteral("LED-1"), rect(0, 0, 1920, 1080));
        second = addOutput(QStringLiteral("LED-2"), rect(1920, 0, 1920, 1080));
        // Sent from the screens over them, as a display station's outputs
        // are, not from windows of their own.
        for (OvMonitorItem *output : {first, second})
            manager()->releaseAnalogMonitor(output->bindedAnalog());
        first->getInfo().ndiConfig = sendAt(true, 1280, 720, 25);
        second->getInfo().ndiConfig = sendAt(false, 1000, 500, 12);
        second->getInfo().spoutConfig = sendAt(true, 800, 600, 30);
    }
    OvMonitorItem *first = nullptr;
    OvMonitorItem *second = nullptr;
};

// A push-stream body that shows the record it is given and hands back an
// edited one.
class RecordingPushBody : public OvDialogContentBase
{
public:
    void setParam(void *param) override { shown = static_cast<OvDataPack *>(param)->clone(); }
    void getParam(void *result) override
    {
        auto *record = static_cast<OvDataPack *>(result);
        record->setValue(QStringLiteral("url"), QStringLiteral("rtmp://127.0.0.1/live"));
    }
    // Refuses that many presses of Ok first.
    bool onOk() override { return refusals-- <= 0; }
    static OvDataPack shown;
    static int refusals;
};
OvDataPack RecordingPushBody::shown;
int RecordingPushBody::refusals = 0;

struct PushBodies : OvPushStreamDialogs
{
    OvDialogContentBase *createSettingsBody() override { return new RecordingPushBody; }
};

} // namespace

TEST_F(SendSettingsTest, ThePanelShowsEachOutputsSettingsAndEditsOnlyThatEntry)
{
    OvMonitorNDISettingPanel panel(0);
    ASSERT_EQ(panel.table()->rowCount(), 2) << "outputs only, no screens";
    EXPECT_EQ(panel.table()->columnCount(), 5);
    EXPECT_EQ(sizeBox(panel, 0)->currentText(), QStringLiteral("1280*720"));
    EXPECT_EQ(rateBox(panel, 0)->currentText(), QStringLiteral("25"));
    EXPECT_TRUE(sendButton(panel, 0)->isChecked());
    EXPECT_EQ(sizeBox(panel, 0)->count(), 17);
    EXPECT_EQ(rateBox(panel, 0)->count(), 7);
    EXPECT_TRUE(panel.settings().value(first) == first->getInfo().ndiConfig) << "filling changes nothing";

    sizeBox(panel, 0)->setCurrentText(QStringLiteral("1920*1080"));
    EXPECT_TRUE(panel.settings().value(first) == sendAt(true, 1920, 1080, 25));
    EXPECT_TRUE(panel.settings().value(second) == sendAt(false, 1000, 500, 12));
    EXPECT_EQ(first->getInfo().ndiConfig.width, 1280) << "the panel applies nothing";
}

TEST_F(SendSettingsTest, AValueTheListsLackShowsTheFirstEntryAndIsKeptUntilPicked)
{
    OvMonitorNDISettingPanel panel(0);
    EXPECT_EQ(sizeBox(panel, 1)->currentText(), QStringLiteral("1920*1080"));
    EXPECT_EQ(rateBox(panel, 1)->currentText(), QStringLiteral("1"));
    EXPECT_TRUE(panel.settings().value(second) == sendAt(false, 1000, 500, 12));
    rateBox(panel, 1)->setCurrentText(QStringLiteral("30"));
    EXPECT_TRUE(panel.settings().value(second) == sendAt(false, 1000, 500, 30));
}

TEST_F(SendSettingsTest, KindOneEditsTheSpoutSettingsAndTogglingTwiceLeavesTheEntry)
{
    OvMonitorNDISettingPanel panel(1);
    EXPECT_EQ(sizeBox(panel, 1)->currentText(), QStringLiteral("800*600"));
    EXPECT_TRUE(sendButton(panel, 1)->isChecked());
    sendButton(panel, 1)->click();
    EXPECT_FALSE(panel.settings().value(second).on);
    sendButton(panel, 1)->click();
    EXPECT_TRUE(panel.settings().value(second) == sendAt(true, 800, 600, 30));
    EXPECT_TRUE(panel.settings().value(first) == first->getInfo().spoutConfig);
}

TEST_F(SendSettingsTest, OkAppliesTheEditedSendsAndCancelNothing)
{
    MediaTest::RecordingPlayer player;
    PlayerLoader loader(&player);
    OvDialogAutoAnswer answers;
    answers.run([](QWidget *dialog) {
        auto *panel = dialog->findChild<OvMonitorNDISettingPanel *>();
        ASSERT_TRUE(panel);
        sendButton(*panel, 1)->click();
        sizeBox(*panel, 1)->setCurrentText(QStringLiteral("1280*720"));
        rateBox(*panel, 1)->setCurrentText(QStringLiteral("25"));
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    });
    runMenuCommand(OvMonitorManager::ndiMenuCommand);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_FALSE(second->getInfo().ndiConfig.on) << "cancelled";

    answers.run([](QWidget *dialog) {
        auto *panel = dialog->findChild<OvMonitorNDISettingPanel *>();
        ASSERT_TRUE(panel);
        sendButton(*panel, 1)->click();
        sizeBox(*panel, 1)->setCurrentText(QStringLiteral("1280*720"));
        rateBox(*panel, 1)->setCurrentText(QStringLiteral("25"));
        QAbstractButton *ok = OvDialogAutoAnswer::findButton(dialog, QStringLiteral("确认"));
        ASSERT_TRUE(ok);
        ok->click();
    });
    manager()->ndiSendSetting();
    EXPECT_EQ(answers.answered(), 2);
    EXPECT_TRUE(second->getInfo().ndiConfig == sendAt(true, 1280, 720, 25));
    ASSERT_EQ(player.ndiSenders.size(), 1) << "only the changed output sends anew";
    EXPECT_EQ(player.ndiSenders[0]->calls.last(), QStringLiteral("Start"));
    EXPECT_TRUE(first->getInfo().ndiConfig == sendAt(true, 1280, 720, 25)) << "an unchanged entry does nothing";
    EXPECT_TRUE(player.spoutSenders.isEmpty());
    manager()->clearAll();
}

TEST_F(SendSettingsTest, TheMenuCommandsOpenTheirDialogs)
{
    OvDialogAutoAnswer answers;
    int kind = -1;
    answers.run([&kind](QWidget *dialog) {
        if (auto *panel = dialog->findChild<OvMonitorNDISettingPanel *>())
            kind = panel->kind();
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    });
    runMenuCommand(OvMonitorManager::spoutMenuCommand);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(kind, 1);
    EXPECT_TRUE(hasMenuCommand(OvMonitorManager::ndiMenuCommand));
    EXPECT_TRUE(hasMenuCommand(OvMonitorManager::pushStreamMenuCommand));
}

// The title bar's Settings menu is where the operator reaches both dialogs.
TEST_F(SendSettingsTest, TheSettingsMenuOpensBothSendDialogs)
{
    std::unique_ptr<OvDynamicMenu> menu(OvMenuManager::instance()->buildCaptionMenu(OvMenuManager::SettingsMenu, OvMenuEntryFunctions{}));
    ASSERT_NE(menu, nullptr);
    OvDialogAutoAnswer answers;
    QList<int> kinds;
    QStringList titles;
    for (int id : {OvMonitorManager::ndiMenuCommand, OvMonitorManager::spoutMenuCommand}) {
        QAction *entry = menu->actionOf(id);
        ASSERT_NE(entry, nullptr) << id;
        answers.run([&](QWidget *dialog) {
            titles << dialog->windowTitle();
            if (auto *panel = dialog->findChild<OvMonitorNDISettingPanel *>())
                kinds << panel->kind();
            OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
        });
        entry->trigger();
    }
    EXPECT_EQ(answers.answered(), 2);
    EXPECT_EQ(kinds, (QList<int>{0, 1}));
    EXPECT_EQ(titles, (QStringList{QStringLiteral("NDI发送"), QStringLiteral("Spout发送")}));
}

TEST_F(SendSettingsTest, ReapplyingForcesEveryNdiSendBetweenItsTwoMessagesAndLeavesSpout)
{
    MediaTest::RecordingPlayer player;
    PlayerLoader loader(&player);
    ASSERT_TRUE(second->updateSpoutSetting(sendAt(true, 640, 360, 25), false));
    first->getInfo().ndiConfig = sendAt(false, 1280, 720, 25);
    ASSERT_TRUE(first->updateNDISetting(sendAt(true, 1280, 720, 25), false));
    player.ndiSenders[0]->calls.clear();
    player.spoutSenders[0]->calls.clear();
    OvBusRecorder bus({OvMonitorManager::ndiReapplyBeginMessage, OvMonitorManager::ndiReapplyEndMessage});
    manager()->reapplyNdi();
    EXPECT_EQ(bus.ids, (QList<int>{1019, 1020}));
    EXPECT_EQ(player.ndiSenders[0]->calls.first(), QStringLiteral("SetVideoInput(0)"));
    EXPECT_FALSE(player.ndiSenders[0]->calls.contains(QStringLiteral("Start"))) << "it runs on";
    EXPECT_TRUE(player.spoutSenders[0]->calls.isEmpty());

    manager()->setRegistry(nullptr);
    bus.ids.clear();
    manager()->reapplyNdi();
    EXPECT_EQ(bus.ids, (QList<int>{1019, 1020})) << "paired without outputs too";
    manager()->setRegistry(registry);
    manager()->clearAll();
}

TEST_F(SendSettingsTest, NothingIsReappliedWhileAProjectOpensOrCloses)
{
    MediaTest::RecordingPlayer player;
    PlayerLoader loader(&player);
    ASSERT_TRUE(second->updateNDISetting(sendAt(true, 640, 360, 25), false));
    player.ndiSenders[0]->calls.clear();
    OvBusRecorder bus({OvMonitorManager::ndiReapplyBeginMessage, OvMonitorManager::ndiReapplyEndMessage});
    for (int state : {int(OvProjectState::Loading), int(OvProjectState::Closing)}) {
        static int current;
        current = state;
        OvProjectStateProbe::install([] { return current; });
        manager()->reapplyNdi();
    }
    OvProjectStateProbe::install(nullptr);
    EXPECT_TRUE(bus.ids.isEmpty());
    EXPECT_TRUE(player.ndiSenders[0]->calls.isEmpty());
    manager()->clearAll();
}

TEST_F(SendSettingsTest, ThePushStreamDialogShowsAndStoresTheOutputsPushItem)
{
    OvDataPack stored = manager()->pushStreamManager()->item(OvPushStreamManager::monitorItemKey);
    stored.setValue(QStringLiteral("url"), QStringLiteral("rtmp://127.0.0.1/old"));
    manager()->pushStreamManager()->applySettings(OvPushStreamManager::monitorItemKey, stored);

    const OvDataPack stageBefore = manager()->pushStreamManager()->item(OvPushStreamManager::stageItemKey);
    OvDialogAutoAnswer answers;
    manager()->pushStreamSetting();
    EXPECT_EQ(answers.answered(), 0) << "no dialog while the streaming area is not built";

    PushBodies bodies;
    OvPushStreamDialogs::install(&bodies);
    // The body's refusal keeps the dialog open; the next Ok takes it.
    RecordingPushBody::refusals = 1;
    bool openAfterRefusal = false;
    answers.run([&](QWidget *dialog) {
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
        openAfterRefusal = dialog->isVisible();
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    manager()->pushStreamSetting();
    OvPushStreamDialogs::install(nullptr);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(RecordingPushBody::refusals, -1) << "both presses asked the body";
    EXPECT_EQ(RecordingPushBody::shown.value(QStringLiteral("url")).toString(), QStringLiteral("rtmp://127.0.0.1/old"));
    const OvDataPack after = manager()->pushStreamManager()->item(OvPushStreamManager::monitorItemKey);
    EXPECT_EQ(after.value(QStringLiteral("url")).toString(), QStringLiteral("rtmp://127.0.0.1/live"));
    const OvDataPack written = manager()->pushStreamManager()->pack();
    ASSERT_EQ(written.childCount(), 1);
    EXPECT_EQ(written.childAt(0).value(QStringLiteral("url")).toString(), QStringLiteral("rtmp://127.0.0.1/live"))
        << "what the dialog applied is what the project stores";
    EXPECT_TRUE(manager()->pushStreamManager()->item(OvPushStreamManager::stageItemKey).compare(stageBefore))
        << "the stage's live push is left as it was";
}
