// Session end and sleep: an unattended station saves (or writes the recovery
// copy) before it agrees to end; sleep pauses the stages of an open project.
#include "shell/OvSessionEndGuard.h"

#include "ovconfig/OvConfigLocations.h"
#include "ovconfig/OvConfiger.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
struct GuardFixture : ::testing::Test
{
    QTemporaryDir dir;
    OvConfiger settings{OvConfigLocations::underRoot(dir.path())};
    OvSessionEndGuard guard{&settings};
    QStringList calls;
    bool saveWorks = true;
    bool open = true;
    void SetUp() override
    {
        guard.isProjectOpen = [this] { return open; };
        guard.saveProject = [this] { calls << "save"; return saveWorks; };
        guard.writeRecoveryCopy = [this] { calls << "recovery"; return true; };
        guard.pauseAllStages = [this](int mode) { calls << QStringLiteral("pause%1").arg(mode); };
    }
};
}

TEST_F(GuardFixture, UnattendedSavesBeforeAgreeing)
{
    settings.setConfigValue(QStringLiteral("Unattended"), true);
    EXPECT_TRUE(guard.prepareSessionEnd());
    EXPECT_EQ(calls, QStringList{"save"});
}

TEST_F(GuardFixture, FailedSaveFallsBackToTheRecoveryCopy)
{
    settings.setConfigValue(QStringLiteral("Unattended"), true);
    saveWorks = false;
    EXPECT_TRUE(guard.prepareSessionEnd());
    EXPECT_EQ(calls, (QStringList{"save", "recovery"}));
}

TEST_F(GuardFixture, AttendedOrWithoutProjectNothingIsWritten)
{
    EXPECT_TRUE(guard.prepareSessionEnd());
    settings.setConfigValue(QStringLiteral("Unattended"), true);
    open = false;
    EXPECT_TRUE(guard.prepareSessionEnd());
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(GuardFixture, SleepPausesRealThenPreEditStagesOnlyWithAProject)
{
    guard.prepareForSleep(false);
    EXPECT_TRUE(calls.isEmpty());
    guard.prepareForSleep(true);
    EXPECT_EQ(calls, (QStringList{"pause1", "pause0"}));
    calls.clear();
    open = false;
    guard.prepareForSleep(true);
    EXPECT_TRUE(calls.isEmpty());
}
