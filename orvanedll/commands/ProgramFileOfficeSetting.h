#pragma once
// The start page of an office document file: whether it starts at a chosen
// page, and which. Kept in the undo history, where undoing changes nothing.
// Keys: 0 the file GUID, 1 start at a chosen page, 2 the start page.
#include "commands/OvProgramFileCommand.h"

namespace CmdImpl::ProgramFile {

class OfficeSetting : public OvProgramFileCommand
{
public:
    static constexpr int typeId = 517;

    OfficeSetting(const QString &fileGuid, bool specify, int page);
    explicit OfficeSetting(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::RemoteCommandAttributes(0x35); }

private:
    QString m_fileGuid;
    bool m_specify = false;
    int m_page = 0;
};

} // namespace CmdImpl::ProgramFile
