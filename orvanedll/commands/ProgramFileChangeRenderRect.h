#pragma once
// Gives program files new rectangles and angles on their canvas, all at
// once (the canvas editor's commit). The entries are applied in order; an
// entry whose file or rectangle is gone ends the run there, and then nothing
// is reported. What changed is reported to the remote-control service.
// Keys: 0 the file GUIDs, 1 each rectangle as corner text (six significant
// digits), 2 the angles (one list element each).
//
// The command is kept for undo: an operator expects Ctrl+Z after a move on
// the canvas. Its run notes where each file stood before (where the pointer
// gesture that made it found the file's rectangle, else the file's record),
// and undo puts the files back
// there and sends that placement to the peers, so they follow the undo too;
// a redo from the history sends its placement again.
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
    void undo() override;
    int type() const override { return typeId; }
    // The content commands' forwarding, kept in the undo history.
    OvCMD::RemoteCommandAttributes attributes() const override;

    // Eight numbers or more: the first eight, read as single precision;
    // fewer: all zero.
    static PointRect rectOfText(const QString &text);

private:
    QList<OvRenderEditChangeItem> entries() const;
    // Gives each file its entry's area and angle, in order, until a file or
    // its rectangle is gone; what each file had before goes to `previous`.
    // The moved files are reported when every entry was placed.
    static void place(const QList<OvRenderEditChangeItem> &entries, QList<OvRenderEditChangeItem> *previous);

    QList<OvRenderEditChangeItem> m_before;
    bool m_ran = false;
    QStringList m_fileGuids;
    QStringList m_rectTexts;
    QList<float> m_angles;
};

} // namespace CmdImpl::ProgramFile
