#include "commands/OvCoreRenewal.h"

#include "commands/OvProgramFileCommand.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramSingleFile.h"

#include "logging/OvLogging.h"

#include "interfaces/IOrvaneFile.h"
#include "interfaces/IOrvanePlaylist.h"

const OvWaitSetting OvCoreRenewal::openWait(QStringLiteral("CoreRenewalOpenWaitMs"), openWaitMs);

OvProgramSingleFile *OvCoreRenewal::find(const QString &guid)
{
    return dynamic_cast<OvProgramSingleFile *>(OvProgramFileCommand::findFile(guid));
}

bool OvCoreRenewal::renew(OvProgramSingleFile *file, OvCoreRenewal &noted)
{
    noted.guid = file->guid();
    noted.programGuid = file->program() ? file->program()->guid() : QString();
    noted.playState = file->playState();
    noted.property = file->currentPlayProperty();
    noted.soundCard = file->record().soundCard;
    noted.soundChannels = file->record().soundChannelArray;
    qCDebug(lcOrvane) << "state1 = " << file->playState();
    IOrvaneRenderObject *old = file->core();
    file->replaceCore(file->previewMode());
    if ((file->mediaType() & playListType) == 0 && file->core() != old)
        file->setPlayState(0);
    qCDebug(lcOrvane) << "state2 = " << file->playState();
    if (!file->core() || file->core() == old)
        return false;
    file->pauseCore(0);
    return true;
}

void OvCoreRenewal::restore(const OvCoreRenewal &noted)
{
    OvProgramSingleFile *file = find(noted.guid);
    if (!file)
        return;
    file->setSoundCard(noted.soundCard, false);
    file->setSoundChannels(noted.soundChannels, false);
    IOrvaneMedia *core = file->coreObj();
    if (dynamic_cast<IOrvaneFile *>(core) || dynamic_cast<IOrvanePlaylist *>(core))
        core->EnableStream(1, 0);
    OvProgramItem *program = file->program();
    if (program && file->core() && file->cloneID() != OvProgramFileItem::noClone) {
        for (OvProgramFileItem *item : program->getAllFiles()) {
            auto *clone = dynamic_cast<OvProgramSingleFile *>(item);
            if (!clone || clone == file || clone->cloneID() != file->cloneID() || clone->core() == file->core())
                continue;
            if (clone->takeCoreOf(file)) {
                file->setSoundCard(noted.soundCard, false);
                file->setSoundChannels(noted.soundChannels, false);
            }
        }
    }
    if (noted.playState == rewindState)
        file->setPlayState(rewindState);
}
