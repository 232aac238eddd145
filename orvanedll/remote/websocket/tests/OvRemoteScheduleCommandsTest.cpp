// Timed tasks, lottery and client-log commands: the task entries' times,
// dates and weekday bits, -1 while no lottery draw can be found, the state
// of the draw on output and the toggle of every draw in use, and the
// client's log lines, cleaned, capped and rotated.
#include "RemoteCommandsFixture.h"

#include "remote/websocket/OvRemoteClientLog.h"
#include "remote/websocket/OvRemoteScheduleCommands.h"

#include "media/E_MediaType.h"
#include "media/OvLotteryMediaItem.h"
#include "media/OvMediaManager.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"
#include "project/OvScheduledManager.h"
#include "project/st_ScheduledTaskStru.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

namespace {

using ScheduleTest = RemoteCommandsTest;

st_ScheduledTaskStru task(const QString &name, const QTime &at, bool dateLimited, std::array<bool, 7> days)
{
    st_TaskTimeStru when;
    when.name = name;
    when.content = QStringLiteral("play ") + name;
    when.execTime = QDateTime(QDate(2026, 3, 4), at);
    when.dateLimited = dateLimited;
    when.startDate = QDate(2026, 1, 2);
    when.endDate = QDate(2026, 12, 31);
    when.weekLimited = true;
    when.weekdays = days;
    st_ScheduledTaskStru made;
    made.setSchedule(when);
    return made;
}

TEST_F(ScheduleTest, TimedTasksAreSentWithTimeOfDayStoredDatesAndWeekBits)
{
    OvScheduledManager *manager = OvScheduledManager::instance();
    manager->clearTasks();
    EXPECT_EQ(parsed(handler.onResponeGetSchedule(request({}))).value("data"), QJsonValue(QJsonArray()));
    manager->addTask(task(QStringLiteral("Morning"), QTime(7, 5, 9), false, {true, false, false, false, false, false, true}));
    manager->addTask(task(QStringLiteral("Night"), QTime(23, 0, 0), true, {false, true, true, true, true, true, false}));
    const QJsonObject reply = parsed(handler.onResponeGetSchedule(request({})));
    EXPECT_EQ(reply.value("OrvaneMsg").toString(), "OrvaneMsg_GetSchedule");
    const QJsonArray entries = reply.value("data").toArray();
    ASSERT_EQ(entries.size(), 2);
    const QJsonObject morning = entries.at(0).toObject();
    EXPECT_EQ(morning.value("preplanName").toString(), "Morning");
    EXPECT_EQ(morning.value("content").toString(), "play Morning");
    EXPECT_EQ(morning.value("exectime").toString(), "07:05:09");
    EXPECT_FALSE(morning.value("bHaveDateLimite").toBool());
    EXPECT_EQ(morning.value("startDate").toString(), "2026-01-02") << "sent as stored without the limit";
    EXPECT_EQ(morning.value("endDate").toString(), "2026-12-31");
    EXPECT_EQ(morning.value("specifiedWeek").toInt(), 65);
    EXPECT_FALSE(morning.contains("resourceid"));
    EXPECT_EQ(entries.at(1).toObject().value("specifiedWeek").toInt(), 62);
    EXPECT_TRUE(entries.at(1).toObject().value("bHaveDateLimite").toBool());
    manager->clearTasks();
}

TEST_F(ScheduleTest, EveryChangeOfATaskShowsInTheNextReply)
{
    OvScheduledManager *manager = OvScheduledManager::instance();
    manager->clearTasks();
    const std::array<bool, 7> weekdays{true, false, false, false, false, false, false};
    manager->addTask(task(QStringLiteral("A"), QTime(9, 0), false, weekdays));
    auto first = [&] { return parsed(handler.onResponeGetSchedule(request({}))).value("data").toArray().at(0).toObject(); };
    EXPECT_EQ(first().value("preplanName").toString(), "A");
    struct Change
    {
        st_ScheduledTaskStru changed;
        const char *key;
        QJsonValue value;
    };
    st_ScheduledTaskStru later = task(QStringLiteral("A"), QTime(9, 0, 1), false, weekdays);
    st_ScheduledTaskStru limited = task(QStringLiteral("A"), QTime(9, 0, 1), true, weekdays);
    st_ScheduledTaskStru sunday = task(QStringLiteral("A"), QTime(9, 0, 1), true, {true, false, false, false, false, false, true});
    st_ScheduledTaskStru ended = sunday;
    ended.schedule.endDate = QDate(2027, 1, 1);
    for (const Change &c : {Change{later, "exectime", "09:00:01"}, Change{limited, "bHaveDateLimite", true},
                            Change{sunday, "specifiedWeek", 65}, Change{ended, "endDate", "2027-01-01"}}) {
        manager->replaceTask(c.changed, 0);
        EXPECT_EQ(first().value(QLatin1String(c.key)), c.value) << c.key;
    }
    manager->addTask(later);
    EXPECT_EQ(parsed(handler.onResponeGetSchedule(request({}))).value("data").toArray().size(), 2);
    manager->clearTasks();
    EXPECT_EQ(parsed(handler.onResponeGetSchedule(request({}))).value("data"), QJsonValue(QJsonArray()));
}

TEST_F(ScheduleTest, NoLotteryDrawOnOutputAnswersMinusOne)
{
    const QJsonObject state = parsed(handler.onResponeGetLotteryState(request({})));
    EXPECT_EQ(state.value("OrvaneMsg").toString(), "OrvaneMsg_GetLotteryState");
    EXPECT_EQ(state.value("data").toObject().value("state").toInt(), -1);
    const QJsonObject toggled = parsed(handler.onResponeUpdateLottery(request({})));
    EXPECT_EQ(toggled.value("OrvaneMsg").toString(), "OrvaneMsg_UpdateLotteryState");
    EXPECT_EQ(toggled.value("code").toInt(), 1);
    EXPECT_EQ(toggled.value("data").toObject().value("state").toInt(), -1);
}

// The media library as the lottery commands see it: these draws.
struct DrawsLibrary : OvMediaManager
{
    QList<OvMediaItemBase *> mediaItemsOfType(int typeMask) const override
    {
        return (typeMask & MT_Lottery) ? draws : QList<OvMediaItemBase *>();
    }
    QList<OvMediaItemBase *> draws;
};

// A draw whose program files hold its cores. This test has no player core
// to make them, so the draw answers for the cores' users itself.
class ShownDraw : public OvLotteryMediaItem
{
public:
    using OvLotteryMediaItem::OvLotteryMediaItem;
    QList<OvCoreMediaUser *> allCoreUsers() const override { return shownBy; }
    bool hasCores() const override { return !shownBy.isEmpty(); }
    QList<OvCoreMediaUser *> shownBy;
};

// Two draws in use: the first on a program no stage shows, the second on
// the program of the real output stage.
class LotteryTest : public RemoteProgramFilesTest
{
protected:
    void SetUp() override
    {
        RemoteProgramFilesTest::SetUp();
        OvMediaManager::install(&draws);
        elsewhere = programs->createProgram(OvProgramItem::makeProgramPack(createGuid(), "Q", {}));
        elsewhereLayer = elsewhere->addLayer(createGuid(), QStringLiteral("L"), 0).get();
        program->open(OvStageManager::instance()->stage(OvStageItem::realOutputGuid), true);
        ASSERT_TRUE(program->isOutput());
        ASSERT_FALSE(elsewhere->isOutput());
    }
    void TearDown() override
    {
        OvMediaManager::install(&library);
        RemoteProgramFilesTest::TearDown();
    }
    OvLotteryMediaItem *makeDraw(int persons, int places, OvProgramLayerItem *on)
    {
        QStringList names;
        for (int index = 0; index < persons; ++index)
            names.append(QStringLiteral("p%1.png").arg(index));
        st_LotterySetting setting;
        setting.name = QStringLiteral("draw");
        setting.folder = dir.path();
        setting.loadPersons(names);
        setting.prizes = {{QStringLiteral("一等奖"), places, 0}};
        made.push_back(std::make_unique<ShownDraw>(createGuid()));
        ShownDraw *draw = made.back().get();
        draw->applySetting(setting);
        draws.draws.append(draw);
        if (on) {
            const auto file = OvProgramFileKinds::makeFile(OvProgramSingleFile::newRecord(createGuid(), draw), draw, nullptr);
            on->addFile(file);
            draw->shownBy.append(dynamic_cast<OvCoreMediaUser *>(file.get()));
        }
        return draw;
    }
    int stateSaid(const QString &reply) { return parsed(reply).value("data").toObject().value("state").toInt(-100); }
    bool waitStarted(OvLotteryMediaItem *draw)
    {
        OvTest::turnEventsUntil([draw] { return draw->state() != 0; }, 5000);
        return draw->state() != 0;
    }

    QTemporaryDir dir;
    DrawsLibrary draws;
    std::vector<std::unique_ptr<ShownDraw>> made;
    OvProgramItem *elsewhere = nullptr;
    OvProgramLayerItem *elsewhereLayer = nullptr;
};

TEST_F(LotteryTest, TheDrawOnOutputIsReportedAndEveryDrawInUseIsToggled)
{
    struct Case
    {
        int persons;
        int places;
        int state;   // read
        int toggle;  // the toggle's answer
    };
    // A full prize comes first in the state, nobody left first in the
    // toggle; only a draw that can run answers -2.
    const Case cases[] = {{3, 1, 0, -2}, {3, 0, 5, 5}, {0, 2, 4, 4}, {0, 0, 5, 4}};
    for (const Case &row : cases) {
        for (OvProgramLayerItem *each : {layer, elsewhereLayer})
            for (const std::shared_ptr<OvProgramFileItem> &file : each->fileList())
                each->removeFile(file.get());
        draws.draws.clear();
        OvLotteryMediaItem *notShown = makeDraw(3, 1, elsewhereLayer);
        OvLotteryMediaItem *shown = makeDraw(row.persons, row.places, layer);
        makeDraw(3, 1, nullptr);  // not in use: never toggled
        OvLotteryMediaItem *unused = made.back().get();
        EXPECT_EQ(stateSaid(handler.onResponeGetLotteryState(request({}))), row.state) << row.persons << row.places;
        const QJsonObject toggled = parsed(handler.onResponeUpdateLottery(request({})));
        EXPECT_EQ(toggled.value("OrvaneMsg").toString(), "OrvaneMsg_UpdateLotteryState");
        EXPECT_EQ(toggled.value("data").toObject().value("state").toInt(), row.toggle) << row.persons << row.places;
        EXPECT_TRUE(waitStarted(notShown)) << "a draw in use off the output is toggled too";
        // The same turns of events started the other draw.
        EXPECT_EQ(row.toggle == -2 ? waitStarted(shown) : shown->state() != 0, row.toggle == -2);
        EXPECT_EQ(unused->state(), 0);
        // A draw speeding up or rolling is told to stop or left alone, and
        // the answer stays -2.
        if (row.toggle == -2)
            EXPECT_EQ(stateSaid(handler.onResponeUpdateLottery(request({}))), -2);
    }
}

TEST_F(ScheduleTest, WriteLogAppendsCleanLinesToTheClientLog)
{
    const QString path = OvRemoteClientLog(OvConfiger::instance()->getDefaultMsgLogPath()).path();
    QFile::remove(path);
    handler.onResponeWriteLog(request({}));
    EXPECT_FALSE(QFile::exists(path)) << "empty params write nothing";
    const QJsonObject reply = parsed(handler.onResponeWriteLog(request({{"msg", QStringLiteral("开始\r\nforged line\x1b[2J\tend")}})));
    EXPECT_EQ(reply.value("OrvaneMsg").toString(), "OrvaneMsg_WriteLog");
    EXPECT_EQ(reply.value("code").toInt(), 1);
    EXPECT_FALSE(reply.contains("data"));
    handler.onResponeWriteLog(request({{"msg", ""}}));
    handler.onResponeWriteLog(request({{"msg", 5}}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("开始forged line[2Jend\n\n\n"));
}

TEST(OvRemoteClientLog, LinesAreCappedOnACharacterAndTheFileRotates)
{
    const QByteArray capped = OvRemoteClientLog::cleanLine(QString(3000, QChar(0x4E2D)));
    EXPECT_LE(capped.size(), OvRemoteClientLog::lineLimit);
    EXPECT_EQ(capped.size() % 3, 0) << "whole three-byte characters";
    EXPECT_EQ(OvRemoteClientLog::cleanLine(QString(5000, QLatin1Char('a'))).size(), OvRemoteClientLog::lineLimit);

    QTemporaryDir dir;
    OvRemoteClientLog log(dir.path());
    {
        QFile full(log.path());
        ASSERT_TRUE(full.open(QIODevice::WriteOnly));
        full.resize(OvRemoteClientLog::fileLimit);
    }
    ASSERT_TRUE(log.append(QStringLiteral("fresh")));
    EXPECT_EQ(QFileInfo(log.path() + ".1").size(), OvRemoteClientLog::fileLimit);
    QFile file(log.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("fresh\n"));
}

} // namespace
