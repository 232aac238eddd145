#include "ovconfig/OvConfiger.h"
#include "process/OvPowerControl.h"
#include "shutdown/OvSystemShutDown.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace {

// Records what would have happened; never touches the machine.
class RecordingPower : public OvPowerControl
{
public:
    Permission permission = Permission::Allowed;
    bool accept = true;
    QStringList *journal = nullptr;
    int powerOffs = 0;

    Permission canPowerOff() override { return permission; }
    Permission canReboot() override { return permission; }
    bool powerOff(QString* error) override
    {
        ++powerOffs;
        *journal << "powerOff";
        if (!accept)
            *error = "refused by test";
        return accept;
    }
    bool reboot(QString*) override { return false; }
    std::unique_ptr<OvKeepAwake> keepAwake(const QString&, const QString&, QString*) override { return nullptr; }
};

class OvSystemShutDownTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_settings = std::make_unique<OvConfiger>(OvConfigLocations::underRoot(m_root.path()));
        m_settings->loadConfig();
        m_power.journal = &m_journal;
        m_now = QDateTime(QDate(2024, 3, 1), QTime(12, 0, 0));
    }

    std::unique_ptr<OvSystemShutDown> makeShutDown(bool enable, int time)
    {
        m_settings->setConfigValue("ShutDownEnable", enable);
        m_settings->setConfigValue("ShutDownTime", time);
        auto shutDown = std::make_unique<OvSystemShutDown>(m_settings.get(), &m_power);
        shutDown->setClock([this] { return m_now; });
        shutDown->setProjectSaver([this](QString* error) {
            m_journal << "save";
            if (!m_saveWorks)
                *error = "disk full";
            return m_saveWorks;
        });
        shutDown->setProjectCloser([this] { m_journal << "close"; });
        shutDown->loadSettings();
        return shutDown;
    }

    void at(const QTime& time, int dayOffset = 0)
    {
        m_now = QDateTime(QDate(2024, 3, 1).addDays(dayOffset), time);
    }

    QTemporaryDir m_root;
    std::unique_ptr<OvConfiger> m_settings;
    RecordingPower m_power;
    QStringList m_journal;
    QDateTime m_now;
    bool m_saveWorks = true;
};

} // namespace

TEST_F(OvSystemShutDownTest, IntervalFollowsTheTimeLeft)
{
    const struct { QTime now; int target; int interval; } cases[] = {
        {QTime(23, 59, 30), 0, OvSystemShutDown::kFastInterval},
        {QTime(21, 58, 50), 22 * 3600, OvSystemShutDown::kFastInterval},
        {QTime(21, 58, 49), 22 * 3600, OvSystemShutDown::kSlowInterval},
        {QTime(22, 0, 1), 22 * 3600, OvSystemShutDown::kSlowInterval},
    };
    for (const auto& c : cases) {
        at(c.now);
        auto shutDown = makeShutDown(true, c.target);
        EXPECT_EQ(shutDown->timerInterval(), c.interval) << c.now.toString().toStdString();
        EXPECT_TRUE(shutDown->isTimerActive());
    }
}

TEST_F(OvSystemShutDownTest, SavesClosesThenPowersOffAtTheSetSecond)
{
    at(QTime(21, 59, 59));
    auto shutDown = makeShutDown(true, 22 * 3600);
    shutDown->tick();
    EXPECT_TRUE(m_journal.isEmpty());
    at(QTime(22, 0, 0));
    shutDown->tick();
    EXPECT_EQ(m_journal, (QStringList{"save", "close", "powerOff"}));
    shutDown->tick();
    EXPECT_EQ(m_power.powerOffs, 1) << "once per day";
}

TEST_F(OvSystemShutDownTest, LateTickStillFiresThatDayAndOnlyOnce)
{
    at(QTime(21, 59, 40));
    auto shutDown = makeShutDown(true, 22 * 3600);
    at(QTime(22, 0, 3));    // the process was busy over the set second
    shutDown->tick();
    EXPECT_EQ(m_power.powerOffs, 1);
    at(QTime(22, 1, 3));
    shutDown->tick();
    EXPECT_EQ(m_power.powerOffs, 1);

    m_power.accept = false;  // the first one failed: the next is a day later
    at(QTime(21, 59, 59), 1);
    shutDown->tick();
    at(QTime(22, 0, 1), 1);
    shutDown->tick();
    EXPECT_EQ(m_power.powerOffs, 2);
}

TEST_F(OvSystemShutDownTest, LateTickAcrossMidnightFires)
{
    at(QTime(23, 59, 59));
    auto shutDown = makeShutDown(true, 0);
    at(QTime(0, 0, 2), 1);
    shutDown->tick();
    EXPECT_EQ(m_power.powerOffs, 1);
}

TEST_F(OvSystemShutDownTest, StartingAfterTheSetTimeDoesNotPowerOff)
{
    at(QTime(23, 0, 0));
    auto shutDown = makeShutDown(true, 22 * 3600);
    shutDown->tick();
    at(QTime(23, 1, 0));
    shutDown->tick();
    EXPECT_EQ(m_power.powerOffs, 0);
}

TEST_F(OvSystemShutDownTest, DisabledNeverFires)
{
    at(QTime(21, 59, 59));
    auto shutDown = makeShutDown(false, 22 * 3600);
    EXPECT_FALSE(shutDown->isTimerActive());
    at(QTime(22, 0, 0));
    m_settings->setConfigValue("ShutDownTime", 22 * 3600 + 1);
    m_settings->setConfigValue("ShutDownTime", 22 * 3600);
    shutDown->tick();
    EXPECT_EQ(m_power.powerOffs, 0);
}

TEST_F(OvSystemShutDownTest, SettingsChangesFollowTheKeys)
{
    at(QTime(12, 0, 0));
    auto shutDown = makeShutDown(false, 22 * 3600);
    const int interval = shutDown->timerInterval();

    shutDown->onSettingsChanged({"Volume"});
    EXPECT_FALSE(shutDown->isEnabled());

    m_settings->setConfigValue("ShutDownEnable", true);
    EXPECT_TRUE(shutDown->isEnabled());
    EXPECT_TRUE(shutDown->isTimerActive());
    EXPECT_EQ(shutDown->timerInterval(), interval);

    m_settings->setConfigValue("ShutDownTime", 12 * 3600 + 30);
    EXPECT_EQ(shutDown->shutDownTime(), 12 * 3600 + 30);
    EXPECT_EQ(shutDown->timerInterval(), OvSystemShutDown::kFastInterval);

    // A time set to a moment just past never fires for that moment.
    m_settings->setConfigValue("ShutDownTime", 12 * 3600 - 10);
    shutDown->tick();
    EXPECT_EQ(m_power.powerOffs, 0);

    m_settings->setConfigValue("ShutDownEnable", false);
    EXPECT_FALSE(shutDown->isTimerActive());
}

TEST_F(OvSystemShutDownTest, NotPermittedClosesNothingAndTellsTheUser)
{
    m_power.permission = OvPowerControl::Permission::Denied;
    at(QTime(21, 59, 59));
    auto shutDown = makeShutDown(true, 22 * 3600);
    QSignalSpy failed(shutDown.get(), &OvSystemShutDown::shutDownFailed);
    at(QTime(22, 0, 0));
    shutDown->tick();
    EXPECT_TRUE(m_journal.isEmpty());
    ASSERT_EQ(failed.count(), 1);
    EXPECT_FALSE(failed.at(0).at(0).toString().isEmpty());
}

TEST_F(OvSystemShutDownTest, UnsavedProjectStopsTheShutDown)
{
    m_saveWorks = false;
    at(QTime(21, 59, 59));
    auto shutDown = makeShutDown(true, 22 * 3600);
    QSignalSpy failed(shutDown.get(), &OvSystemShutDown::shutDownFailed);
    EXPECT_FALSE(shutDown->systemShutDown());
    EXPECT_EQ(m_journal, QStringList{"save"});
    ASSERT_EQ(failed.count(), 1);
    EXPECT_TRUE(failed.at(0).at(0).toString().contains("disk full"));
}

TEST_F(OvSystemShutDownTest, RefusedPowerOffIsReported)
{
    m_power.accept = false;
    at(QTime(12, 0, 0));
    auto shutDown = makeShutDown(true, 22 * 3600);
    QSignalSpy failed(shutDown.get(), &OvSystemShutDown::shutDownFailed);
    EXPECT_FALSE(shutDown->systemShutDown());
    EXPECT_EQ(m_journal, (QStringList{"save", "close", "powerOff"}));
    ASSERT_EQ(failed.count(), 1);
    EXPECT_TRUE(failed.at(0).at(0).toString().contains("refused by test"));
}

TEST_F(OvSystemShutDownTest, TimeOutsideTheDayNeverFires)
{
    at(QTime(23, 59, 59));
    auto shutDown = makeShutDown(true, 86400);
    at(QTime(0, 0, 1), 1);
    shutDown->tick();
    EXPECT_EQ(m_power.powerOffs, 0);
}
