// 10,000 ticks of the automatic testing dialog with every operation ticked,
// against a recording target that holds a library of 200 media in 20
// folders, 8 outputs, 8 screens and a media folder of 7 files; beside it the
// anchor: the facade calls those ticks made, issued again in a plain loop
// with as many draws as the ticks made. Three runs; the ratio of the medians
// is printed (goal <= 1.5). The goal's figure is the ticks with the log
// view batching its lines as it does in the program (a tight run of ticks
// writes them in at the end); the ticks with every tick's lines written
// into the view at once, the cost of a tester at 50 ms and more, are
// printed beside it.
#include "common/BenchStats.h"
#include "common/BenchWidgetApp.h"

#include "features/diagnostics/OvAutoTestRandom.h"
#include "features/diagnostics/tests/OvAutoTestRecordingTarget.h"
#include "features/diagnostics/OvAutomaticTestingDlg.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <map>

namespace AutoTestBench {

constexpr int kTicks = 10000;
constexpr int kRuns = 3;

void fill(OvAutoTestRecordingTarget &target)
{
    const QString media = target.groupOfType(1);
    QList<OvAutoTestGroup> groups;
    for (int g = 0; g < 20; ++g)
        groups << OvAutoTestGroup{QStringLiteral("{g%1}").arg(g), QStringLiteral("文件夹%1").arg(g), true, false};
    target.subGroupsByGroup[media] = groups;
    QList<OvAutoTestMedia> items;
    const int types[] = {0x1, 0x4, 0x2, 0x40, 0x80, 0x400};
    for (int i = 0; i < 200; ++i)
        items << OvAutoTestMedia{QStringLiteral("{m%1}").arg(i), QStringLiteral("素材%1").arg(i),
                                 QStringLiteral("/media/%1.mp4").arg(i), types[i % 6], true, i % 3 == 0, i % 7 == 0 ? 4 : 0};
    target.mediaByGroup[media] = items;
    target.suffixes = {{0x1, {"mp4"}}, {0x4, {"png"}}, {0x2, {"wav"}}};
    for (int i = 0; i < 8; ++i) {
        target.outputs << OvAutoTestOutput{QStringLiteral("{o%1}").arg(i), {}};
        target.screenList << OvAutoTestOutput{QStringLiteral("{s%1}").arg(i), {}};
    }
    for (int i = 0; i < 6; ++i)
        target.programFiles << OvAutoTestProgramFile{QStringLiteral("{f%1}").arg(i), QStringLiteral("file%1").arg(i),
                                                     QStringLiteral("{m%1}").arg(i), i % 2 ? 0x4 : 0x1, 10000, 1920, 1080};
    target.recent = QStringList{target.projectPath, QStringLiteral("/home/u/自动化工程-2027-01-01-10-00-00/main.ovp")};
}

using Replay = std::function<void(OvAutoTestTarget &, const QStringList &)>;

// The facade call of each recorded name, with the recorded arguments.
const std::map<QString, Replay> &replays()
{
    static const std::map<QString, Replay> table = {
        {"setBlackOutput", [](OvAutoTestTarget &t, const QStringList &a) { t.setBlackOutput(a.value(0) == "1"); }},
        {"postAddFile", [](OvAutoTestTarget &t, const QStringList &a) { t.postAddFile(a[0], a[1], a[2]); }},
        {"removeMedia", [](OvAutoTestTarget &t, const QStringList &a) { t.removeMedia(a[0]); }},
        {"renameMedia", [](OvAutoTestTarget &t, const QStringList &a) { t.renameMedia(a[0], a[1]); }},
        {"addMediaGroup", [](OvAutoTestTarget &t, const QStringList &a) { t.addMediaGroup(a[0], a[1], a[2].toInt(), a[3]); }},
        {"deleteMediaGroup", [](OvAutoTestTarget &t, const QStringList &a) { t.deleteMediaGroup(a[0]); }},
        {"renameMediaGroup", [](OvAutoTestTarget &t, const QStringList &a) { t.renameMediaGroup(a[0], a[1]); }},
        {"importFolder", [](OvAutoTestTarget &t, const QStringList &a) { t.importFolder(a[0], a[1]); }},
        {"moveMediaNodes", [](OvAutoTestTarget &t, const QStringList &a) { t.moveMediaNodes(a.mid(2), a[0], a[1].toInt()); }},
        {"postAddPlaylist", [](OvAutoTestTarget &t, const QStringList &a) {
             QList<OvAutoTestPlaylistEntry> entries;
             for (const QString &id : a.mid(2))
                 entries << OvAutoTestPlaylistEntry{id};
             t.postAddPlaylist(a[0], a[1], entries);
         }},
        {"replaceMedia", [](OvAutoTestTarget &t, const QStringList &a) { t.replaceMedia(a[0], a[1]); }},
        {"reloadOfficeMedia", [](OvAutoTestTarget &t, const QStringList &a) { t.reloadOfficeMedia(a[0]); }},
        {"postAddNetLiveStream", [](OvAutoTestTarget &t, const QStringList &a) { t.postAddNetLiveStream(a[0], a[1], a[2]); }},
        {"createProject", [](OvAutoTestTarget &t, const QStringList &a) { t.createProject(a[0]); }},
        {"saveProject", [](OvAutoTestTarget &t, const QStringList &) { t.saveProject(); }},
        {"closeProject", [](OvAutoTestTarget &t, const QStringList &) { t.closeProject(); }},
        {"openProject", [](OvAutoTestTarget &t, const QStringList &a) { t.openProject(a[0]); }},
        {"deleteRecentProject", [](OvAutoTestTarget &t, const QStringList &a) { t.deleteRecentProject(a[0].toInt()); }},
        {"addMonitor", [](OvAutoTestTarget &t, const QStringList &a) { st_MonitorInfoStru r; r.guid = a[0]; r.name = a[1]; t.addMonitor(r); }},
        {"addScreen", [](OvAutoTestTarget &t, const QStringList &a) { st_MonitorInfoStru r; r.guid = a[0]; r.name = a[1]; t.addScreen(r); }},
        {"removeMonitor", [](OvAutoTestTarget &t, const QStringList &a) { t.removeMonitor(a[0]); }},
        {"modifyMonitor", [](OvAutoTestTarget &t, const QStringList &a) { t.modifyMonitor(a[0], st_MonitorInfoStru()); }},
        {"updateScreenLayers", [](OvAutoTestTarget &t, const QStringList &a) { t.updateScreenLayers(a); }},
        {"setWorkMode", [](OvAutoTestTarget &t, const QStringList &a) { t.setWorkMode(a[0].toInt()); }},
        {"preeditOutput", [](OvAutoTestTarget &t, const QStringList &) { t.preeditOutput(); }},
        {"syncProjectToPeers", [](OvAutoTestTarget &t, const QStringList &) { t.syncProjectToPeers(); }},
        {"openPreplan", [](OvAutoTestTarget &t, const QStringList &a) { t.openPreplan(a[0], a[1]); }},
        {"updatePreplanFromStage", [](OvAutoTestTarget &t, const QStringList &a) { t.updatePreplanFromStage(a[0], a[1]); }},
        {"addMediaToProgram", [](OvAutoTestTarget &t, const QStringList &a) { t.addMediaToProgram(a[0], PointRect{}); }},
        {"removeProgramFile", [](OvAutoTestTarget &t, const QStringList &a) { t.removeProgramFile(a[0]); }},
        {"replaceFiles", [](OvAutoTestTarget &t, const QStringList &a) { t.replaceFiles(a.mid(1), a[0]); }},
        {"seekProgramFile", [](OvAutoTestTarget &t, const QStringList &a) { t.seekProgramFile(a[0], a[1].toLongLong()); }},
        {"setProgramFileVolume", [](OvAutoTestTarget &t, const QStringList &a) { t.setProgramFileVolume(a[0], a[1].toInt()); }},
        {"setProgramFileOpacity", [](OvAutoTestTarget &t, const QStringList &a) { t.setProgramFileOpacity(a[0], a[1].toFloat()); }},
        {"setProgramFilePlayMode",
         [](OvAutoTestTarget &t, const QStringList &a) { t.setProgramFilePlayMode(a[0], a[1].toInt(), a[2].toLongLong()); }},
        {"setProgramFileTimeCut",
         [](OvAutoTestTarget &t, const QStringList &a) {
             t.setProgramFileTimeCut(a[0], a[1].toLongLong(), a[2].toLongLong(), a[3].toLongLong());
         }},
        {"setProgramFileClip", [](OvAutoTestTarget &t, const QStringList &a) { t.setProgramFileClip(a[0], OvAutoTestClip{}); }},
        {"setProgramFileEndMode",
         [](OvAutoTestTarget &t, const QStringList &a) {
             t.setProgramFileEndMode(a[0], OvAutoTestEndMode{a[1].toInt(), a[2].toInt(), a[3].toInt(), a[4].toLongLong(), a[5]});
         }},
        {"savePreplanFromStage",
         [](OvAutoTestTarget &t, const QStringList &a) { t.savePreplanFromStage(a[0], a[1], a[2], a[3].toInt()); }},
        {"batchProducePreplans", [](OvAutoTestTarget &t, const QStringList &a) { t.batchProducePreplans(a.mid(1), a[0]); }},
        {"setPreplanFileEndMode",
         [](OvAutoTestTarget &t, const QStringList &a) { t.setPreplanFileEndMode(a[0], a[1], a[2].toInt()); }},
        {"setProgramFileOfficePage", [](OvAutoTestTarget &t, const QStringList &a) { t.setProgramFileOfficePage(a[0], a[1].toInt()); }},
        {"changeRenderRect", [](OvAutoTestTarget &t, const QStringList &a) { t.changeRenderRect(a[0], PointRect{}, a[1].toFloat()); }},
        {"addEffect", [](OvAutoTestTarget &t, const QStringList &a) { t.addEffect(a[0], a[1].toInt()); }},
        {"enableEffect", [](OvAutoTestTarget &t, const QStringList &a) { t.enableEffect(a[0], a[1].toInt(), a[2] == "1"); }},
        {"removeEffect", [](OvAutoTestTarget &t, const QStringList &a) { t.removeEffect(a[0], a[1].toInt()); }},
    };
    return table;
}

struct Run
{
    double ticksMs = 0;
    double shownTicksMs = 0;
    double plainMs = 0;
    int calls = 0;
    qint64 draws = 0;
};

Run runOnce(const QString &folder, const QString &ini)
{
    auto owned = std::make_unique<OvAutoTestRecordingTarget>();
    OvAutoTestRecordingTarget *target = owned.get();
    fill(*target);
    OvAutomaticTestingDlg dialog(std::move(owned), nullptr, ini);
    OvAutomaticTestingDlg::Prompts yes;
    yes.inform = [](QWidget *, const QString &, const QString &) {};
    yes.confirm = [](QWidget *, const QString &) { return true; };
    dialog.setPrompts(yes);
    dialog.setMediaPath(folder);
    for (QCheckBox *box : dialog.checkBoxes())
        box->setChecked(true);
    dialog.on_btnStart_clicked();
    dialog.on_btnStop_clicked();   // the bench drives the ticks itself
    Run run;
    // The log view takes its lines in batches; at the intervals a tester
    // uses (50 ms and more) each tick's lines go in on their own: this run
    // shows them after every tick.
    OvAutoTestRandom::reset(1);
    run.shownTicksMs = BenchStats::medianMs(1, [&] {
        for (int i = 0; i < kTicks; ++i) {
            dialog.slotTimeOut();
            dialog.flushLog();
        }
    });
    dialog.clearLog();
    target->calls.clear();
    OvAutoTestRandom::reset(1);
    const qint64 drawsBefore = OvAutoTestRandom::drawCount();
    // The goal's run: the lines wait for the view's batch, which comes once
    // the ticks are done.
    run.ticksMs = BenchStats::medianMs(1, [&] {
        for (int i = 0; i < kTicks; ++i)
            dialog.slotTimeOut();
        dialog.flushLog();
    });
    const qint64 draws = OvAutoTestRandom::drawCount() - drawsBefore;
    const QVector<OvAutoTestRecordingTarget::Call> recorded = target->calls;
    run.calls = recorded.size();
    run.draws = draws;
    OvAutoTestRecordingTarget plain;
    fill(plain);
    OvAutoTestRandom::reset(1);
    run.plainMs = BenchStats::medianMs(1, [&] {
        // The ticks' calls and draws spread evenly over as many turns.
        int callIndex = 0;
        qint64 drawn = 0;
        const int callsPerTick = int(recorded.size() / kTicks);
        const qint64 drawsPerTick = draws / kTicks;
        for (int i = 0; i < kTicks; ++i) {
            for (qint64 k = 0; k < drawsPerTick; ++k, ++drawn)
                OvAutoTestRandom::randomIndex(51);
            for (int k = 0; k < callsPerTick && callIndex < recorded.size(); ++k, ++callIndex)
                replays().at(recorded[callIndex].name)(plain, recorded[callIndex].args);
        }
        for (; drawn < draws; ++drawn)
            OvAutoTestRandom::randomIndex(51);
        for (; callIndex < recorded.size(); ++callIndex)
            replays().at(recorded[callIndex].name)(plain, recorded[callIndex].args);
    });
    return run;
}

} // namespace AutoTestBench

int main(int argc, char **argv)
{
    BenchWidgetApp app(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("media"));
    QDir().mkpath(folder + QStringLiteral("/sub"));
    for (const char *name : {"a.mp4", "b.mp4", "c.png", "d.png", "e.mp4", "sub/f.mp4", "sub/g.png"}) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        file.open(QIODevice::WriteOnly);
    }
    std::vector<double> ticks, shown, plain;
    int calls = 0;
    for (int r = 0; r < AutoTestBench::kRuns; ++r) {
        const AutoTestBench::Run run = AutoTestBench::runOnce(folder, dir.filePath(QStringLiteral("autoTest.ini")));
        ticks.push_back(run.ticksMs);
        shown.push_back(run.shownTicksMs);
        plain.push_back(run.plainMs);
        calls = run.calls;
        std::printf("run %d: %d ticks %.3f ms (%.2f us a tick), plain loop of the same %d calls and %lld draws %.3f ms, "
                    "ratio %.2f; lines shown after every tick %.3f ms, ratio %.2f\n",
                    r + 1, AutoTestBench::kTicks, run.ticksMs, run.ticksMs * 1000 / AutoTestBench::kTicks, run.calls,
                    static_cast<long long>(run.draws), run.plainMs, run.ticksMs / run.plainMs, run.shownTicksMs,
                    run.shownTicksMs / run.plainMs);
    }
    const double t = BenchStats::median(ticks);
    const double p = BenchStats::median(plain);
    const double s = BenchStats::median(shown);
    std::printf("median: %.2f us a tick with the view batching, plain %.2f us a tick, %d calls, ratio %.2f "
                "(the goal's figure, goal <= 1.5)\n",
                t * 1000 / AutoTestBench::kTicks, p * 1000 / AutoTestBench::kTicks, calls, t / p);
    std::printf("median: %.2f us a tick with every tick's lines shown at once, ratio %.2f (the view's own cost at"
                " a tester's intervals)\n",
                s * 1000 / AutoTestBench::kTicks, s / p);
    return 0;
}
