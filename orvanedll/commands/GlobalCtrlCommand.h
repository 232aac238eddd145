#pragma once
// Base of the global-control commands: arguments under "_key0", "_key1", ...;
// nothing to undo; sent to backups, slaves and displays (and from a control
// end to the masters) unless a command says otherwise.
//
// Senders always write every argument, so a pack that lacks one was not made
// by a station of ours: such a command is refused and logged instead of
// running on a default (a missing mute or black flag must not mute or black
// out a station).
#include "command/OvCommandAction.h"

#include <QStringList>
#include <QVariant>

#include <any>

class OvConfiger;

namespace CmdImpl::GlobalCtrl {

class GlobalCtrlCommand : public OvCMD::OvCommandAction
{
public:
    GlobalCtrlCommand() = default;
    // Refuses to run unless the pack holds the first `argumentCount` keys.
    GlobalCtrlCommand(const OvDataPack &pack, int argumentCount);

    // Also refuses a pack without its arguments.
    bool canExecute() override;
    void undo() override {}

    // "_key<index>".
    static QString argKey(int index);
    // Whether the command came from a peer station.
    bool fromPeer() const { return isReceived() || isFromPeer(); }
    // The peer's address for logs ("this station" for a local command).
    QString originText() const;

    static OvConfiger *settings();
    // Bus messages: queued to each subscriber (post) or delivered at once.
    static void postMessage(int id, const std::any &value = {});
    static void sendMessageNow(int id, const std::any &value = {});
    // This station's role bits as the station network reports them.
    static int localRole();

protected:
    OvCMD::RemoteCommandAttributes attributes() const override;
    QVariant arg(int index) const;
    void setArg(int index, const QVariant &value);

    // Lists of texts, one text element per grandchild.
    void setTextListArg(int index, const QStringList &texts);
    QStringList textListArg(int index, int most, bool *ok) const;


private:
    bool hasArguments() const;

    int m_requiredArguments = 0;
};

} // namespace CmdImpl::GlobalCtrl
