// Pre-plan edits made on a master reach the station that follows it: a
// second process of this program holds the same show (the same clip, groups
// and pre-plan under the same GUIDs) and is a backup, a role the content
// commands go to, on its own station core, which this process's master core
// relates with over 127.0.0.1. On the master, in a real window on a private
// Xvfb display, the operator renames a group by typing into its row, drags
// the pre-plan's tile onto the renamed group's row, types a fade of 2.3 s,
// presses 5 in the shortcut field and chooses "停止播放" in the file's end-mode
// menu, all with xdotool; the other station ends with the same groups and
// the same pre-plan record.
#include "PropertyPanelsTestSupport.h"

#include "ui/medialibrary/OvMediaDisplayWidget.h"
#include "ui/medialibrary/OvMediaLibWidget.h"
#include "ui/medialibrary/OvMediaPlayContainer.h"
#include "ui/medialibrary/OvPrePlanGroupWidget.h"
#include "ui/medialibrary/OvTabContainerWidget.h"
#include "ui/propertypanels/OvMediaInfoItem.h"
#include "ui/propertypanels/OvMediaInfoWidget.h"
#include "ui/propertypanels/OvPrePlanInfoPage.h"
#include "ui/propertypanels/OvShortcutsDlg.h"

#include "kit/OvOrderListWidget.h"
#include "msgbus/OvMsgEngine.h"
#include "network/tests/OvLockStepCoreStation.h"
#include "support/OvXvfbChildRun.h"
#include "widgets/OvToolButton.h"


#include <QApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTest>

namespace PrePlanStationsCases {

using namespace PropertyPanelsTest;

const QString clipId = QStringLiteral("{7A1B2C3D-0000-4E5F-8A9B-00000000C001}");
const QString firstGroupId = QStringLiteral("{7A1B2C3D-0000-4E5F-8A9B-00000000A001}");
const QString secondGroupId = QStringLiteral("{7A1B2C3D-0000-4E5F-8A9B-00000000A002}");
const QString cueId = QStringLiteral("{7A1B2C3D-0000-4E5F-8A9B-00000000B001}");
const QString followerCase = QStringLiteral("PrePlanStations.DISABLED_FollowerStation");
const QString masterCase = QStringLiteral("PrePlanStations.DISABLED_MasterOnX");
constexpr int followerRole = 4;

// The same show on every station: two groups and a pre-plan of one clip.
struct PrePlanStations : PanelTest
{
    void buildShow(const QString &clipPath)
    {
        OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
        clip = manager.addMediaFile(media, QStringLiteral("clip"), MT_Video, clipPath, QFileInfo(clipPath).size(), clipId);
        settle();
        first = manager.createGroup(firstGroupId, QStringLiteral("甲组"), 8, prePlanRoot, -1, false, true);
        second = manager.createGroup(secondGroupId, QStringLiteral("乙组"), 8, prePlanRoot, -1, false, true);
        OvDataPack layer;
        layer.setName(QStringLiteral("layer"));
        FileSpec file;
        file.media = clip;
        // The file is the same file on every station, as a project read
        // on each of them gives.
        OvDataPack placed = fileOf(file);
        placed.setValue(QStringLiteral("guid"), QStringLiteral("{7A1B2C3D-0000-4E5F-8A9B-00000000E001}"));
        layer.appendChild(placed);
        OvDataPack layers;
        layers.setName(QStringLiteral("LayerList"));
        layers.appendChild(layer);
        OvDataPack program;
        program.setName(QStringLiteral("Program"));
        program.setValue(QStringLiteral("guid"), QStringLiteral("{7A1B2C3D-0000-4E5F-8A9B-00000000D001}"));
        program.appendChild(layers);
        OvDataPack element;
        element.setName("PrePlan");
        element.setValue("name", QStringLiteral("开场"));
        element.setValue("guid", cueId);
        element.appendChild(program);
        cue = dynamic_cast<OvPrePlanMediaItem *>(manager.addPrePlanItem(first, element));
        turn();
    }
    void TearDown() override
    {
        OvConfiger::instance()->removeConfigValue(QStringLiteral("SyncCommandEnable"));
        PanelTest::TearDown();
    }
    // The groups in order, where the pre-plan is, and its record.
    QString state() const
    {
        QStringList groups;
        for (int row = 0; OvMediaGroup *group = prePlanRoot->childGroupAt(row); ++row)
            groups << group->name();
        auto *holder = cue ? qobject_cast<OvMediaGroup *>(cue->parent()) : nullptr;
        const auto files = cue ? cue->programFiles() : OvPrePlanMediaItem::FileRecords();
        const st_ProgramFileInfoStru *file = files.isEmpty() ? nullptr : files.first().get();
        return QStringLiteral("groups=%1 cue=%2 in=%3 key=%4 end=%5 mode=%6 count=%7")
            .arg(groups.join(QLatin1Char(',')), holder ? holder->name() : QStringLiteral("none"))
            .arg(cue ? cue->inDuration() : -1)
            .arg(cue ? cue->shortcut() : QStringLiteral("none"))
            .arg(file ? file->endMode : -1)
            .arg(file ? file->playMode : -1)
            .arg(file ? file->playCount : -1);
    }

    OvMediaItemBase *clip = nullptr;
    OvMediaGroup *first = nullptr;
    OvMediaGroup *second = nullptr;
    QPointer<OvPrePlanMediaItem> cue;
};

// The other station: the show built when told, its state on request.
TEST_F(PrePlanStations, DISABLED_FollowerStation)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    // Each command that arrives is in its log, for a failure message.
    NetworkTest::CoreEnvironmentStation station(false);
    EXPECT_EQ(station.runLines([&](const QString &line) {
                  if (line.startsWith(QLatin1String("build "))) {
                      buildShow(line.mid(6));
                      CommandsTest::say(cue ? QStringLiteral("built") : QStringLiteral("not built"));
                  } else if (line == QLatin1String("state")) {
                      CommandsTest::say(QStringLiteral("state ") + state());
                  }
              }),
              0);
}

namespace {

void xdotool(const QStringList &steps)
{
    QProcess run;
    run.start(QStringLiteral("xdotool"), steps);
    for (int turn = 0; turn < 600 && run.state() != QProcess::NotRunning; ++turn)
        QTest::qWait(20);
    QTest::qWait(300);
}

QStringList at(const QPoint &point)
{
    return {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()), QStringLiteral("sleep"),
            QStringLiteral("0.2")};
}

QPoint centreOf(QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

QPoint rowCentre(QListWidget *list, int row)
{
    return list->viewport()->mapToGlobal(list->visualItemRect(list->item(row)).center());
}

} // namespace

// The master on the display: the group panel and the pre-plan page in one
// window, the other station a process of its own.
TEST_F(PrePlanStations, DISABLED_MasterOnX)
{
    if (!qEnvironmentVariableIsSet("OV_PREPLAN_STATIONS"))
        GTEST_SKIP() << "run on a private display by the case below";
    const QString clipPath = makeMedia(dir.path(), QStringLiteral("clip.mp4"), false);
    ASSERT_FALSE(clipPath.isEmpty());
    const QByteArray secret("pre-plan-stations-secret");
    QTemporaryDir homes;
    NetworkTest::CoreMaster master(secret, {QStringLiteral("%1:backup").arg(followerRole)});
    ASSERT_TRUE(master.start());
    CommandsTest::StationProcess backup(followerCase, homes.filePath("backup"), "backup", followerRole, secret, 0,
                                        master.stationEnvironment(0));
    ASSERT_TRUE(master.joined(backup)) << backup.said().toStdString();
    backup.send(QStringLiteral("build ") + clipPath);
    ASSERT_TRUE(backup.waitFor("built")) << backup.said().toStdString();

    OvConfiger::instance()->setConfigValue(QStringLiteral("PreplanGroupShow"), true);
    buildShow(clipPath);
    ASSERT_TRUE(cue);
    ASSERT_EQ(backup.askUntil(QStringLiteral("state"), state()), state()) << "both stations start alike";

    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *groups = new OvPrePlanGroupWidget(&window);
    auto *page = new OvPrePlanInfoPage(&window);
    layout->addWidget(groups, 2);
    layout->addWidget(page, 1);
    window.resize(1300, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Without a window manager the window is made active here, as a
    // person's first click would.
    QApplication::setActiveWindow(&window);
    window.activateWindow();
    QListWidget *list = groups->groupList();
    const int firstRow = prePlanRoot->indexOfChild(first);
    const int secondRow = prePlanRoot->indexOfChild(second);
    list->setCurrentRow(firstRow);
    QTest::qWait(300);

    // The row's menu: a click on the row, a right click, the rename entry
    // (after the delete entry) chosen by keys, then the name typed.
    xdotool(at(rowCentre(list, secondRow)) << QStringLiteral("click") << QStringLiteral("1") << QStringLiteral("sleep")
                                           << QStringLiteral("0.3") << QStringLiteral("click") << QStringLiteral("3")
                                           << QStringLiteral("sleep") << QStringLiteral("0.6") << QStringLiteral("key")
                                           << QStringLiteral("Down") << QStringLiteral("key") << QStringLiteral("Down")
                                           << QStringLiteral("key") << QStringLiteral("Return"));
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("Encore")});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    if (qEnvironmentVariableIsSet("OV_SCREENSHOT_DIR"))
        window.grab().save(qEnvironmentVariable("OV_SCREENSHOT_DIR") + QStringLiteral("/preplan-stations-renamed.png"));
    EXPECT_EQ(second->name(), QStringLiteral("Encore"));

    // The pre-plan's tile dragged onto the renamed group's row.
    list->setCurrentRow(firstRow);
    QTest::qWait(300);
    OvTabContainerWidget *shown = groups->getMediaLibWidget()->currentTabContainer();
    auto *grid = shown ? qobject_cast<OvMediaPlayContainer *>(shown->container(OvTabContainerWidget::ThumbView)) : nullptr;
    ASSERT_TRUE(grid && grid->tileOf(cue));
    const QPoint from = centreOf(grid->tileOf(cue));
    const QPoint to = rowCentre(list, secondRow);
    QStringList drag = at(from) << QStringLiteral("mousedown") << QStringLiteral("1");
    for (int step = 1; step <= 10; ++step)
        drag << at(from + (to - from) * step / 10);
    xdotool(drag << QStringLiteral("mouseup") << QStringLiteral("1"));
    EXPECT_EQ(cue->parent(), second) << "moved by command on this station";

    // The page: a fade typed, the shortcut key pressed, the end mode chosen.
    OvMsgEngine::instance()->sendPointer(OvPrePlanInfoPage::ItemSelected,
                                         static_cast<void *>(static_cast<OvMediaItemBase *>(cue.data())), false);
    QTest::qWait(300);
    xdotool(at(centreOf(page->dbSpin_InDuration)) << QStringLiteral("click") << QStringLiteral("1"));
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    xdotool({QStringLiteral("type"), QStringLiteral("2.3")});
    xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
    EXPECT_EQ(cue->inDuration(), 2300);
    xdotool(at(centreOf(page->lineEdit_shortCut)) << QStringLiteral("click") << QStringLiteral("1"));
    xdotool({QStringLiteral("key"), QStringLiteral("5")});
    EXPECT_EQ(cue->shortcut(), QStringLiteral("5"));
    ASSERT_EQ(page->fileRows().size(), 1);
    QWidget *endMode = page->fileRows().first()->content()->endModeButton();
    xdotool(at(centreOf(endMode)) << QStringLiteral("click") << QStringLiteral("1") << QStringLiteral("sleep")
                                  << QStringLiteral("0.6") << QStringLiteral("key") << QStringLiteral("Down")
                                  << QStringLiteral("key") << QStringLiteral("Down") << QStringLiteral("key")
                                  << QStringLiteral("Down") << QStringLiteral("key") << QStringLiteral("Return"));
    for (int turn = 0; turn < 100 && cue->programFiles().value(0) && cue->programFiles().first()->endMode != 0; ++turn)
        QTest::qWait(50);
    const QString expected = state();
    EXPECT_TRUE(expected.contains(QStringLiteral(" cue=Encore in=2300 key=5 end=0 mode=2 count=1")))
        << qPrintable(expected);
    EXPECT_EQ(backup.askUntil(QStringLiteral("state"), expected), expected) << backup.said().toStdString();
    OvConfiger::instance()->removeConfigValue(QStringLiteral("PreplanGroupShow"));
}

TEST(PrePlanStationsOnX, EditsOnTheMasterGiveTheOtherStationTheSameGroupsAndRecords)
{
    if (!OvXvfbDisplay::isAvailable() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "no Xvfb or xdotool";
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("OV_PREPLAN_STATIONS"), QStringLiteral("1"));
    const OvXvfbChildResult run = runChildOnXvfb(masterCase, 1920, 1080, extra);
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}

} // namespace PrePlanStationsCases
