#pragma once
// Switches optimisation of one picture on, at a size, or off (command 259).
// Keys: 0 the picture item's GUID, 1 on, 2 the width, 3 the height, 4 show
// the progress dialog. A copy made before is taken at once; otherwise the
// issuing station shows the progress dialog when asked to, and every other
// run optimises with the optimiser's jobs.
#include "commands/OvContentCommand.h"

namespace CmdImpl::Media {

class OptimizeOneImage : public OvContentCommand
{
public:
    static constexpr int typeId = 259;

    OptimizeOneImage(const QString &itemGuid, bool enable, int width, int height, bool showProgress);
    explicit OptimizeOneImage(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    QString m_itemGuid;
    bool m_enable = false;
    int m_width = 0;
    int m_height = 0;
    bool m_showProgress = false;
};

} // namespace CmdImpl::Media
