// Saving and loading a project's libraries at 10,000 media items and 1,000
// pre-plans: times beside a bare QXmlStreamReader scan of the same document
// (the least any reader of it must do), the ratio ours / scan, and the size
// of the document. The load and the scan run on this thread alone, so their
// thread CPU times are given too: a loaded machine stretches wall times of
// runs a moment apart by different amounts, and CPU times far less.
#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramItem.h"

#include "datapack/OvDataPack.h"
#include "datapack/OvDataPackXml.h"
#include "clock/OvThreadCpuTime.h"
#include "invoker/InvokerHelper.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int kItems = 10000;
constexpr int kItemGroups = 100;
constexpr int kPrePlans = 1000;
constexpr int kPrePlanGroups = 10;
constexpr int kRuns = 3;

template <class Work>
double millis(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count();
}

// The wall milliseconds of the work, and its CPU milliseconds on this thread added to cpuMs.
template <class Work>
double millis(Work work, double &cpuMs)
{
    const double cpuStart = OvThreadCpuTime::seconds();
    const double wall = millis(work);
    cpuMs += (OvThreadCpuTime::seconds() - cpuStart) * 1000.0;
    return wall;
}

OvDataPack itemElement(int kind, int index)
{
    OvDataPack element;
    element.setName(QStringLiteral("file"));
    element.setValue(QStringLiteral("type"), kind);
    element.setValue(QStringLiteral("resourceid"), createGuid());
    element.setValue(QStringLiteral("name"), QStringLiteral("clock %1").arg(index));
    return element;
}

OvDataPack prePlanElement(int index, const QString &mediaId)
{
    const QString guid = createGuid();
    OvDataPack program = OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("cue %1").arg(index),
                                                        {createGuid()});
    OvDataPack file;
    file.setName(QStringLiteral("file"));
    file.setValue(QStringLiteral("guid"), createGuid());
    file.setValue(QStringLiteral("resourceid"), mediaId);
    file.setValue(QStringLiteral("type"), int(MT_Debug));
    program.appendChild(file);
    OvDataPack element;
    element.setName(QStringLiteral("PrePlan"));
    element.setValue(QStringLiteral("name"), QStringLiteral("cue %1").arg(index));
    element.setValue(QStringLiteral("guid"), guid);
    element.appendChild(program);
    return element;
}

// The project: both libraries built from elements, as a load builds them.
void fillProject(OvMediaLibraryManager &manager, int kind)
{
    OvMediaGroup *media = manager.groupOfType(OvMediaLibraryManager::mediaGroupType);
    QList<OvMediaGroup *> groups;
    for (int g = 0; g < kItemGroups; ++g)
        groups.append(manager.createGroup(createGuid(), QStringLiteral("folder %1").arg(g), 1, media, -1, false, true));
    QStringList mediaIds;
    for (int i = 0; i < kItems; ++i)
        mediaIds.append(manager.createItemFromPack(groups.at(i % kItemGroups), itemElement(kind, i))->safeId());
    OvMediaGroup *prePlans = manager.groupOfType(OvMediaLibraryManager::prePlansGroupType);
    QList<OvMediaGroup *> cueGroups;
    for (int g = 0; g < kPrePlanGroups; ++g)
        cueGroups.append(manager.createGroup(createGuid(), QStringLiteral("cues %1").arg(g), 8, prePlans, -1, false, true));
    for (int i = 0; i < kPrePlans; ++i)
        manager.addPrePlanItem(cueGroups.at(i % kPrePlanGroups), prePlanElement(i, mediaIds.at(i)));
}

QByteArray saveProject(const OvMediaLibraryManager &manager)
{
    OvDataPack project;
    project.setName(QStringLiteral("Project"));
    project.appendChild(manager.mediaLibsPack());
    project.appendChild(manager.prePlanLibPack());
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.writeStartDocument();
    OvDataPack::writeXml(writer, project);
    writer.writeEndDocument();
    return bytes;
}

// Where a load's time goes: the document read into packs, the media
// libraries built, the pre-plans built.
struct LoadPhases
{
    double readMs = 0;
    double mediaMs = 0;
    double prePlansMs = 0;
};

// Reads the document and builds the libraries in a new project. Closing the
// project is timed apart: it is not part of opening one.
std::unique_ptr<OvMediaLibraryManager> loadProject(const QByteArray &bytes, LoadPhases &phases)
{
    OvDataPack project;
    auto manager = std::make_unique<OvMediaLibraryManager>();
    manager->makeDefaultGroups(false);
    bool read = false;
    phases.readMs += millis([&] { read = OvDataPackXml::readDocument(bytes, project); });
    if (!read)
        return manager;
    phases.mediaMs += millis([&] { manager->loadMediaLibs(project.childAt(0), false); });
    phases.prePlansMs += millis([&] { manager->loadPrePlanLib(project.childAt(1), false); });
    return manager;
}

int scanDocument(const QByteArray &bytes)
{
    QXmlStreamReader reader(bytes);
    int attributes = 0;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement)
            attributes += reader.attributes().size();
    return reader.hasError() ? -1 : attributes;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    QApplication app(argc, argv);
    InvokerHelper::initOnLoad();

    // An argument names the one kind to run (debug or clock), for profiling.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    std::printf("%-52s %10s %10s %8s\n", "", "ours ms", "scan ms", "ratio");
    bool allLoaded = true;
    // Debug items stand for the library's own cost; clocks add what a kind
    // with a rich record and its own initialisation costs.
    for (const auto &kind : {std::make_pair(int(MT_Debug), "debug"), std::make_pair(int(MT_NumClock), "clock")}) {
        if (!only.isEmpty() && only != QLatin1String(kind.second))
            continue;
        QByteArray document;
        double saveMs = 0;
        {
            OvMediaLibraryManager manager;
            manager.makeDefaultGroups(false);
            fillProject(manager, kind.first);
            for (int run = 0; run < kRuns; ++run)
                saveMs += millis([&] { document = saveProject(manager); });
        }
        double loadMs = 0;
        double closeMs = 0;
        double scanMs = 0;
        double loadCpuMs = 0;
        double scanCpuMs = 0;
        int loaded = 0;
        int scanned = 0;
        LoadPhases phases;
        for (int run = 0; run < kRuns; ++run) {
            scanMs += millis([&] { scanned = scanDocument(document); }, scanCpuMs);
            std::unique_ptr<OvMediaLibraryManager> project;
            loadMs += millis([&] { project = loadProject(document, phases); }, loadCpuMs);
            loaded = project->itemCount();
            closeMs += millis([&] { project.reset(); });
        }
        saveMs /= kRuns;
        loadMs /= kRuns;
        closeMs /= kRuns;
        scanMs /= kRuns;
        allLoaded = allLoaded && loaded == kItems + kPrePlans;
        std::printf("%d %s items, %d pre-plans: document %.1f MB, %d attributes, %d items loaded\n", kItems,
                    kind.second, kPrePlans, document.size() / 1e6, scanned, loaded);
        std::printf("%-52s %10.1f %10.1f %8.2f\n", "  save (packs + XML writer)", saveMs, scanMs, saveMs / scanMs);
        std::printf("%-52s %10.1f %10.1f %8.2f\n", "  load (XML reader + new project's libraries)", loadMs, scanMs,
                    loadMs / scanMs);
        std::printf("%-52s %10.1f %10.1f %8.2f\n", "  load, CPU time of this thread", loadCpuMs / kRuns,
                    scanCpuMs / kRuns, loadCpuMs / scanCpuMs);
        const std::pair<const char *, double> parts[] = {{"    of which the document read into packs", phases.readMs},
                                                         {"    of which the media libraries built", phases.mediaMs},
                                                         {"    of which the pre-plans built", phases.prePlansMs}};
        for (const auto &part : parts)
            std::printf("%-52s %10.1f %10.1f %8.2f\n", part.first, part.second / kRuns, scanMs,
                        part.second / kRuns / scanMs);
        std::printf("%-52s %10.1f %10.1f %8.2f\n", "  close (the loaded project's libraries freed)", closeMs, scanMs,
                    closeMs / scanMs);
    }
    return allLoaded ? 0 : 1;
}
