// Saves killed at every phase of their writing: a second process saves the
// project over and over while this one ends it with SIGKILL; after every kill
// the main file is there and whole.
#include "project/OvProjectFile.h"
#include "project/OvProjectManager.h"

#include "OvLibraryPackMaker.h"
#include "OvProjectTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <csignal>
#include <thread>
#include <vector>
#include <cstdio>

namespace {

const char *loopVariable = "OV_PROJECT_SAVE_LOOP";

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

// Where in a save a kill is aimed: when the temporary file has grown past a
// share of the whole file's size, when it has been written and closed (the
// rename is next), when it has been renamed over the main file (the folder's
// sync and the next save's gathering follow), or after a random delay.
struct KillPoint
{
    enum Kind { Offset, Closed, Renamed, Random };
    Kind kind = Random;
    double share = 0;  // of the saved file's size, for Offset
};

// Watches the lane's folder and waits until the saver's next save reaches
// the kill point: inotify tells each write of the temporary file, so the
// kill lands in the phase it aims at however fast the machine saves.
class SaveWatch
{
public:
    explicit SaveWatch(const QString &file)
        : m_temporary(QFileInfo(file + OvProjectFile::tempSuffix).fileName().toLocal8Bit()),
          m_temporaryPath(file + OvProjectFile::tempSuffix)
    {
        m_fd = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (m_fd >= 0)
            ::inotify_add_watch(m_fd, QFile::encodeName(QFileInfo(file).absolutePath()).constData(),
                                IN_OPEN | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM);
    }
    ~SaveWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isValid() const { return m_fd >= 0; }

    // Drops what was told before: a kill point is reached by writes after it.
    void drain() { waitFor(KillPoint{}, 0, 0); }

    // True once the point was reached, false when timeoutMs passed first. An
    // offset counts in a save seen below it (or opened) since the call, not
    // in one already past it.
    bool waitFor(const KillPoint &point, qint64 wholeSize, int timeoutMs)
    {
        bool armed = false;
        QElapsedTimer clock;
        clock.start();
        alignas(inotify_event) char buffer[16 * 1024];
        for (;;) {
            for (;;) {
                const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
                if (length <= 0)
                    break;
                for (ssize_t at = 0; at < length;) {
                    const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                    at += ssize_t(sizeof(inotify_event) + event->len);
                    if (event->len && m_temporary == event->name && reached(point, event->mask, wholeSize, armed))
                        return true;
                }
            }
            const qint64 left = timeoutMs - clock.elapsed();
            if (left <= 0)
                return false;
            pollfd ready{m_fd, POLLIN, 0};
            ::poll(&ready, 1, int(qMin<qint64>(left, 1000)));
        }
    }

private:
    bool reached(const KillPoint &point, uint32_t mask, qint64 wholeSize, bool &armed) const
    {
        switch (point.kind) {
        case KillPoint::Offset: {
            if (mask & IN_OPEN)
                armed = true;
            if (!(mask & IN_MODIFY))
                return false;
            const bool past = QFileInfo(m_temporaryPath).size() >= qint64(point.share * wholeSize);
            armed = armed || !past;
            return armed && past;
        }
        case KillPoint::Closed:
            return mask & IN_CLOSE_WRITE;
        case KillPoint::Renamed:
            return mask & IN_MOVED_FROM;
        case KillPoint::Random:
            return false;
        }
        return false;
    }

    int m_fd = -1;
    QByteArray m_temporary;
    QString m_temporaryPath;
};

// One lane: starts savers of its own project one after the other and kills
// each at the next of its kill points; the first fault ends the lane.
struct KillLane
{
    QString file;
    std::vector<KillPoint> points;
    int kills = 0;
    int midWrite = 0;  // kills that left a temporary file: they hit a write
    QString fault;

    void run()
    {
        const qint64 wholeSize = QFileInfo(file).size();
        SaveWatch watch(file);
        if (!watch.isValid()) {
            fault = QStringLiteral("no inotify watch");
            return;
        }
        for (const KillPoint &point : points) {
            QProcess saver;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QLatin1String(loopVariable), file);
            // One settings folder for all savers: what a kill leaves there
            // (the recent list half saved) must not hold the next saver up,
            // which would then miss its kill point.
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
            watch.drain();
            if (point.kind == KillPoint::Random)
                QThread::msleep(QRandomGenerator::global()->bounded(5, 60));
            else if (!watch.waitFor(point, wholeSize, 30000))
                fault = QStringLiteral("kill %1: the saver never reached its kill point").arg(kills + 1);
            ::kill(pid_t(saver.processId()), SIGKILL);
            saver.waitForFinished(30000);
            ++kills;
            if (QFile::exists(file + OvProjectFile::tempSuffix)) {
                ++midWrite;
                QFile::remove(file + OvProjectFile::tempSuffix);
            }
            if (fault.isEmpty() && !isWholeProject(file))
                fault = QStringLiteral("missing or torn after kill %1").arg(kills);
            if (!fault.isEmpty())
                return;
        }
    }
};

TEST_F(OvProjectKillTest, KilledSavesLeaveAWholeFile)
{
    // Four projects killed side by side, in a quarter of the time.
    std::vector<KillLane> lanes(4);
    for (size_t i = 0; i < lanes.size(); ++i) {
        lanes[i].file = path(QStringLiteral("lane%1/Project.y4").arg(i));
        QDir().mkpath(path(QStringLiteral("lane%1").arg(i)));
        OvProjectManager manager;
        OvProjectParts::shared().keep(QStringLiteral("Medialibs"), OvLibraryPackMaker::oneGroupOfFiles(3000, 1, QStringLiteral("clip"), QStringLiteral("mp4")));
        manager.createProject(lanes[i].file, QString());
        ASSERT_TRUE(manager.saveProject());
        manager.closeProject();
        ASSERT_TRUE(isWholeProject(lanes[i].file));
    }

    // Each lane aims at every phase of a save: seven points through the
    // writing of the temporary file (each lane at other offsets), its close,
    // its rename, and a kill at a random moment. The saves' CPU is that of
    // their savers' starts, so the points are chosen rather than many.
    const int offsets = 7;
    for (size_t i = 0; i < lanes.size(); ++i) {
        for (int k = 0; k < offsets; ++k)
            lanes[i].points.push_back({KillPoint::Offset, (k + (i + 0.5) / lanes.size()) / offsets});
        lanes[i].points.push_back({KillPoint::Closed});
        lanes[i].points.push_back({KillPoint::Renamed});
        lanes[i].points.push_back({KillPoint::Random});
    }
    QElapsedTimer clock;
    clock.start();
    std::vector<std::thread> threads;
    for (KillLane &lane : lanes)
        threads.emplace_back([&lane] { lane.run(); });
    int kills = 0, midWrite = 0;
    for (size_t i = 0; i < lanes.size(); ++i) {
        threads[i].join();
        EXPECT_TRUE(lanes[i].fault.isEmpty()) << lanes[i].fault.toStdString();
        kills += lanes[i].kills;
        midWrite += lanes[i].midWrite;
    }
    EXPECT_EQ(kills, int(lanes.size() * (offsets + 3)));
    EXPECT_GT(midWrite, 0) << "no kill landed inside a write";
    std::printf("%d kills in %lld ms, %d inside a write\n", kills, static_cast<long long>(clock.elapsed()), midWrite);
}
