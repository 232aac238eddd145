#pragma once
// Base of the commands on one program named by GUID: refused when that
// program is gone, kept on this station unless a command says otherwise,
// and with nothing to undo.
#include "command/OvCommandBase.h"

class OvProgramItem;

namespace CmdImpl {

class ProgramCommand : public OvCMD::OvCommandBase
{
public:
    using OvCommandBase::OvCommandBase;
    explicit ProgramCommand(const QString &programGuid);

    bool canExecute() override;
    void undo() override {}
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::NoRemoteAttribute; }

    // Runs the command on this station only (sync word 0), whatever its
    // attributes say.
    static void executeLocally(const OvCMD::CommandPtr &command);

protected:
    OvProgramItem *program() const;
    qint64 number(const QString &key) const;
};

} // namespace CmdImpl
