#include "commands/ProgramFileSetPlayProperty.h"

#include "programs/OvProgramFileItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<SetPlayProperty> setPlayPropertyRegistration(SetPlayProperty::typeId);
}

SetPlayProperty::SetPlayProperty(const QString &fileGuid, const PLAY_PROPERTY &property)
    : m_fileGuid(fileGuid), m_property(property), m_hasSpeed(true)
{
    argWriter()
        .text(m_fileGuid)
        .int64(m_property.offsettime)
        .int64(m_property.starttime)
        .int64(m_property.endtime)
        .int64(m_property.playtime)
        .integer(m_property.loop)
        .integer(m_property.inPlaylist)
        .integer(m_property.reserved)
        .integer(m_property.enableTimeCut)
        .integer(m_property.playMode)
        .int64(m_property.playCount);
}

SetPlayProperty::SetPlayProperty(const OvDataPack &pack) : OvProgramFileCommand(pack)
{
    OvContentArgReader reader(pack);
    m_fileGuid = reader.text();
    m_property.offsettime = reader.int64();
    m_property.starttime = reader.int64();
    m_property.endtime = reader.int64();
    m_property.playtime = reader.int64();
    m_property.loop = reader.integer();
    m_property.inPlaylist = reader.integer();
    m_property.reserved = reader.integer();
    m_property.enableTimeCut = reader.integer();
    m_property.playMode = reader.integer();
    m_property.playCount = reader.int64();
    m_property.fSpeed = 1.0f;
    takeReadResult(reader);
}

void SetPlayProperty::redo()
{
    OvProgramFileItem *file = findFile(m_fileGuid);
    if (!file)
        return;
    PLAY_PROPERTY property = m_property;
    if (!m_hasSpeed)
        property.fSpeed = file->record().fSpeed;
    file->setPlayProperty(property, true);
}

} // namespace CmdImpl::ProgramFile
