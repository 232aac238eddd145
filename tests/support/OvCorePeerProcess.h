#pragma once
// A peer station as a process of its own on the real station core: this
// test program started again for a disabled case, in a settings folder of
// its own, with its name (also its identifier, so its key is
// "127.0.0.1:<name>"), its discovery port and the master's in its
// environment. `runCorePeer` is the child's side: the station network
// service on its own core, the configured clock master being the master's
// key, over a player whose clock reports synchronised once it follows (the
// product's clock request handler waits for that). It says "ready" once its
// core runs, then runs the lines it reads ("calls" says the player's calls
// so far, others go to the case's own handler).
#include "shell/OvSDNetwork.h"

#include "media/OvVideoPlayerLoader.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvChildCaseRun.h"
#include "support/OvStationCoreFixture.h"
#include "support/OvStationLines.h"
#include "support/OvWaitUntil.h"
#include "support/RecordingPlayer.h"

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

namespace OvTest {

inline QString stationKey(const QString &name)
{
    return QStringLiteral("127.0.0.1:") + name;
}

// A player whose clock says it is synchronised once it follows a master.
class FollowingPlayer : public MediaTest::RecordingPlayer
{
public:
    HRESULT GetClockSynced(int32_t *synced) override
    {
        *synced = settingCalls.filter(QStringLiteral("SetClockRunMode(1,")).isEmpty() ? 0 : 1;
        return S_OK;
    }
};

class FollowingPlayerLoader : public OvVideoPlayerLoader
{
public:
    IVideoPlayerCOM *player() override { return &recorder; }
    FollowingPlayer recorder;
};

// Environment names a peer process reads.
constexpr const char *peerNameVariable = "OV_STATION_NAME";
constexpr const char *peerPortVariable = "OV_STATION_PORT";
constexpr const char *masterPortVariable = "OV_STATION_MASTER_PORT";
constexpr const char *peerSecretVariable = "OV_STATION_SECRET";

inline bool isCorePeerProcess()
{
    return qEnvironmentVariableIsSet(peerNameVariable);
}

// The child's side: `secret` unless its environment gives another.
inline int runCorePeer(int role, const QByteArray &secret,
                       const std::function<void(OvSDNetwork &, const QString &)> &runLine = {})
{
    const QString name = qEnvironmentVariable(peerNameVariable);
    setStationSettings(QStringLiteral("host-") + name, role);
    OvConfiger::instance()->setConfigValue(QStringLiteral("ClockMaster"), stationKey(QStringLiteral("master")));
    FollowingPlayerLoader loader;
    OvVideoPlayerLoader::install(&loader);
    const QByteArray ownSecret = qEnvironmentVariableIsSet(peerSecretVariable) ? qgetenv(peerSecretVariable) : secret;
    int result = 1;
    {
        StationService station(loopbackStationSetup(name, quint16(qEnvironmentVariableIntValue(peerPortVariable)),
                                                    {quint16(qEnvironmentVariableIntValue(masterPortVariable))},
                                                    ownSecret));
        if (station.start()) {
            say(QStringLiteral("ready"));
            result = runLinesUntilQuit([&](const QString &line) {
                if (line == QLatin1String("calls"))
                    say(QStringLiteral("calls ") + loader.recorder.settingCalls.join(QLatin1Char(' ')));
                else if (runLine)
                    runLine(station.service(), line);
            });
        }
    }
    OvVideoPlayerLoader::install(nullptr);
    return result;
}

// A peer process, the disabled case `testCase` of this program.
class CorePeerProcess
{
public:
    // `wrapper`: the command line before the program (one that gives it a
    // mount namespace of its own, say).
    CorePeerProcess(const QString &testCase, const QString &name, quint16 port, quint16 masterPort,
                    const QMap<QString, QString> &more = {}, const QStringList &wrapper = {})
    {
        process.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(peerNameVariable), name);
        environment.insert(QString::fromLatin1(peerPortVariable), QString::number(port));
        environment.insert(QString::fromLatin1(masterPortVariable), QString::number(masterPort));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path());
        for (auto entry = more.cbegin(); entry != more.cend(); ++entry)
            environment.insert(entry.key(), entry.value());
        // The child runs its one case, whatever shard this program is.
        environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        process.setProcessEnvironment(environment);
        startChildCases(process, testCase, wrapper);
    }
    ~CorePeerProcess() { kill(); }
    CorePeerProcess(const CorePeerProcess &) = delete;
    CorePeerProcess &operator=(const CorePeerProcess &) = delete;

    // Whether it said the text (a generous bound: it catches a hang). This
    // process's events turn meanwhile, so its own station goes on answering.
    bool waitFor(const QString &text, int milliseconds = 60000)
    {
        return turnEventsUntil([&] { return said().contains(text) || process.state() == QProcess::NotRunning; },
                               milliseconds)
               && said().contains(text);
    }
    bool ready() { return waitFor(QStringLiteral("ready")); }
    // Sends the line and answers the rest of the next line the process says
    // that starts with "<label> " (empty when none comes).
    QString ask(const QString &line, const QString &label)
    {
        const QString marker = QLatin1Char('\n') + label + QLatin1Char(' ');
        const int before = said().count(marker);
        process.write(line.toUtf8() + '\n');
        if (!turnEventsUntil([&] { return said().count(marker) > before || process.state() == QProcess::NotRunning; },
                             30000)
            || said().count(marker) == before)
            return QString();
        const int start = output.lastIndexOf(marker) + marker.size();
        return output.mid(start, output.indexOf(QLatin1Char('\n'), start) - start);
    }
    QString said()
    {
        output += QString::fromUtf8(process.readAll());
        return output;
    }
    void kill()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.kill();
        process.waitForFinished(5000);
    }

    QString output;
    QProcess process;

private:
    QTemporaryDir m_home;
};

} // namespace OvTest
