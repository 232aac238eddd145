#pragma once
// Optimises every picture of the library at one target size (command 258).
// Keys: 0 the target width, 1 the target height. The issuing station sets
// the optimiser's target and shows the progress dialog; a peer optimises
// with its own jobs, without a window.
#include "commands/OvContentCommand.h"

namespace CmdImpl::Media {

class OptimizeAllImage : public OvContentCommand
{
public:
    static constexpr int typeId = 258;

    OptimizeAllImage(int width, int height);
    explicit OptimizeAllImage(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    int m_width = 0;
    int m_height = 0;
};

} // namespace CmdImpl::Media
