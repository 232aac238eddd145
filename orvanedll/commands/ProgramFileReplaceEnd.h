#pragma once
// Ends a file's replacement: without a fade the old file goes at once and
// the new one shows; with one, both rectangles run a cut of the switch length
// from the start time on the player clock (0 or less: the next frame), the
// new one fading in (cut role 1, back to 0 at its end) and the old one out
// (cut role 2), and the old file goes when its cut has ended. Sound a shared
// core goes on playing for another file does not fade. Announces the new
// file's settings (1274) and the program on output (1018). Keys: 0 the old
// item's GUID, 1 the new item, 2 the start time (-1: none given).
#include "commands/OvContentCommand.h"

class OvProgramFileItem;

namespace CmdImpl::ProgramFile {

class ReplaceEnd : public OvContentCommand
{
public:
    static constexpr int typeId = 506;

    ReplaceEnd(const QString &oldGuid, OvProgramFileItem *newFile, qint64 start);
    explicit ReplaceEnd(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    QString m_oldGuid;
    OvProgramFileItem *m_new = nullptr;
    qint64 m_start = -1;
};

} // namespace CmdImpl::ProgramFile
