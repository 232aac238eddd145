// The recent-projects list in the user's settings.
#include "project/OvProjectRecorder.h"

#include "OvProjectTestSupport.h"

#include "safefile/OvOrderedWriter.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>

#include <future>
#include <tuple>

namespace {

void touch(const QString &file)
{
    QFile output(file);
    output.open(QIODevice::WriteOnly);
}

QStringList paths(const OvProjectRecorder &recorder)
{
    QStringList list;
    for (const ProjectRecord &record : recorder.recentProjects())
        list.append(record.path);
    return list;
}

} // namespace

using OvProjectRecorderTest = ProjectTest;

TEST_F(OvProjectRecorderTest, AddingMovesToTheFrontAndSavingSkipsVanishedFiles)
{
    // A list an earlier test saved may still be on its way to the disk: it
    // lands first, then the list is cleared.
    OvProjectRecorder::flushSaves();
    QSettings(OvProjectRecorder::organisation(), "Projects").clear();
    OvProjectRecorder recorder;
    EXPECT_TRUE(recorder.recentProjects().isEmpty());
    touch(path("a.y4"));
    touch(path("b.y4"));
    recorder.addRecent({"a.y4", path("a.y4"), "", "2026-01-01 10:00:00"});
    recorder.addRecent({"b.y4", path("b.y4"), "", "2026-01-02 10:00:00"});
    recorder.addRecent({"gone.y4", path("gone.y4"), "", "2026-01-03 10:00:00"});
    recorder.addRecent({"a.y4", path("a.y4"), "", "2026-01-04 10:00:00"});
    EXPECT_EQ(paths(recorder), (QStringList{path("a.y4"), path("gone.y4"), path("b.y4")}));

    OvProjectRecorder::flushSaves();
    QSettings stored(OvProjectRecorder::organisation(), "Projects");
    EXPECT_EQ(stored.childGroups(), (QStringList{"project 0", "project 2"})) << "numbers follow list positions";
    EXPECT_EQ(stored.value("project 0/time").toString(), "2026-01-04 10:00:00");
    EXPECT_EQ(stored.value("project 2/name").toString(), "b.y4");
    EXPECT_EQ(stored.value("project 2/cover").toString(), "");

    OvProjectRecorder next;
    EXPECT_EQ(paths(next), (QStringList{path("a.y4"), path("b.y4")})) << "a vanished file is gone at the next start";
    QString name, file, cover, time = "unchanged";
    next.recentProject(name, file, cover, time, 5);
    EXPECT_EQ(time, "unchanged");
    next.recentProject(name, file, cover, time, 1);
    EXPECT_EQ(name, "b.y4");
}

// Opening a project does not wait for the recent list to reach the disk:
// with the writer held busy the call returns at once, and the list is
// written, newest last, as soon as the writer is free.
TEST_F(OvProjectRecorderTest, ASaveReturnsWhileTheDiskIsBusyAndLandsOnceTheWriterIsFree)
{
    OvProjectRecorder::flushSaves();
    QSettings(OvProjectRecorder::organisation(), "Projects").clear();
    OvProjectRecorder recorder;
    touch(path("a.y4"));
    touch(path("b.y4"));
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    OvOrderedWriter::shared().post([released] { released.wait(); });
    recorder.addRecent({"a.y4", path("a.y4"), "", "2026-01-01 10:00:00"});
    recorder.addRecent({"b.y4", path("b.y4"), "", "2026-01-02 10:00:00"});
    EXPECT_TRUE(QSettings(OvProjectRecorder::organisation(), "Projects").childGroups().isEmpty())
        << "nothing written while the writer is busy";
    release.set_value();
    OvProjectRecorder::flushSaves();
    QSettings stored(OvProjectRecorder::organisation(), "Projects");
    EXPECT_EQ(stored.value("project 0/path").toString(), path("b.y4"));
    EXPECT_EQ(stored.value("project 1/path").toString(), path("a.y4"));
}

TEST_F(OvProjectRecorderTest, LoadingSortsNewestFirstAndARepeatedPathLeavesOnceAtATime)
{
    {
        QSettings stored(OvProjectRecorder::organisation(), "Projects");
        stored.clear();
        for (const auto &[group, file, time] : {std::tuple{"project 0", "x.y4", "2026-01-01 10:00:00"},
                                                std::tuple{"project 1", "y.y4", "2026-03-01 10:00:00"},
                                                std::tuple{"project 2", "x.y4", "2026-02-01 10:00:00"}}) {
            stored.setValue(QLatin1String(group) + "/path", QLatin1String(file));
            stored.setValue(QLatin1String(group) + "/time", QLatin1String(time));
        }
    }
    OvProjectRecorder recorder;
    EXPECT_EQ(paths(recorder), (QStringList{"y.y4", "x.y4", "x.y4"}));
    QSignalSpy deleted(&recorder, &OvProjectRecorder::ProjectRecorderChanged);
    recorder.addRecent({"x.y4", "x.y4", "", "2026-04-01 10:00:00"});
    EXPECT_EQ(paths(recorder), (QStringList{"x.y4", "y.y4", "x.y4"}));
    EXPECT_EQ(deleted.count(), 0);
    recorder.deleteRecent(1, false);
    EXPECT_EQ(paths(recorder), (QStringList{"x.y4", "x.y4"}));
    EXPECT_EQ(deleted.count(), 1);
    recorder.deleteRecent(7, false);
    EXPECT_EQ(deleted.count(), 1);
}

TEST_F(OvProjectRecorderTest, TheDisplayStationKeepsItsOwnList)
{
    const QString normal = OvProjectRecorder::organisation();
    settings()->setConfigValue(QStringLiteral("ExeName"), QStringLiteral("Display"));
    EXPECT_EQ(OvProjectRecorder::organisation(), normal + "/Display");
}
