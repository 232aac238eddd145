#pragma once
// Puts a debug overlay on a program file: a new hidden debug media item in
// the fixed media group, placed on the watched file's layer over its
// rectangle, that shows the watched file's core. Keys: 0 the file to watch,
// 1 the GUID of the new debug file.
#include "commands/OvProgramFileCommand.h"

namespace CmdImpl::ProgramFile {

class Debug : public OvProgramFileCommand
{
public:
    static constexpr int typeId = 534;
    static const QString debugGroupGuid;

    Debug(const QString &watchedGuid, const QString &debugGuid);
    explicit Debug(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    QString m_watchedGuid;
    QString m_debugGuid;
};

} // namespace CmdImpl::ProgramFile
