#pragma once
// A changed W6 card port (kind 0 input, 1 output): the processor gets the
// port's parameter block, an output port renames and opens or closes the W6
// output it feeds, the card model takes the record, and with the closing
// call the processor applies the ports of that kind. The whole record
// travels; a station that receives it lays the received keys over its own
// record of that port, so a key an older sender leaves out keeps its value.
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

    const std::shared_ptr<st_W6Port> &port() const { return m_port; }
    int kind() const { return m_kind; }

    // The record of the kind a received port pack describes: a copy of the
    // model's record of that port (a new record when the model has none)
    // with the pack's keys laid over it.
    static std::shared_ptr<st_W6Port> portFromPack(const OvDataPack &fields, int kind);

private:
    void writeDeferredArgs() override;
    // The first W6 output fed by the port takes its name and open state.
    void followW6Output() const;

    std::shared_ptr<st_W6Port> m_port;
    int m_kind = 0;
    bool m_save = false;
};

} // namespace CmdImpl::Monitor
