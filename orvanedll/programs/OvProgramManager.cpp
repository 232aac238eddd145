#include "programs/OvProgramManager.h"

#include "programs/OvProgFileCoreReplacer.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLog.h"
#include "programs/OvStageItem.h"
#include "programs/OvStages.h"
#include "programs/OvStationSyncPoints.h"
#include "programs/W6ProgramItem.h"

#include "programs/OvProgramCommands.h"

#include "safeobject/OvGuid.h"

#include "interfaces/IOrvaneMedia.h"

#include <QMutexLocker>
#include <QPointer>

#include <memory>

OvProgramManager *OvProgramManager::instance()
{
    static OvProgramManager manager;
    return &manager;
}

void OvProgramManager::addProgram(OvProgramItem *program)
{
    QMutexLocker locker(&m_lock);
    if (program && !m_programs.contains(program))
        m_programs.append(program);
}

void OvProgramManager::removeProgram(OvProgramItem *program)
{
    QMutexLocker locker(&m_lock);
    m_programs.removeAll(program);
}

QList<OvProgramItem *> OvProgramManager::programs() const
{
    QMutexLocker locker(&m_lock);
    return m_programs;
}

int OvProgramManager::preeditReplaceAllFileCore()
{
    const std::unique_ptr<OvReplaceSyncPoint> sync =
        OvStationSyncPoints::shared()->open(QStringLiteral("OvProgramManager::preeditReplaceAllFileCore"));
    OvStageItem *stage = OvStages::shared()->stage(OvStageItem::preeditGuid);
    if (!stage)
        return 0;
    // The replacer waits and runs events: a program may close meanwhile.
    QList<QPointer<OvProgramItem>> programs;
    for (OvProgramItem *program : stage->programsInStage())
        programs.append(program);
    int replaced = 0;
    for (const QPointer<OvProgramItem> &program : programs) {
        if (!program || program->isW6() || dynamic_cast<W6ProgramItem *>(program.data()))
            continue;
        OvProgFileCoreReplacer::batchPackReplace(program);
        ++replaced;
    }
    return replaced;
}

int OvProgramManager::replaceMedia(const MediaSwitch &change, const QMap<QString, QString> &fileIds, bool)
{
    if (change.oldId.isEmpty() || change.newId.isEmpty() || change.oldId == change.newId)
        return 0;
    int switched = 0;
    for (OvProgramItem *program : programs()) {
        for (const OvProgramItem::LayerPtr &layer : program->getLayers()) {
            for (const auto &file : layer->fileList()) {
                if (file->record().resourceid != change.oldId)
                    continue;
                const QString newFileId = fileIds.value(file->guid(), createGuid());
                if (switchFile(layer.get(), file.get(), change, newFileId))
                    ++switched;
            }
        }
    }
    return switched;
}

bool OvProgramManager::switchFile(OvProgramLayerItem *layer, OvProgramFileItem *file, const MediaSwitch &change,
                                  const QString &newFileId)
{
    OvDataPack pack = file->pack().clone();
    pack.setValue(QStringLiteral("guid"), newFileId);
    pack.setValue(QStringLiteral("resourceid"), change.newId);
    pack.setValue(QStringLiteral("name"), change.newName);
    pack.setValue(QStringLiteral("width"), change.width);
    pack.setValue(QStringLiteral("height"), change.height);
    const std::shared_ptr<OvProgramFileItem> made = layer->createFileItem(pack, nullptr, true);
    if (!made) {
        qCWarning(lcProgram, "file %s keeps its media %s: no file item of %s could be made",
                  qUtf8Printable(file->guid()), qUtf8Printable(change.oldId), qUtf8Printable(change.newId));
        return false;
    }
    OvProgramItem *program = layer->program();
    const bool playing = isPlaying(file);
    const int index = layer->indexOfFile(file);
    const bool visible = !file->hasRect() || file->rect().visible;
    // An open program shows the new file on its canvas; a closed one only
    // holds it.
    if (!program->renderCanvas() || !program->addProgFile(layer, made, visible))
        layer->addFile(made);
    layer->moveFile(made.get(), index);
    if (file->hasRect() && file->rect().renderItem)
        program->deleteRenderItem(file->rect().renderItem);
    layer->removeFile(file);
    // The new file takes over where the old one was playing: it plays on
    // with its program instead of standing on its first frame.
    if (playing && made->coreObj()) {
        const qint64 clock = OvProgramCommands::instance() ? OvProgramCommands::instance()->playClock() : 0;
        const HRESULT result = program->playEx(program->isProgramPlaying(), {made.get()}, clock);
        if (FAILED(result))
            qCWarning(lcProgram, "replacing file %s does not play: code %ld", qUtf8Printable(newFileId),
                      long(result));
    }
    return true;
}

bool OvProgramManager::isPlaying(const OvProgramFileItem *file)
{
    if (file->playState() == OvProgramFileItem::Playing)
        return true;
    int32_t state = 0;
    IOrvaneMedia *core = file->coreObj();
    return core && SUCCEEDED(core->GetPlayStatus(&state)) && (state == PS_PLAYING || state == PS_LOOPED);
}
