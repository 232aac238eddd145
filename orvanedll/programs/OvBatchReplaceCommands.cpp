// The built-in replacement commands: the same steps on this station alone.
#include "programs/OvBatchReplaceCommands.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramLog.h"
#include "programs/OvProgramManager.h"

#include "shell/st_MonitorInfoStru.h"

#include "safeobject/OvSafeObject.h"

namespace {

OvBatchReplaceCommands *&installedBatchCommands()
{
    static OvBatchReplaceCommands *commands = nullptr;
    return commands;
}

} // namespace

OvBatchReplaceCommands *OvBatchReplaceCommands::instance()
{
    static OvBatchReplaceCommands local;
    return installedBatchCommands() ? installedBatchCommands() : &local;
}

void OvBatchReplaceCommands::install(OvBatchReplaceCommands *commands)
{
    installedBatchCommands() = commands;
}

QList<OvProgramFileItem *> OvBatchReplaceCommands::batchReplaceBegin(const QList<st_ProgramFileReplaceStru> &records,
                                                                     OvMediaItemBase *media, int, bool, bool, bool)
{
    QList<OvProgramFileItem *> made;
    for (const st_ProgramFileReplaceStru &record : records) {
        auto *old = OvSafeObject::castGet<OvProgramFileItem>(record.fileID);
        if (OvProgramFileItem *file = old ? OvProgramManager::instance()->makeReplacement(old, media, record.newID) : nullptr)
            made.append(file);
    }
    return made;
}

void OvBatchReplaceCommands::playPause(const QString &fileGuid, bool play, qint64 clock)
{
    auto *file = OvSafeObject::castGet<OvProgramFileItem>(fileGuid);
    OvProgramItem *program = file ? file->program() : nullptr;
    if (!program || !file->coreObj())
        return;
    const HRESULT result = play ? program->playEx(program->isProgramPlaying(), {file}, clock)
                                : program->pauseEx(true, {file}, clock);
    if (FAILED(result))
        qCWarning(lcProgram, "replacing file %s does not %s: code %ld", qUtf8Printable(fileGuid),
                  play ? "play" : "pause", long(result));
}

void OvBatchReplaceCommands::batchReplaceEnd(const QStringList &oldGuids, const QStringList &newGuids, qint64)
{
    for (int i = 0; i < oldGuids.size(); ++i) {
        auto *old = OvSafeObject::castGet<OvProgramFileItem>(oldGuids.at(i));
        if (!old)
            continue;
        const QString made = newGuids.value(i);
        if (!made.isEmpty() && OvSafeObject::castGet<OvProgramFileItem>(made))
            OvProgramManager::instance()->removeReplaced(old);
        else
            qCWarning(lcProgram, "file %s keeps its place: its replacement was not made", qUtf8Printable(oldGuids.at(i)));
    }
}

OvProgramFileItem *OvBatchReplaceCommands::replaceBegin(const QString &newGuid, OvProgramFileItem *old,
                                                        OvMediaItemBase *media, const PointRect &, bool,
                                                        IOrvaneRenderObject *, bool, bool)
{
    return OvProgramManager::instance()->makeReplacement(old, media, newGuid);
}

void OvBatchReplaceCommands::replaceEnd(const QString &oldGuid, OvProgramFileItem *made, qint64)
{
    if (made)
        OvProgramManager::instance()->removeReplaced(OvSafeObject::castGet<OvProgramFileItem>(oldGuid));
}

OvProgramFileItem *OvBatchReplaceCommands::clone(const QString &newGuid, OvProgramFileItem *source,
                                                 const PointRect &area, OvProgramLayerItem *layer)
{
    if (!source)
        return nullptr;
    OvDataPack copy = source->pack().clone();
    copy.setValue(QStringLiteral("guid"), newGuid);
    copy.setValue(QStringLiteral("position"), pointRectToText(area));
    return source->cloneWithMedia(copy, layer, true, QStringLiteral("invalid"));
}

void OvBatchReplaceCommands::remove(const QString &fileGuid)
{
    OvProgramManager::instance()->removeReplaced(OvSafeObject::castGet<OvProgramFileItem>(fileGuid));
}
