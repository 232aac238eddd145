#pragma once
// A peer's warp, blend and dark compensation of one output, applied on the
// stations that receive it (never where it was made). The warp and blend
// streams are bounded by what the stream reader can ever take: a longer
// text is refused before it is decoded.
#include "commands/MonitorCommand.h"

namespace CmdImpl::Monitor {

class SynDeforMerge : public MonitorCommand
{
public:
    explicit SynDeforMerge(const OvDataPack &pack);
    bool canExecute() override;
    void redo() override;
    int type() const override { return SynDeforMergeId; }

    // The grey of a dark compensation in percent: v × 2.55 truncated.
    static int greyLevel(int percent);
    // The longest warp or blend text a stream can have.
    static int longestStreamText();

private:
    QString m_guid;
    QString m_deformation;
    QString m_merge;
    int m_darkCompensate = 0;
};

} // namespace CmdImpl::Monitor
