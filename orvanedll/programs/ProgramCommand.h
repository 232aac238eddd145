#pragma once
// Base of the commands on one program named by GUID: refused when that
// program is gone or an argument is missing or out of range (a peer's pack
// is taken as it came), kept on this station unless a command says
// otherwise, and with nothing to undo.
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

    // Positions and durations (ms) past this are refused: no show runs for
    // a thousand days, and the player's clock arithmetic stays in range.
    static constexpr qint64 longestTimeMs = 1000LL * 24 * 3600 * 1000;
    // Files one play or pause command may name.
    static constexpr int mostFileGuids = 10000;

protected:
    OvProgramItem *program() const;
    qint64 number(const QString &key) const;
    // Each logs why the command is refused when the argument does not hold.
    bool hasNumber(const QString &key, qint64 lowest, qint64 highest) const;
    bool hasFlag(const QString &key) const;
    bool hasClock() const;
    bool hasGuidList(const QString &key, int most) const;
};

} // namespace CmdImpl
