#pragma once
// Puts the screens in the layer order of the GUID list.
#include "commands/MonitorCommand.h"

#include <QStringList>

namespace CmdImpl::Monitor {

class UpdateScreenLayer : public MonitorCommand
{
public:
    // Screens one command may name.
    // Six outputs each split 99 x 99 (the custom split's largest) stay within it.
    static constexpr int mostScreens = 65536;
    explicit UpdateScreenLayer(const QStringList &guids);
    explicit UpdateScreenLayer(const OvDataPack &pack);
    // The command its pack would build, without writing the pack now.
    static std::shared_ptr<UpdateScreenLayer> asFromPack(const QStringList &guids);
    bool canExecute() override;
    void redo() override;
    int type() const override { return UpdateScreenLayerId; }
    QStringList guids() const { return m_guids; }

private:
    struct ReadBack {};

public:
    // For asFromPack alone (the tag cannot be named elsewhere); public so
    // that the command and its count share one allocation.
    UpdateScreenLayer(const QStringList &guids, ReadBack);

private:
    void writeDeferredArgs() override;

    QStringList m_guids;
    bool m_listValid = true;
    // The list as given, until the pack is written from it.
    QStringList m_unwritten;
};

} // namespace CmdImpl::Monitor
