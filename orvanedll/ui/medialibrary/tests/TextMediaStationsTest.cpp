// Two stations as separate processes on 127.0.0.1, each on its own station
// core, the master relating with the other, each holding the same
// count-down and digital clock items (as a loaded project does): a
// count-down set on the master's timer page to 2 days, and a clock set on
// its clock page to the day-first style of a two-digit year, go out as the
// pages' setting commands and leave the other station's items with the same
// records, the name the timer page gave included.
#include "network/tests/OvLockStepCoreStation.h"

#include "commands/MediaNumClockSetting.h"
#include "commands/MediaTimerSetting.h"
#include "features/creation/OvClockSettingDlg.h"
#include "features/creation/OvPositiveTime.h"
#include "media/OvCountDownMediaItem.h"
#include "media/OvNumClockMediaItem.h"

#include "command/OvCommandManager.h"
#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace TextMediaStationsTest {

using CommandsTest::say;
using CommandsTest::StationProcess;

const QString countDownId = QStringLiteral("{5A1D2E3F-0A1B-4C2D-8E3F-0000000C0D01}");
const QString clockId = QStringLiteral("{5A1D2E3F-0A1B-4C2D-8E3F-0000000C1C02}");
const QString stationCase = QStringLiteral("TextMediaStations.DISABLED_StationProcess");
constexpr int backupRole = 4;
constexpr int masterRole = 2;

QString packDigest(const st_MediaInfoStru &record)
{
    OvDataPack pack;
    record.pack(pack);
    return QString::fromLatin1(
        QCryptographicHash::hash(OvDataPack::toByteArray(pack), QCryptographicHash::Md5).toHex());
}

// The timer page as its opener runs it: a copy of the record with the
// item's name, two days of count-down, then the page's setting command.
void setTimer(OvCountDownMediaItem &timer)
{
    st_CountDownMediaStru record = timer.timerRecord();
    record.requestedName = timer.name();
    const QString former = timer.name();
    OvPositiveTime page(OvPositiveTime::CountDown);
    page.setParam(&record);
    page.findChild<QLineEdit *>(QStringLiteral("lineEdit_name"))->setText(QStringLiteral("开场倒计时"));
    page.findChild<QComboBox *>(QStringLiteral("timerModelCom"))->setCurrentIndex(0);
    page.findChild<QSpinBox *>(QStringLiteral("spinBox"))->setValue(2);
    page.findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(3);
    page.getParam(&record);
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::TimerSetting>(&timer, record, former));
}

// The clock page over a record of two-digit years, the day-first style
// chosen.
void setClock(OvNumClockMediaItem &clock)
{
    st_ClockMediaStru record = clock.clockRecord();
    record._fmtOfDate = QStringLiteral("yy-MM-dd");
    record._bDate = true;
    OvClockSettingDlg page;
    page.setParam(&record);
    page.findChild<QComboBox *>(QStringLiteral("comboBox_dateFmt"))->setCurrentIndex(1);
    page.getParam(&record);
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::NumClockSetting>(&clock, record));
}

int runStation()
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    OvConfiger::instance()->setConfigValue(QStringLiteral("Language"), QStringLiteral("zh_cn"));
    InvokerHelper::initOnLoad();
    OvCountDownMediaItem timer(countDownId, 1, QStringLiteral("倒计时"));
    OvNumClockMediaItem clock(clockId);
    NetworkTest::CoreEnvironmentStation station(false);
    return station.runLines([&](const QString &line) {
        if (line == QLatin1String("timer")) {
            setTimer(timer);
            say(QStringLiteral("timer set"));
        } else if (line == QLatin1String("clock")) {
            setClock(clock);
            say(QStringLiteral("clock set"));
        } else if (line == QLatin1String("records")) {
            say(QStringLiteral("records name=%1 length=%2 unit=%3 date=%4 timer=%5 clock=%6")
                    .arg(timer.name())
                    .arg(timer.timerRecord()._timingLength)
                    .arg(timer.timerRecord()._iUnit)
                    .arg(clock.clockRecord()._fmtOfDate, packDigest(timer.timerRecord()),
                         packDigest(clock.clockRecord())));
        }
    });
}

TEST(TextMediaStations, DISABLED_StationProcess)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    EXPECT_EQ(runStation(), 0);
}

// The slave's records, asked until they are the master's (the command
// arrives after its sending).
QString recordsLike(StationProcess &slave, const QString &wanted)
{
    QString seen;
    for (int attempt = 0; attempt < 100 && seen != wanted; ++attempt) {
        slave.send("records");
        slave.waitFor(QStringLiteral("records "), 1000);
        const QStringList lines = slave.said().split('\n').filter("records ");
        seen = lines.isEmpty() ? QString() : lines.last().section("records ", 1).trimmed();
        if (seen != wanted)
            InvokerHelper::waitUntil(100, [] { return false; });
    }
    return seen;
}

TEST(TextMediaStations, ACountDownOfTwoDaysAndADayFirstClockReachTheOtherStationAsTheyAre)
{
    NetworkTest::CoreStationPair pair(stationCase, backupRole, masterRole);
    ASSERT_TRUE(pair.joined()) << pair.all().toStdString();
    pair.slave.send("records");
    const QString before = pair.slave.valueAfter("records");
    pair.master.send("timer");
    ASSERT_TRUE(pair.master.waitFor("sent 247 flags 20 to 1")) << pair.master.said().toStdString();
    pair.master.send("clock");
    ASSERT_TRUE(pair.master.waitFor("sent 231 flags 20 to 1")) << pair.master.said().toStdString();
    pair.master.send("records");
    const QString master = pair.master.valueAfter("records");
    ASSERT_TRUE(master.startsWith("name=开场倒计时 length=172800 unit=3 date=dd/MM/yy ")) << master.toStdString();
    EXPECT_NE(before, master);
    EXPECT_EQ(recordsLike(pair.slave, master), master) << pair.all().toStdString();
}

} // namespace TextMediaStationsTest
