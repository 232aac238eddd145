#pragma once
// What the command tests share: a private settings store, a stage manager
// that records what it is asked, a sound-card mixer that records its calls,
// and helpers that run a command as one received from a peer.
#include "commands/OvSoundCardMixer.h"
#include "commands/OvStageControl.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace CommandsTest {

class RecordingMixer : public OvSoundCardMixer
{
public:
    RecordingMixer() { install(this); }
    ~RecordingMixer() override { install(nullptr); }
    void setMute(bool mute) override { calls.append(QStringLiteral("setMute(%1)").arg(mute)); }
    void setVolume(int volume) override { calls.append(QStringLiteral("setVolume(%1)").arg(volume)); }
    QStringList calls;
};

class RecordingStages : public OvStageControl
{
public:
    RecordingStages() { install(this); }
    ~RecordingStages() override { install(nullptr); }
    bool hasStage(const QString &guid) const override { return stages.contains(guid); }
    bool setCurrentStage(const QString &guid) override
    {
        calls.append(QStringLiteral("current(%1)").arg(guid));
        return stages.contains(guid);
    }
    void play(const QString &guid, qint64 clock) override { calls.append(QStringLiteral("play(%1,%2)").arg(guid).arg(clock)); }
    void pause(const QString &guid, qint64 clock) override { calls.append(QStringLiteral("pause(%1,%2)").arg(guid).arg(clock)); }
    void stop(const QString &guid, qint64 clock) override { calls.append(QStringLiteral("stop(%1,%2)").arg(guid).arg(clock)); }
    void black(const QString &guid, bool black, qint64 clock, std::function<void()> done) override
    {
        calls.append(QStringLiteral("black(%1,%2,%3)").arg(guid).arg(black).arg(clock));
        pendingDone = std::move(done);
    }
    bool isCurrentProgramPlaying(const QString &) const override { return programPlaying; }
    void showLastProgramCanvas(const QString &guid) override { calls.append(QStringLiteral("canvas(%1)").arg(guid)); }

    QStringList stages;
    QStringList calls;
    bool programPlaying = false;
    std::function<void()> pendingDone;
};

// A test suite whose settings live in a temporary folder for the run.
struct SettingsTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        static QTemporaryDir root;
        OvConfiger::setDefaultRegRoot(root.path());
    }
    OvConfiger *settings() { return OvConfiger::instance(); }
    void SetUp() override
    {
        for (const char *key : {"Mute", "Volume", "RT_BlackOutput", "RT_MuteQuitBlack", "RT_PlayProgQuitBlack",
                                "RT_Locked", "RealMode", "W6Mode", "SyncCommandEnable", "BlackForbidEdit"})
            settings()->removeConfigValue(QString::fromLatin1(key));
    }
};

// Rebuilds the command from a deep copy of its pack as a peer station does,
// with the origin the station network reports, and runs it there.
inline bool runAsReceived(const OvCMD::CommandPtr &sent, const OvCMD::CommandOrigin &origin)
{
    OvCMD::executeReceivedCommand(sent->type(), sent->args().clone(), origin);
    // The invoker runs it on the main thread's next turn.
    bool ran = false;
    OvCMD::postToMainThread([&ran] { ran = true; });
    for (int turn = 0; turn < 100 && !ran; ++turn)
        QCoreApplication::processEvents();
    return ran;
}

} // namespace CommandsTest
