#pragma once
// Whether large pictures are optimised as they are added, and at which size
// (command 261). Keys: 0 on, 1 the target width, 2 the target height.
// Switching on sets the optimiser's target first; switching off keeps it.
// Writes "ImageOptimize" and tells the library panel (message 1627).
#include "commands/OvContentCommand.h"

namespace CmdImpl::Media {

class SetImageAutoOptimize : public OvContentCommand
{
public:
    static constexpr int typeId = 261;
    static constexpr int autoOptimizeChanged = 1627;

    SetImageAutoOptimize(bool on, int width, int height);
    explicit SetImageAutoOptimize(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    bool m_on = false;
    int m_width = 0;
    int m_height = 0;
};

} // namespace CmdImpl::Media
