#pragma once
// Base of every command: its argument pack, its sync-flag word and the
// operations the command manager calls. A command checks its preconditions
// in `canExecute`, works in `redo`, reverts in `undo`, may absorb a newer
// command of its type in `mergeWith`, and states by attribute bits whether
// and how it is forwarded to peer stations.
#include "command/OvCommandTypes.h"
#include "datapack/OvDataPack.h"

#include <QString>

namespace OvCMD {

class OvCommandBase
{
public:
    OvCommandBase();
    explicit OvCommandBase(const OvDataPack &args);
    virtual ~OvCommandBase();

    virtual bool canExecute();
    virtual void redo() = 0;
    virtual void undo() = 0;
    virtual std::any getResult() const;
    virtual int type() const = 0;
    virtual QString text() const;
    // Same type first; only then are the texts compared.
    virtual bool isSame(const OvCommandBase &other) const;
    // Asked of a waiting command when a newer one of its type is posted;
    // true means the newer one is absorbed and dropped.
    virtual bool mergeWith(const CommandPtr &newer);
    // False exactly while the manager runs a command received from a peer.
    virtual bool isLocalExecution() const;
    // The forwarding flags handed to the station network with this command.
    virtual int syncFlags() const;
    virtual RemoteCommandAttributes attributes() const;

    // A handle sharing the command's argument pack (written first when the
    // command has deferred it).
    OvDataPack args() const;
    // Whether the command has a valid argument pack, written or deferred.
    bool hasArgs() const;
    // The pack handed to the station network, which reads it on its own
    // thread: the command's own when it is fixed (nothing changes it any
    // more, so there is nothing to copy), else a deep copy.
    OvDataPack packForPeers() const;

    int syncFlagWord() const { return m_syncWord; }
    // Replaces the whole word; 0 keeps the command on this station.
    void setSyncFlags(int word) { m_syncWord = word; }
    void setSyncFlag(int bits, bool on);

    void setFromPeer(bool on) { setSyncFlag(SyncFromPeer, on); }
    bool isFromPeer() const { return (m_syncWord & SyncFromPeer) != 0; }

    // Rebuilt here from what a peer sent. Such a command is never handed back
    // to the station network, so commands cannot echo between stations.
    void setReceived(bool on) { m_received = on; }
    bool isReceived() const { return m_received; }
    // The peer a received command came from (empty for a local command).
    void setOrigin(const CommandOrigin &origin) { m_origin = origin; }
    const CommandOrigin &origin() const { return m_origin; }

    // The flag test of the attribute set: for 0, whether the set is empty.
    bool hasAttribute(RemoteCommandAttribute bit) const;

    // Whether the setting "SyncCommandEnable" is on for this process, or a
    // job that sends despite it runs now.
    static bool syncCommandEnabled();

    // While one lives (main thread), commands go to the peers even with
    // "SyncCommandEnable" off; the setting itself is never touched.
    class SendDespiteSyncOff
    {
    public:
        explicit SendDespiteSyncOff(bool active = true);
        ~SendDespiteSyncOff();
        SendDespiteSyncOff(const SendDespiteSyncOff &) = delete;
        SendDespiteSyncOff &operator=(const SendDespiteSyncOff &) = delete;

    private:
        bool m_active;
    };

protected:
    // Takes over another pack (a merged command carries the newer one's).
    void replaceArgs(const OvDataPack &args)
    {
        m_args = args;
        m_argsDeferred = false;
        m_argsFixed = false;
    }

    // A command built here from fields it keeps may write its pack only when
    // someone asks for it (the station network, a reader): an editor's apply
    // runs thousands of commands where often no peer listens, and writing
    // each pack cost more than running the command. The pack is then written
    // by `writeDeferredArgs`, once, through `args()` or the setters.
    void deferArgs() { m_argsDeferred = true; }
    // Promises that the pack, once written, never changes and holds no
    // run-time values or binders: the network may then share it.
    void fixArgs() { m_argsFixed = true; }
    bool argsDeferred() const { return m_argsDeferred; }
    virtual void writeDeferredArgs();

    OvCommandBase(const OvCommandBase &) = default;
    OvCommandBase &operator=(const OvCommandBase &) = default;

private:
    OvDataPack m_args;
    bool m_argsDeferred = false;
    bool m_argsFixed = false;
    int m_syncWord = DefaultSyncWord;
    bool m_received = false;
    CommandOrigin m_origin;
};

} // namespace OvCMD
