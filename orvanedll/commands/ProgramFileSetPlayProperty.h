#pragma once
// Gives a program file a whole play-property record (timing, loop, cut,
// mode, count). Keys: 0 the file GUID, 1 to 10 the record's fields in order
// (offset, start, end, play time, loop, two pass-through values, time cut,
// play mode, play count). The speed does not travel: a station that
// rebuilds the command from a pack keeps the file's own speed.
#include "commands/OvProgramFileCommand.h"

#include "interfaces/PlayerTypes.h"

namespace CmdImpl::ProgramFile {

class SetPlayProperty : public OvProgramFileCommand
{
public:
    static constexpr int typeId = 533;

    SetPlayProperty(const QString &fileGuid, const PLAY_PROPERTY &property);
    explicit SetPlayProperty(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

    const PLAY_PROPERTY &property() const { return m_property; }

private:
    QString m_fileGuid;
    PLAY_PROPERTY m_property{};
    // Whether m_property.fSpeed came with the command (only where it was
    // made).
    bool m_hasSpeed = false;
};

} // namespace CmdImpl::ProgramFile
