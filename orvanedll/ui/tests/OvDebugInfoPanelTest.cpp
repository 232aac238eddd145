// The debug information panel: the report's fields and colours, the first
// report setting the controls, the manual clock row, the info boxes by key,
// the routes of a change (command here, with or without the peers; request
// 11009 only to a proven station, asking before decoding or rendering goes
// off), the remote refresh that never waits and skips a tick while a
// request is out, the answer to 10016 and the local page the performance tool shows.
#include "ui/OvDebugInfoPanel.h"
#include "ui/OvDebugInfoWidget.h"
#include "shell/tests/OvStationFakes.h"

#include "command/OvCommandBase.h"
#include "command/OvCommandFactory.h"
#include "datapack/OvDataPack.h"
#include "ovconfig/OvConfiger.h"
#include "shell/OvShellStyleSheets.h"
#include "support/OvBusRecorder.h"
#include "support/OvImageCompare.h"
#include "support/OvWaitUntil.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
const QString station = QStringLiteral("10.0.0.8:Orvane");

QString report(const QStringList &changes = {})
{
    QStringList parts{QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("79"), QStringLiteral("80"),
                      QStringLiteral("1:2:3:4"), QStringLiteral("5:6:7:8"), QStringLiteral("2"), QStringLiteral("1"),
                      QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
                      QStringLiteral("42"), QStringLiteral("1")};
    for (const QString &change : changes)
        parts[change.section(QLatin1Char('='), 0, 0).toInt()] = change.section(QLatin1Char('='), 1);
    return parts.join(QStringLiteral("***"));
}

class DebugPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static QTemporaryDir settings;
        OvConfiger::setDefaultRegRoot(settings.path());
        net.local.address = QHostAddress(QStringLiteral("10.0.0.1"));
        OvNetData node;
        node.address = QHostAddress(QStringLiteral("10.0.0.8"));
        node.identifier = QStringLiteral("Orvane");
        node.role = 8;
        net.addNode(node, true);
        net.proven.append(station);
    }
    template <class T>
    T *child(const char *name)
    {
        return panel.findChild<T *>(QString::fromLatin1(name));
    }
    QString text(const char *name) { return child<QLabel>(name)->text(); }
    QPushButton *button(const char *name) { return child<QPushButton>(name); }
    void remote() { panel.setProperty("RequestCon", station); }
    QVariantMap sentSettings(int at)
    {
        OvDataPack pack = OvDataPack::fromByteArray(net.requests.at(at).pack);
        return pack.value(QStringLiteral("_key0")).toMap();
    }

    OvTest::StationFakes net;
    OvDebugInfoPanel panel;
};

// Keeps the performance-setting commands the panel makes, built by the
// registered builder, and puts that builder back afterwards.
class CommandTrap
{
public:
    CommandTrap() : original(OvCMD::commandBuilderMap().at(7))
    {
        OvCMD::unregisterCommandBuilder(7);
        OvCMD::registerCommandBuilder(7, [this](const OvDataPack &pack) {
            OvCMD::CommandPtr command = original(pack);
            made.append(command);
            return command;
        });
    }
    ~CommandTrap()
    {
        OvCMD::unregisterCommandBuilder(7);
        OvCMD::registerCommandBuilder(7, original);
    }
    OvCMD::CommandBuilder original;
    QList<OvCMD::CommandPtr> made;
};
}

TEST_F(DebugPanel, ReportFieldsColoursAndTheFirstReportSettingTheControlsQuietly)
{
    remote();
    panel.startRefresh();
    panel.showReport(report());
    EXPECT_EQ(text("lb_Core"), QStringLiteral("3"));
    EXPECT_EQ(text("lb_File"), QStringLiteral("5"));
    EXPECT_EQ(text("lb_CPU"), QStringLiteral("79%"));
    EXPECT_TRUE(child<QLabel>("lb_CPU")->styleSheet().contains(QStringLiteral("rgb(8,109,8)")));
    EXPECT_EQ(text("lb_Memory"), QStringLiteral("80%"));
    EXPECT_TRUE(child<QLabel>("lb_Memory")->styleSheet().contains(QStringLiteral("rgb(255,0,0)")));
    EXPECT_EQ(text("lb_RealTime"), QStringLiteral("1:2:3:4"));
    EXPECT_EQ(text("lb_AdjustTime"), QStringLiteral("5:6:7:8"));
    EXPECT_EQ(child<QComboBox>("cmb_DrawLine")->currentIndex(), 2);
    EXPECT_EQ(child<QSpinBox>("spin_ManulClock")->value(), 42);
    EXPECT_TRUE(button("Chk_Log")->isChecked());
    EXPECT_TRUE(button("Chk_Decode")->isChecked());
    EXPECT_FALSE(button("Chk_Render")->isChecked());
    EXPECT_TRUE(button("Chk_ClockAdjust")->isChecked());
    EXPECT_FALSE(button("Chk_ClockSys")->isChecked());
    EXPECT_TRUE(button("Chk_Watch")->isChecked());
    EXPECT_TRUE(net.requests.isEmpty());   // setting the controls sent nothing
    EXPECT_FALSE(panel.controlsArePending());

    // A second report changes the labels only.
    panel.showReport(report({QStringLiteral("7=0"), QStringLiteral("2=12"), QStringLiteral("6=0")}));
    EXPECT_EQ(text("lb_CPU"), QStringLiteral("12%"));
    EXPECT_TRUE(button("Chk_Log")->isChecked());
    EXPECT_EQ(child<QComboBox>("cmb_DrawLine")->currentIndex(), 2);
    // 13 and 15 fields change nothing at all.
    for (const QString &wrong : {report().section(QStringLiteral("***"), 0, 12), report() + QStringLiteral("***x")}) {
        panel.showReport(wrong);
        EXPECT_EQ(text("lb_CPU"), QStringLiteral("12%"));
    }
    panel.startRefresh();
    EXPECT_TRUE(panel.controlsArePending());
}

TEST_F(DebugPanel, ManualClockRowFollowsClockSyncOnBackupsSlavesAndDisplays)
{
    remote();
    QWidget *row = child<QWidget>("frame_17");
    panel.showReport(report({QStringLiteral("11=1")}));
    EXPECT_FALSE(row->isVisibleTo(&panel));
    panel.showReport(report({QStringLiteral("11=0")}));
    EXPECT_TRUE(row->isVisibleTo(&panel));
    net.nodes[station].role = 2;   // a master keeps the row as it is
    panel.showReport(report({QStringLiteral("11=1")}));
    EXPECT_TRUE(row->isVisibleTo(&panel));
}

TEST_F(DebugPanel, InfoBoxesAreKeptByKeyAndDropped)
{
    panel.updateInfoBoxes({QStringLiteral("Default-GlobalInfo***engine"), QStringLiteral("a***clip***/m/clip.mp4***fps 25"),
                           QStringLiteral("b***pic***/m/p.png***null"), QStringLiteral("bad***entry")});
    ASSERT_EQ(panel.boxes().keys(), (QStringList{QStringLiteral("Default-GlobalInfo"), QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(panel.boxes().value(QStringLiteral("Default-GlobalInfo"))->title(), QStringLiteral("全局信息"));
    EXPECT_EQ(panel.boxes().value(QStringLiteral("a"))->text(), QStringLiteral("fps 25"));
    OvDebugInfoWidget *a = panel.boxes().value(QStringLiteral("a"));
    panel.updateInfoBoxes({QStringLiteral("Default-GlobalInfo***engine 2"), QStringLiteral("a***clip***/m/clip.mp4***fps 24")});
    EXPECT_EQ(panel.boxes().value(QStringLiteral("a")), a);   // reused
    EXPECT_EQ(a->text(), QStringLiteral("fps 24"));
    EXPECT_FALSE(panel.boxes().contains(QStringLiteral("b")));
    panel.updateInfoBoxes({QStringLiteral("Default-GlobalInfo***e"), QStringLiteral("b***pic***/m/p.png***null")});
    EXPECT_EQ(panel.boxes().keys(), (QStringList{QStringLiteral("Default-GlobalInfo"), QStringLiteral("b")}));
}

TEST_F(DebugPanel, RemoteChangesGoOnlyToProvenStationsAndAskBeforeTurningOutputOff)
{
    remote();
    panel.showReport(report());
    QStringList asked;
    bool agree = false;
    panel.confirmRemote = [&](QWidget *, const QString &question) {
        asked.append(question);
        return agree;
    };
    button("Chk_Watch")->click();   // off
    ASSERT_EQ(net.requests.size(), 1);
    EXPECT_EQ(net.requests.at(0).type, 11009);
    EXPECT_EQ(net.requests.at(0).name, station);
    EXPECT_EQ(sentSettings(0), (QVariantMap{{QStringLiteral("RT_SysMonitor"), false},
                                            {QStringLiteral("PerformConnent"), QStringLiteral("10.0.0.1")}}));
    EXPECT_TRUE(asked.isEmpty());

    button("Chk_Decode")->click();   // off: asked, declined
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(net.requests.size(), 1);
    EXPECT_TRUE(button("Chk_Decode")->isChecked());   // shown as it still is
    agree = true;
    button("Chk_Decode")->click();
    ASSERT_EQ(net.requests.size(), 2);
    EXPECT_EQ(sentSettings(1).value(QStringLiteral("RT_EnDecode")), QVariant(false));
    button("Chk_Decode")->click();   // on again: no question
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(net.requests.size(), 3);

    net.proven.clear();
    button("Chk_Log")->click();
    EXPECT_EQ(net.requests.size(), 3);
    EXPECT_TRUE(button("Chk_Log")->isChecked());
    child<QComboBox>("cmb_DrawLine")->setCurrentIndex(1);
    EXPECT_EQ(net.requests.size(), 3);
}

TEST_F(DebugPanel, LocalChangesRunTheCommandWithOrWithoutThePeers)
{
    CommandTrap trap;
    panel.setProperty("RequestCon", QStringLiteral("Local"));
    button("Chk_Render")->click();
    ASSERT_EQ(trap.made.size(), 1);
    EXPECT_NE(trap.made.at(0)->syncFlagWord(), 0);   // default: the peers run it too
    button("Chk_SwitchSys")->click();                 // "切换时同步" off
    child<QSpinBox>("spin_ManulClock")->setValue(7);
    ASSERT_EQ(trap.made.size(), 2);
    EXPECT_EQ(trap.made.at(1)->syncFlagWord(), 0);
    EXPECT_TRUE(net.requests.isEmpty());
}

TEST_F(DebugPanel, RemoteRefreshNeverWaitsAndSkipsTicksWhileARequestIsOut)
{
    remote();
    QElapsedTimer clock;
    clock.start();
    panel.refresh();
    panel.refresh();
    panel.refresh();
    EXPECT_LT(clock.elapsed(), 16);
    ASSERT_EQ(net.requests.size(), 1);
    EXPECT_EQ(net.requests.at(0).type, 10016);
    EXPECT_TRUE(panel.requestOutstanding());
    net.requests.at(0).done(QStringList{report(), QStringLiteral("Default-GlobalInfo***engine")}, true);
    EXPECT_EQ(text("lb_Core"), QStringLiteral("3"));
    EXPECT_EQ(panel.boxes().size(), 1);
    EXPECT_FALSE(panel.requestOutstanding());
    panel.refresh();
    ASSERT_EQ(net.requests.size(), 2);
    net.requests.at(1).done(QVariant(), false);   // no answer in time: nothing changes
    EXPECT_EQ(text("lb_Core"), QStringLiteral("3"));
    panel.refresh();
    EXPECT_EQ(net.requests.size(), 3);

    OvDebugInfoPanel noStation;
    noStation.refresh();   // no "RequestCon": nothing
    EXPECT_EQ(net.requests.size(), 3);
}

TEST_F(DebugPanel, DebugModeChangesOnlyThisMachinesSettingAndTellsTheBus)
{
    OvBusRecorder bus({1634});
    const bool before = OvConfiger::instance()->value(QStringLiteral("DevelopTool")).toBool();
    button("Chk_DebugMode")->click();
    EXPECT_EQ(OvConfiger::instance()->value(QStringLiteral("DevelopTool")).toBool(), !before);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return bus.ids.size() == 1; }, 10000));
    EXPECT_TRUE(net.requests.isEmpty());
}

TEST_F(DebugPanel, EachSwitchIsKnownToAScreenReaderByItsRowsName)
{
    const struct
    {
        const char *switchName;
        const char *spoken;
    } rows[] = {
        {"Chk_Log", "时钟校正日志"},   {"Chk_Decode", "启用解码"}, {"Chk_Render", "启用渲染"},
        {"Chk_ClockAdjust", "时间校正"}, {"Chk_ClockSys", "时钟同步"}, {"Chk_Watch", "监视工具"},
        {"Chk_DebugMode", "调试模式"},
    };
    for (const auto &row : rows) {
        QPushButton *control = button(row.switchName);
        ASSERT_TRUE(control) << row.switchName;
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(control);
        ASSERT_TRUE(spoken) << row.switchName;
        EXPECT_EQ(spoken->text(QAccessible::Name), QString::fromUtf8(row.spoken)) << row.switchName;
    }
}

TEST_F(DebugPanel, ReportsAnswerOnlyProvenPeersAndTheLocalPageShowsThem)
{
    EXPECT_FALSE(OvDebugInfoPanel::answerReportRequest(false).isValid());
    const QStringList answer = OvDebugInfoPanel::answerReportRequest(true).toStringList();
    ASSERT_GE(answer.size(), 2);
    EXPECT_EQ(answer.at(0).split(QStringLiteral("***")).size(), 14);
    EXPECT_TRUE(answer.at(1).startsWith(QStringLiteral("Default-GlobalInfo***")));

    // The performance tool's local page, as it makes it.
    OvDebugInfoPanel local;
    local.setProperty("RequestCon", QStringLiteral("Local"));
    local.startRefresh();
    EXPECT_TRUE(local.timer()->isActive());
    local.refresh();
    const QStringList fields = answer.at(0).split(QStringLiteral("***"));
    EXPECT_EQ(local.findChild<QLabel *>(QStringLiteral("lb_Core"))->text(), fields.at(0));
    EXPECT_EQ(local.findChild<QLabel *>(QStringLiteral("lb_CPU"))->text(), fields.at(2) + QLatin1Char('%'));
    EXPECT_TRUE(local.boxes().contains(QStringLiteral("Default-GlobalInfo")));
}

// The check box "切换时同步" draws its own text on the light panel: under
// the program's style sheet, whose text is light, it still reads.
TEST_F(DebugPanel, TheSyncOnSwitchCheckBoxsTextReadsOnThePanel)
{
    const QString sheet = qApp->styleSheet();
    qApp->setStyleSheet(loadApplicationStyleSheet());
    OvDebugInfoPanel shown;
    shown.resize(1077, 682);
    shown.show();
    QApplication::processEvents();
    QPushButton *box = shown.findChild<QPushButton *>(QStringLiteral("Chk_SwitchSys"));
    ASSERT_TRUE(box);
    // Right of the box's mark, where only its text is drawn.
    const QImage text = box->grab(QRect(20, 0, box->width() - 20, box->height())).toImage();
    qApp->setStyleSheet(sheet);
    EXPECT_GE(OvTest::strongestContrast(text), 4.5);
}
