#pragma once
// Stops a program (its core at once, whatever the time) unless it is a W6
// program. Keys: 0 the program's GUID (empty or "{nullptr_guid}": the
// program of the current canvas), 1 the execution time.
#include "commands/OvContentCommand.h"

namespace CmdImpl::Program {

class Stop : public OvContentCommand
{
public:
    static constexpr int typeId = 410;

    Stop(const QString &programGuid, qint64 time);
    explicit Stop(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }
    OvCMD::RemoteCommandAttributes attributes() const override;

private:
    QString m_program;
    qint64 m_time = 0;
};

} // namespace CmdImpl::Program
