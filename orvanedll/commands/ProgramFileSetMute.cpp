#include "commands/ProgramFileSetMute.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"

#include "command/OvCommandFactory.h"
#include "ovconfig/OvConfiger.h"

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<SetMute> setMuteRegistration(SetMute::typeId);
}

SetMute::SetMute(const QString &fileGuid, bool mute) : m_fileGuid(fileGuid), m_mute(mute)
{
    argWriter().text(m_fileGuid).boolean(m_mute);
}

SetMute::SetMute(const OvDataPack &pack) : OvProgramFileCommand(pack)
{
    OvContentArgReader reader(pack);
    m_fileGuid = reader.text();
    m_mute = reader.boolean();
    takeReadResult(reader);
}

void SetMute::redo()
{
    OvProgramFileItem *file = findFile(m_fileGuid);
    if (!file)
        return;
    splitPreeditCores({file});
    if (!(file = findFile(m_fileGuid)))
        return;
    if (!m_mute && (file->mediaType() & soundTypes)) {
        OvConfiger *settings = OvConfiger::instance();
        const int audioMode = settings ? settings->getConfigInt(QStringLiteral("AudioMode")) : 0;
        OvProgramItem *program = file->program();
        if (audioMode == 0 && program)
            if (OvProgramFileItem *other = program->getOneProgramFileAuioEnabled(file))
                other->setAudioEnabled(false, true);
    }
    file->setAudioEnabled(!m_mute, true);
}

} // namespace CmdImpl::ProgramFile
