#pragma once
// A changed W6 card port, applied through the W6 cards manager: the
// processor gets the port's settings (kind 0 input, 1 output) and stores
// them when asked. The common port fields travel; a station that receives
// it rebuilds the port from them.
#include "commands/MonitorCommand.h"

#include <memory>

struct st_W6Port;

namespace CmdImpl::Monitor {

class W6CardPortModify : public MonitorCommand
{
public:
    W6CardPortModify(const std::shared_ptr<st_W6Port> &port, int kind, bool save);
    explicit W6CardPortModify(const OvDataPack &pack);
    void redo() override;
    int type() const override { return W6CardPortModifyId; }

private:
    std::shared_ptr<st_W6Port> m_port;
    int m_kind = 0;
    bool m_save = false;
};

} // namespace CmdImpl::Monitor
