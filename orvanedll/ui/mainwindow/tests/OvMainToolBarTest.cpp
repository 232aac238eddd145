// The main tool bar as the main window builds it: its station buttons follow
// the station's role, main-menu ids run its actions, the frame-rate switch
// announces its real state, and the label keeps the operator's text.
#include "ui/mainwindow/OvMainToolBarActions.h"

#include "shell/OvShortCutManager.h"
#include "shell/OvToolBar.h"
#include "shell/tests/OvStationFakes.h"

#include "menus/OvMenuCommandTable.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include "support/OvDialogAutoAnswer.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The station network fake, recording the automatic relation switches.
class Stations : public OvTest::StationFakes
{
public:
    void autoBuildRelations(int roleMask, bool on) override { switches.append({roleMask, on}); }
    QList<std::pair<int, bool>> switches;
};

// Keeps the bool each frame-rate message carried.
class OverlayMessages : public QObject
{
public:
    OverlayMessages() { OvMsgEngine::instance()->subscribe(this, OvMainToolBarActions::FrameRateOverlay); }
    ~OverlayMessages() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<bool> states;

protected:
    void customEvent(QEvent *event) override
    {
        const auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        const bool *state = any ? any->valueAs<bool>() : nullptr;
        ASSERT_NE(state, nullptr);
        states.append(*state);
    }
};

void setSetting(const char *key, const QVariant &value)
{
    OvConfiger::instance()->setConfigValue(QString::fromLatin1(key), value);
}

QAction *action(OvToolBar &bar, const char *name)
{
    return bar.findChild<QAction *>(QString::fromLatin1(name));
}

class MainToolBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setSetting("ShowFPS", false);
        setSetting("0SlaveAutoConnect", false);
        setSetting("CustomLabelText", QString());
    }
    Stations stations;
};

} // namespace

TEST_F(MainToolBarTest, StationButtonsFollowTheLocalRole)
{
    struct Case { int role; QStringList visible; };
    const Case cases[] = {
        {1, {"actionConnectControlled", "actionUpdate"}},
        {2, {"actionConnectSlaves", "actionConnectBackups", "actionUpdateSlaves", "actionUpdate"}},
        {3, {"actionUpdate"}},
        {0, {}},
    };
    const char *stationActions[] = {"actionConnectControlled", "actionConnectSlaves", "actionConnectBackups",
                                    "actionUpdateSlaves", "actionUpdate"};
    for (const Case &c : cases) {
        stations.role = c.role;
        OvToolBar bar;
        bar.initActions();
        bar.show();
        QApplication::processEvents();
        for (const char *name : stationActions) {
            EXPECT_EQ(action(bar, name)->isVisible(), c.visible.contains(QString::fromLatin1(name)))
                << "role " << c.role << " " << name;
            // The button on the bar shows or hides with it.
            QToolButton *button = nullptr;
            for (QToolButton *b : bar.findChildren<QToolButton *>())
                if (b->defaultAction() == action(bar, name))
                    button = b;
            ASSERT_NE(button, nullptr) << name;
            EXPECT_EQ(button->isVisible(), c.visible.contains(QString::fromLatin1(name))) << "role " << c.role << " " << name;
        }
        // The other buttons stay whatever the role.
        EXPECT_TRUE(action(bar, "actionBrightness")->isVisible());
        EXPECT_TRUE(action(bar, "actionShowFps")->isVisible());
    }
}

TEST_F(MainToolBarTest, ARoleChangeTurnsAConnectedRoleOffAndBreaksItsRelations)
{
    OvToolBar bar;
    bar.initActions();
    QAction *slaves = action(bar, "actionConnectSlaves");
    slaves->trigger();
    ASSERT_TRUE(slaves->isChecked());
    EXPECT_EQ(slaves->text(), QStringLiteral("断开主从连接"));
    ASSERT_EQ(stations.switches.size(), 1);
    EXPECT_EQ(stations.switches.last(), std::make_pair(8, true));

    OvMsgEngine::instance()->sendMessage(OvMainToolBarActions::StationRoleChanged, std::any(), false);
    EXPECT_FALSE(slaves->isChecked());
    EXPECT_EQ(slaves->text(), QStringLiteral("连接从端"));
    EXPECT_EQ(stations.switches.last(), std::make_pair(8, false));
}

TEST_F(MainToolBarTest, MainMenuIdsRunTheBarsOwnActions)
{
    OvToolBar bar;
    bar.initActions();
    struct Case { int id; const char *name; int mask; };
    for (const Case &c : {Case{1112, "actionConnectSlaves", 8}, Case{1111, "actionConnectBackups", 4}}) {
        runMenuCommand(c.id);
        EXPECT_TRUE(action(bar, c.name)->isChecked()) << c.id;
        EXPECT_EQ(stations.switches.last(), std::make_pair(c.mask, true)) << c.id;
        runMenuCommand(c.id);
        EXPECT_FALSE(action(bar, c.name)->isChecked()) << c.id;
        EXPECT_EQ(stations.switches.last(), std::make_pair(c.mask, false)) << c.id;
    }
    // Connect controlled ends (2310) is a control end's button.
    stations.role = 1;
    OvMsgEngine::instance()->sendMessage(OvMainToolBarActions::StationRoleChanged, std::any(), false);
    runMenuCommand(2310);
    EXPECT_TRUE(action(bar, "actionConnectControlled")->isChecked());
    EXPECT_EQ(action(bar, "actionConnectControlled")->text(), QStringLiteral("断开受控端"));
    EXPECT_EQ(stations.switches.last(), std::make_pair(2, true));
    runMenuCommand(1114);
    EXPECT_TRUE(action(bar, "actionShowFps")->isChecked());
}

TEST_F(MainToolBarTest, StoredSlaveAutoConnectConnectsTheSlavesAtStart)
{
    setSetting("0SlaveAutoConnect", true);
    OvToolBar bar;
    bar.initActions();
    EXPECT_TRUE(action(bar, "actionConnectSlaves")->isChecked());
    EXPECT_EQ(stations.switches.last(), std::make_pair(8, true));
}

TEST_F(MainToolBarTest, FrameRateSwitchAnnouncesItsRealState)
{
    {
        OverlayMessages messages;
        setSetting("ShowFPS", false);
        OvToolBar bar;
        bar.initActions();
        EXPECT_FALSE(action(bar, "actionShowFps")->isChecked());
        EXPECT_EQ(action(bar, "actionShowFps")->text(), QStringLiteral("显示帧率"));
        EXPECT_TRUE(messages.states.isEmpty());
    }
    OverlayMessages messages;
    setSetting("ShowFPS", true);
    OvToolBar bar;
    bar.initActions();
    QAction *fps = action(bar, "actionShowFps");
    EXPECT_TRUE(fps->isChecked());
    EXPECT_EQ(fps->text(), QStringLiteral("隐藏帧率"));
    EXPECT_EQ(messages.states, QList<bool>{true});
    fps->trigger();
    EXPECT_EQ(fps->text(), QStringLiteral("显示帧率"));
    EXPECT_FALSE(OvConfiger::instance()->getConfigBool(QStringLiteral("ShowFPS")));
    EXPECT_EQ(messages.states, (QList<bool>{true, false}));
}

TEST_F(MainToolBarTest, PushButtonsNameTheirKeysAndFireTheApplicationShortcut)
{
    QWidget receiver;
    OvShortCutManager::instance()->setReceiver(&receiver);
    int created = 0;
    OvShortCutManager::instance()->addShortcut(QStringLiteral("Ctrl+N"), QKeySequence(QStringLiteral("Ctrl+N")),
                                               [&created] { ++created; });
    OvToolBar bar;
    bar.initActions();
    const QStringList texts{QStringLiteral("新建工程[Ctrl+N]"), QStringLiteral("打开工程[Ctrl+O]"),
                            QStringLiteral("保存工程[Ctrl+S]"), QStringLiteral("画布+[Ctrl++]"),
                            QStringLiteral("画布-[Ctrl+-]"), QStringLiteral("回原点[Ctrl+R]")};
    int i = 0;
    for (const char *name : {"actionNewProject", "actionOpenProject", "actionSaveProject", "actionZoomIn",
                             "actionZoomOut", "actionBackToOrigin"})
        EXPECT_EQ(action(bar, name)->text(), texts.at(i++)) << name;
    QToolButton *newProject = nullptr;
    for (QToolButton *button : bar.findChildren<QToolButton *>())
        if (button->defaultAction() == action(bar, "actionNewProject"))
            newProject = button;
    ASSERT_NE(newProject, nullptr);
    bar.show();
    QTest::mouseClick(newProject, Qt::LeftButton);
    EXPECT_EQ(created, 1);
    // Every button shows its picture.
    for (QToolButton *button : bar.findChildren<QToolButton *>())
        EXPECT_FALSE(button->icon().isNull()) << qPrintable(button->defaultAction()->objectName());
    OvShortCutManager::instance()->removeShortcut(QStringLiteral("Ctrl+N"));
    OvShortCutManager::instance()->setReceiver(nullptr);
}

TEST_F(MainToolBarTest, LabelShowsTheStoredTextAndIsEditedWithControlClick)
{
    setSetting("CustomLabelText", QStringLiteral("一号厅"));
    OvToolBar bar;
    bar.resize(1200, 40);
    bar.initActions();
    bar.show();
    QLineEdit *label = bar.customLabel();
    EXPECT_EQ(label->text(), QStringLiteral("一号厅"));
    EXPECT_EQ(label->geometry(), QRect(1200 - 260, 6, 250, 40 - 12));
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_TRUE(label->isReadOnly());
    QTest::mouseClick(label, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FALSE(label->isReadOnly());
    EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    label->selectAll();
    QTest::keyClicks(label, QStringLiteral("Hall 2"));
    QTest::keyClick(label, Qt::Key_Return);
    EXPECT_TRUE(label->isReadOnly());
    EXPECT_EQ(label->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(OvConfiger::instance()->value(QStringLiteral("CustomLabelText")).toString(), QStringLiteral("Hall 2"));
}

TEST_F(MainToolBarTest, UpdateSlavesKeepsOnlyChosenSlavesWithARelation)
{
    OvNetData slave;
    slave.name = QStringLiteral("s1");
    slave.address = QHostAddress(QStringLiteral("10.0.0.2"));
    slave.role = 8;
    const QString s1 = stations.addNode(slave, true).peerKey();
    slave.name = QStringLiteral("s2");
    slave.address = QHostAddress(QStringLiteral("10.0.0.3"));
    const QString s2 = stations.addNode(slave, true).peerKey();
    stations.related = QStringList{s2, s1};
    EXPECT_EQ(OvMainToolBarActions::relatedSlaves({s1, QStringLiteral("other"), s2}), (QStringList{s1, s2}));
    EXPECT_TRUE(OvMainToolBarActions::relatedSlaves({}).isEmpty());
}

TEST_F(MainToolBarTest, UpdateSlavesWithoutAStationNetworkSaysWhy)
{
    stations.core = false;
    OvToolBar bar;
    bar.initActions();
    OvDialogAutoAnswer answers;
    QString shown;
    answers.run([&shown](QWidget *dialog) {
        for (QLabel *label : dialog->findChildren<QLabel *>())
            shown += label->text();
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    });
    action(bar, "actionUpdateSlaves")->trigger();
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_TRUE(shown.contains(QStringLiteral("多机联网"))) << qPrintable(shown);
}

// Outputs never adjusted show their pictures as they are: both sliders
// start in the middle, which the outputs take as "unchanged".
TEST_F(MainToolBarTest, BrightnessDialogStartsInTheMiddleWhenNothingWasSet)
{
    OvConfiger::instance()->removeConfigValue(QStringLiteral("RT_OutputBrightness"));
    OvConfiger::instance()->removeConfigValue(QStringLiteral("RT_OutputContrast"));
    OvToolBar bar;
    bar.initActions();
    OvDialogAutoAnswer answers;
    QList<int> shown;
    answers.run([&](QWidget *dialog) {
        for (const char *name : {"slider_brightness", "slider_contrast"})
            if (auto *slider = dialog->findChild<QSlider *>(QLatin1String(name)))
                shown << slider->value();
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    });
    runMenuCommand(1110);
    EXPECT_EQ(shown, (QList<int>{50, 50}));
}

TEST_F(MainToolBarTest, BrightnessButtonOpensTheDialogWhoseSlidersSetTheOutputs)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("RT_OutputBrightness"), 80);
    OvToolBar bar;
    bar.initActions();
    OvDialogAutoAnswer answers;
    int shownBrightness = -1;
    QString title;
    answers.run([&](QWidget *dialog) {
        title = dialog->windowTitle();
        auto *slider = dialog->findChild<QSlider *>(QStringLiteral("slider_brightness"));
        ASSERT_NE(slider, nullptr);
        shownBrightness = slider->value();
        slider->setValue(55);
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    });
    // The main menu's entry (1110) runs the same action.
    runMenuCommand(1110);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(shownBrightness, 80);
    // The facade's command sets the outputs' brightness.
    for (int i = 0; i < 50 && OvConfiger::instance()->getConfigInt(QStringLiteral("RT_OutputBrightness")) != 55; ++i)
        QTest::qWait(20);
    EXPECT_EQ(OvConfiger::instance()->getConfigInt(QStringLiteral("RT_OutputBrightness")), 55);
}
