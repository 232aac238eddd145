#include "commands/ProgramFileOfficeSetting.h"

#include "programs/OvProgramOfficeFileItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<OfficeSetting> officeSettingRegistration(OfficeSetting::typeId);
}

OfficeSetting::OfficeSetting(const QString &fileGuid, bool specify, int page)
    : m_fileGuid(fileGuid), m_specify(specify), m_page(page)
{
    argWriter().text(m_fileGuid).boolean(m_specify).integer(m_page);
}

OfficeSetting::OfficeSetting(const OvDataPack &pack) : OvProgramFileCommand(pack)
{
    OvContentArgReader reader(pack);
    m_fileGuid = reader.text();
    m_specify = reader.boolean();
    m_page = reader.integer();
    takeReadResult(reader);
}

void OfficeSetting::redo()
{
    auto *office = dynamic_cast<OvProgramOfficeFileItem *>(findFile(m_fileGuid));
    if (!office)
        return;
    office->setStartPageEnabled(m_specify);
    office->setStartPage(m_page, false);
}

} // namespace CmdImpl::ProgramFile
