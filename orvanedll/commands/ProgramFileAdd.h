#pragma once
// Places a media item on a program layer at a rectangle under a GUID the
// issuing station chose, so that every station makes the same file item,
// and starts (or pauses) it on every station at one clock time agreed at the
// lock-step point "?redo@Add@ProgramFile@CmdImpl@@UEAAXXZ". Keys: 0 the new
// file's GUID, 1 the media item, 2 the layer, 3 the rectangle as corner text
// (full precision), 4 passed to the file's creation, 5 independent play,
// 6 whether to play (the layer's program plays and is not the pre-edit one).
#include "commands/OvProgramFileCommand.h"

#include "interfaces/PlayerTypes.h"

namespace CmdImpl::ProgramFile {

class Add : public OvProgramFileCommand
{
public:
    static constexpr int typeId = 501;
    // Capture devices, network streams and NDI: their rectangle is the one
    // given, whatever size the media reports.
    static constexpr unsigned long fixedSizeTypes = 0x8000A0;
    static constexpr int loadWaitMs = 5000;
    static constexpr int pointWaitMs = 5000;

    Add(const QString &newGuid, const QString &mediaGuid, const QString &layerGuid, const PointRect &rect,
        int where, bool independent);
    explicit Add(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }
    // The new file item (an OvProgramFileItem pointer, null when none).
    std::any getResult() const override;

    static QString exactRectText(const PointRect &rect);

private:
    QString m_newGuid;
    QString m_mediaGuid;
    QString m_layerGuid;
    QString m_rectText;
    int m_where = 0;
    bool m_independent = false;
    bool m_play = false;
    OvProgramFileItem *m_result = nullptr;
};

} // namespace CmdImpl::ProgramFile
