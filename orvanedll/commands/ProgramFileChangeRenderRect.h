#pragma once
// Gives program files new rectangles and angles on their canvas, all at
// once (the canvas editor's commit). The entries are applied in order; an
// entry whose file or rectangle is gone ends the run there, and then nothing
// is reported. What changed is reported to the remote-control service.
// Keys: 0 the file GUIDs, 1 each rectangle as corner text (six significant
// digits), 2 the angles (one list element each).
#include "commands/OvProgramFileCommand.h"

#include "stage/OvRenderEditChangeItem.h"

namespace CmdImpl::ProgramFile {

class ChangeRenderRect : public OvProgramFileCommand
{
public:
    static constexpr int typeId = 510;
    static constexpr int mostEntries = 100000;

    explicit ChangeRenderRect(const QList<OvRenderEditChangeItem> &entries);
    explicit ChangeRenderRect(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

    // Eight numbers or more: the first eight, read as single precision;
    // fewer: all zero.
    static PointRect rectOfText(const QString &text);

private:
    QStringList m_fileGuids;
    QStringList m_rectTexts;
    QList<float> m_angles;
};

} // namespace CmdImpl::ProgramFile
