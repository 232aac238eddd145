// Saves killed at random moments: a second process saves the project over and
// over while this one ends it with SIGKILL; after every kill the main file is
// there and whole.
#include "project/OvProjectFile.h"
#include "project/OvProjectManager.h"

#include "OvProjectTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <csignal>
#include <thread>
#include <vector>
#include <cstdio>

namespace {

const char *loopVariable = "OV_PROJECT_SAVE_LOOP";

// Enough media for a save to take a while.
OvDataPack manyMedia(int count)
{
    OvDataPack libraries;
    OvDataPack group;
    group.setName(QStringLiteral("group"));
    for (int i = 0; i < count; ++i) {
        OvDataPack file;
        file.setName(QStringLiteral("file"));
        file.setValue(QStringLiteral("resourceid"), QStringLiteral("{00000000-0000-4000-8000-%1}").arg(i, 12, 10, QLatin1Char('0')));
        file.setValue(QStringLiteral("type"), 1);
        file.setValue(QStringLiteral("path"), QStringLiteral("/media/clip%1.mp4").arg(i));
        file.setValue(QStringLiteral("name"), QStringLiteral("clip %1").arg(i));
        group.appendChild(file);
    }
    libraries.appendChild(group);
    return libraries;
}

bool isWholeProject(const QString &file)
{
    const OvDataPack root = OvProjectManager::readProjectXml(file);
    return root.isValid() && root.name() == QLatin1String("Project")
           && root.childCount() == OvProjectParts::childNames().size()
           && root.child(QStringLiteral("Medialibs")).firstChild().childCount() == 3000;
}

} // namespace

using OvProjectKillTest = ProjectTest;

// The saving process: opens the project and saves a change until killed.
TEST_F(OvProjectKillTest, SaveLoopChild)
{
    const QString file = qEnvironmentVariable(loopVariable);
    if (file.isEmpty())
        GTEST_SKIP() << "runs as the saving process of KilledSavesLeaveAWholeFile";
    OvProjectManager manager;
    ASSERT_TRUE(manager.openProjectFile(file));
    std::printf("READY\n");
    std::fflush(stdout);
    for (int volume = 0;; volume = (volume + 1) % 100) {
        settings()->setConfigValue(QStringLiteral("Volume"), volume);
        manager.saveProject();
    }
}

// One lane: starts savers of its own project one after the other and kills
// each at a random moment of its saving; the first fault ends the lane.
struct KillLane
{
    QString file;
    int kills = 0;
    int midWrite = 0;  // kills that left a temporary file: they hit a write
    QString fault;

    void run(const QElapsedTimer &clock, int wanted, qint64 deadlineMs)
    {
        while (kills < wanted && clock.elapsed() < deadlineMs && fault.isEmpty()) {
            QProcess saver;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QLatin1String(loopVariable), file);
            // A fresh settings folder per saver: a kill inside Qt's settings
            // lock would hold the next one up to its 30 s stale time.
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), file + QStringLiteral(".config%1").arg(kills));
            saver.setProcessEnvironment(env);
            saver.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--gtest_filter=OvProjectKillTest.SaveLoopChild")});
            QByteArray out;
            while (!out.contains("READY") && saver.waitForReadyRead(30000))
                out += saver.readAllStandardOutput();
            if (!out.contains("READY")) {
                fault = QStringLiteral("the saver did not start: ") + QString::fromLocal8Bit(out + saver.readAllStandardError());
                return;
            }
            QThread::msleep(QRandomGenerator::global()->bounded(5, 60));
            ::kill(pid_t(saver.processId()), SIGKILL);
            saver.waitForFinished(30000);
            ++kills;
            if (QFile::exists(file + OvProjectFile::tempSuffix)) {
                ++midWrite;
                QFile::remove(file + OvProjectFile::tempSuffix);
            }
            if (!isWholeProject(file))
                fault = QStringLiteral("missing or torn after kill %1").arg(kills);
        }
    }
};

TEST_F(OvProjectKillTest, KilledSavesLeaveAWholeFile)
{
    // Four projects killed side by side: 200 kills in about a quarter of the time.
    std::vector<KillLane> lanes(4);
    for (size_t i = 0; i < lanes.size(); ++i) {
        lanes[i].file = path(QStringLiteral("lane%1/Project.y4").arg(i));
        QDir().mkpath(path(QStringLiteral("lane%1").arg(i)));
        OvProjectManager manager;
        OvProjectParts::shared().keep(QStringLiteral("Medialibs"), manyMedia(3000));
        manager.createProject(lanes[i].file, QString());
        ASSERT_TRUE(manager.saveProject());
        manager.closeProject();
        ASSERT_TRUE(isWholeProject(lanes[i].file));
    }

    // Bounded in time: a loaded machine makes fewer kills, each still checked.
    QElapsedTimer clock;
    clock.start();
    std::vector<std::thread> threads;
    for (KillLane &lane : lanes)
        threads.emplace_back([&lane, &clock] { lane.run(clock, 50, 75000); });
    int kills = 0, midWrite = 0;
    for (size_t i = 0; i < lanes.size(); ++i) {
        threads[i].join();
        EXPECT_TRUE(lanes[i].fault.isEmpty()) << lanes[i].fault.toStdString();
        kills += lanes[i].kills;
        midWrite += lanes[i].midWrite;
    }
    EXPECT_GE(kills, 40);
    EXPECT_GT(midWrite, 0) << "no kill landed inside a write";
    std::printf("%d kills in %lld ms, %d inside a write\n", kills, static_cast<long long>(clock.elapsed()), midWrite);
}
