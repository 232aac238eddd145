// A slave station following the master's stage programs when the master's
// project is the one open here.
#include "programs/OvProgramManager.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileLook.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramLog.h"
#include "programs/OvProgramCommands.h"
#include "programs/OvProgramSource.h"
#include "programs/OvStageItem.h"
#include "programs/OvStages.h"
#include "programs/OvStationOutputs.h"
#include "programs/OvStationWaits.h"
#include "shell/OvSDNetwork.h"
#include "shell/st_MonitorInfoStru.h"

#include "safeobject/OvSafeObject.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include "media/OvVideoPlayerLoader.h"

#include <QDateTime>
#include <QMap>
#include <QSet>

namespace {

const QString noGuid = QStringLiteral("{nullptr_guid}");
constexpr int displayRole = 16;
constexpr int stoppedState = 3;

void collectFiles(const OvDataPack &pack, QList<OvDataPack> &files)
{
    for (const OvDataPack &child : pack.children()) {
        if (child.name() == QLatin1String("file"))
            files.append(child);
        else
            collectFiles(child, files);
    }
}

QString shownPreplan(const OvStageItem *stage)
{
    const OvProgramItem *program = stage ? stage->firstProgram() : nullptr;
    return program ? program->getProgramInfo().from : noGuid;
}

} // namespace

QList<OvDataPack> OvProgramManager::masterFileRecords(const OvDataPack &projectRoot)
{
    QList<OvDataPack> files;
    const OvDataPack temporary = projectRoot.child(QStringLiteral("TmpLib"));
    for (const OvDataPack &preplan : temporary.children()) {
        if (preplan.name() == QLatin1String("PrePlan"))
            collectFiles(preplan, files);
    }
    return files;
}

int OvProgramManager::followMasterPrograms(const OvDataPack &projectRoot)
{
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    QMap<QString, OvDataPack> masterFiles;
    for (const OvDataPack &file : masterFileRecords(projectRoot))
        masterFiles.insert(file.value(QStringLiteral("guid")).toString(), file);
    int removed = isDisplayOnly() ? removeFilesOffOutputs(masterFiles) : 0;
    QList<OvProgramItem *> followed;
    FileRunStates fileStates;
    const OvDataPack programs = projectRoot.child(QStringLiteral("Programs"));
    for (const OvDataPack &record : programs.children()) {
        readFileRunStates(record.runtimeValue(QStringLiteral("runtime_files")).toByteArray(), fileStates);
        const QString stageId = record.value(QStringLiteral("stage")).toString();
        if (stageId != OvStageItem::realOutputGuid && stageId != OvStageItem::preeditGuid)
            continue;   // W6 stages are not followed
        OvStageItem *stage = OvStages::shared()->stage(stageId);
        if (!stage)
            continue;
        OvProgramItem *program = stage->firstProgram();
        const QString from = record.value(QStringLiteral("from")).toString();
        if (from != shownPreplan(stage)) {
            // The master shows another pre-plan there, or this stage shows
            // nothing: open the master's here alone.
            const bool playing = record.runtimeValue(QStringLiteral("runtime_bAutoPlay")).toBool();
            if (!OvSafeObject::castGet<OvProgramSource>(from)
                || !OvProgramCommands::instance()->openPreplanHere(from, stageId, playing))
                qCWarning(lcProgram).noquote() << "Stage" << stageId << "shows another pre-plan than the master's"
                                               << from << "and keeps it: that pre-plan could not be opened here";
            continue;
        }
        if (!program)
            continue;   // the master's record names no pre-plan either
        followed.append(program);
        for (OvProgramFileItem *file : program->getAllFiles()) {
            if (masterFiles.contains(file->guid()))
                continue;
            if (OvProgramLayerItem *layer = file->layer(); layer && layer->removeFile(file))
                ++removed;
        }
        const bool playing = record.runtimeValue(QStringLiteral("runtime_bAutoPlay")).toBool();
        if (playing != program->isProgramPlaying()) {
            if (playing)
                program->playEx(true, {}, 0);
            else
                program->pauseEx(true, {}, OvVideoPlayerLoader::instance()->queryRenderStat(0));
        }
    }
    for (OvProgramItem *program : followed)
        takeMasterSettings(program, masterFiles);
    QStringList all;
    for (OvProgramItem *program : this->programs())
        all.append(program->safeId());
    OvStationWaits::waitHere(OvStationWaits::ProgramsLoaded, all, loadedWaitMs,
                             QStringLiteral("OvProgramManager::followMasterPrograms"));
    const QList<OvDataPack> masterRecords = masterFileRecords(projectRoot);
    createMissingFiles(masterRecords);
    QStringList masterOrder;
    for (const OvDataPack &record : masterRecords)
        masterOrder.append(record.valueText(QStringLiteral("guid")));
    for (OvProgramItem *program : this->programs()) {
        applyRenderOrder(program, masterOrder);
        for (OvProgramFileItem *file : program->getAllFiles())
            applyFileRunState(file, fileStates, start, true);
    }
    return removed;
}

bool OvProgramManager::isDisplayOnly()
{
    return OvSDNetwork::isInstalled() && OvSDNetwork::shared()->localRole() == displayRole;
}

int OvProgramManager::removeFilesOffOutputs(const QMap<QString, OvDataPack> &masterFiles)
{
    int removed = 0;
    for (auto entry = masterFiles.cbegin(); entry != masterFiles.cend(); ++entry) {
        auto *file = entry.key().isEmpty() ? nullptr : OvSafeObject::castGet<OvProgramFileItem>(entry.key());
        if (!file || OvStationOutputs::instance()->showsPlacement(
                         pointRectFromText(entry.value().valueText(QStringLiteral("position")))))
            continue;
        if (OvProgramLayerItem *layer = file->layer(); layer && layer->removeFile(file))
            ++removed;
    }
    return removed;
}

void OvProgramManager::takeMasterSettings(OvProgramItem *program, const QMap<QString, OvDataPack> &masterFiles)
{
    if (!OvSafeObjectRegistry::instance()->isAlive(program))
        return;
    for (OvProgramFileItem *file : program->getAllFiles()) {
        const auto master = masterFiles.constFind(file->guid());
        if (master == masterFiles.cend())
            continue;
        OvDataPack own = file->pack();
        own.refreshBoundValues(true);
        if (own.differs(*master)) {
            st_ProgramFileInfoStru record;
            record.fromPack(*master);
            file->setFileInfo(record, false);
        }
        if (file->playState() == stoppedState)
            file->reopenCore();
    }
}

int OvProgramManager::createMissingFiles(const QList<OvDataPack> &masterFiles)
{
    QMap<QString, OvDataPack> byGuid;
    for (const OvDataPack &record : masterFiles)
        byGuid.insert(record.valueText(QStringLiteral("guid")), record);
    int made = 0;
    // What a display station dropped because none of its outputs shows it
    // is not made again.
    const bool displayOnly = isDisplayOnly();
    for (auto entry = byGuid.cbegin(); entry != byGuid.cend(); ++entry) {
        if (entry.key().isEmpty() || OvSafeObjectRegistry::instance()->contains(entry.key()))
            continue;
        const OvDataPack &record = entry.value();
        if (displayOnly && !OvStationOutputs::instance()->showsPlacement(
                               pointRectFromText(record.valueText(QStringLiteral("position")))))
            continue;
        const QString layerGuid = record.parent().valueText(QStringLiteral("guid"));
        OvProgramLayerItem *layer = layerById(layerGuid);
        OvProgramItem *program = layer ? layer->program() : nullptr;
        if (!program)
            continue;
        IOrvaneMedia *cloneSource = nullptr;
        const QString cloneId = record.valueText(QStringLiteral("cloneID"), noGuid);
        if (cloneId != noGuid)
            if (OvProgramFileItem *twin = program->getOneFile(
                    [&cloneId](OvProgramFileItem *file) { return file->cloneID() == cloneId; }))
                cloneSource = twin->coreObj();
        const std::shared_ptr<OvProgramFileItem> file = layer->createFileItem(record, cloneSource, true);
        if (!file)
            continue;
        if (!program->renderCanvas() || !program->addProgFile(layer, file, true))
            layer->addFile(file);
        OvProgramFileLook::reportUnapplied(file.get());
        ++made;
    }
    return made;
}

OvProgramLayerItem *OvProgramManager::layerById(const QString &guid) const
{
    if (guid.isEmpty())
        return nullptr;
    for (OvProgramItem *program : programs())
        for (const auto &layer : program->getLayers())
            if (layer->guid() == guid)
                return layer.get();
    return nullptr;
}

void OvProgramManager::applyRenderOrder(OvProgramItem *program, const QStringList &masterOrder)
{
    for (const auto &layer : program->getLayers()) {
        QList<std::shared_ptr<OvProgramFileItem>> files = layer->fileList();
        std::stable_sort(files.begin(), files.end(), [&masterOrder](const auto &one, const auto &other) {
            return masterOrder.indexOf(one->guid()) < masterOrder.indexOf(other->guid());
        });
        for (int level = 0; level < files.size(); ++level)
            layer->moveFile(files.at(level).get(), level);
    }
}
