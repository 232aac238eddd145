#include "remote/websocket/OvRemoteProgramFiles.h"

#include "remote/websocket/OvRemoteScreenCommands.h"

#include "media/OvMediaItemBase.h"
#include "media/st_MediaInfoStru.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "stage/OvRenderRectBase.h"

#include "safeobject/OvSafeObject.h"

QJsonObject OvRemoteProgramFiles::mediaOf(OvProgramFileItem *file)
{
    OvMediaItemBase *media = file->mediaItem();
    const int type = media ? media->mediaType() : int(file->mediaType());
    // "name" is the file's own name, as the client lists it.
    return {{QStringLiteral("type"), type},
            {QStringLiteral("name"), file->record().name},
            {QStringLiteral("id"), media ? media->record()->resourceid : file->record().resourceid},
            {QStringLiteral("url"), media && (unsigned long)type == webPageType ? media->path() : QString()}};
}

QJsonObject OvRemoteProgramFiles::positionEntry(OvProgramFileItem *file)
{
    OvRenderRectBase *rect = file ? file->renderRect() : nullptr;
    if (!rect)
        return {};
    return {{QStringLiteral("name"), file->record().name},
            {QStringLiteral("id"), file->guid()},
            {QStringLiteral("dstRect"), OvRemoteScreenCommands::cornersObject(rect->dstRect())},
            {QStringLiteral("media"), mediaOf(file)}};
}

QJsonObject OvRemoteProgramFiles::entry(OvProgramFileItem *file)
{
    QJsonObject made = positionEntry(file);
    if (!made.isEmpty())
        made.insert(QStringLiteral("bMute"), !file->isAudioEnabled());
    return made;
}

QList<OvProgramItem *> OvRemoteProgramFiles::sideOf(OvProgramItem *program)
{
    if (!program)
        return {};
    OvProgramManager *programs = OvProgramManager::instance();
    return program->isOutput() ? programs->realStagePrograms() : programs->preeditStagePrograms();
}

QJsonArray OvRemoteProgramFiles::listOf(const QList<OvProgramItem *> &programs)
{
    QJsonArray entries;
    for (OvProgramItem *program : programs) {
        if (!program || program->isW6())
            continue;
        const qint64 progress = program->getProgress();
        for (OvProgramFileItem *file : program->getAllFiles())
            if (file && file->isInTimeRange(progress) && file->renderRect())
                entries.append(entry(file));
    }
    return entries;
}

OvProgramFileItem *OvRemoteProgramFiles::find(const QString &guid)
{
    return guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvProgramFileItem>(guid);
}

QJsonObject OvRemoteProgramFiles::playStateOf(OvProgramFileItem *file)
{
    return {{QStringLiteral("curPos"), QString::number(file->corePosition())},
            {QStringLiteral("duration"), QString::number(file->playDuration())},
            {QStringLiteral("state"), file->playState() == playingState ? 1 : 0}};
}
