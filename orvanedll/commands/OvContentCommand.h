#pragma once
// Base of the content commands (media, programs, program files, pre-plans,
// time-code orders): every argument is a typed member mirrored in the pack
// under "_key0", "_key1", ... (OvContentArgWriter and OvContentArgReader),
// an item argument travels as its GUID and is found again by a precondition
// each time the command is to run, and the command reaches the first and
// third peer groups and, in network operation mode 1, the masters.
//
// A command rebuilt from a received pack runs only when the pack read whole
// and the peer that sent it proved the station secret; otherwise it is
// refused and logged with its sender.
#include "commands/OvContentArgReader.h"
#include "commands/OvContentArgWriter.h"

#include "command/OvCommandAction.h"
#include "safeobject/OvSafeObject.h"

#include <any>
#include <functional>
#include <vector>

class OvContentCommand : public OvCMD::OvCommandAction
{
public:
    // 0x25: first and third peer groups and mode-1 forwarding, no undo.
    static constexpr int contentAttributes = 0x25;

    // A new command with an empty pack.
    OvContentCommand() = default;
    // A command on the given pack (shared, not copied).
    explicit OvContentCommand(const OvDataPack &pack) : OvCMD::OvCommandAction(pack) {}

    bool canExecute() override;

    // Whether the command came from a peer station.
    bool fromPeer() const { return isReceived() || isFromPeer(); }
    // The peer's address for logs ("this station" for a local command).
    QString originText() const;
    // Why the received pack was refused; empty when it read whole.
    const QString &readFault() const { return m_readFault; }

    // Bus message delivered to every subscriber before the call returns.
    static void sendMessageNow(int id, const std::any &value = {});

protected:
    OvCMD::RemoteCommandAttributes attributes() const override;

    OvContentArgWriter argWriter(int firstIndex = 0) { return OvContentArgWriter(args(), firstIndex); }
    // The pack constructor ends with this, once every member is read.
    void takeReadResult(const OvContentArgReader &reader);
    // The command's own check of what it read (lists of one length and so
    // on); the first refusal is kept like a read fault.
    void refuseRead(const QString &why);

    // The pointer member of an item argument, found again by its GUID each
    // time the command is to run: "{nullptr_guid}" gives null and passes, a
    // live item of the class passes, anything else gives null and fails. The
    // member is named relative to the command, so a copy of the command
    // refreshes its own member.
    // With `required`, the command cannot do without the item: the null
    // GUID fails too, so a command that would do nothing is refused rather
    // than reported as run.
    template <class Self, class Item>
    void addPointerPrecondition(const QString &guid, Item *Self::*member, bool required = false)
    {
        m_pointers.push_back([guid, member, required](OvContentCommand &command) {
            Item *&target = static_cast<Self &>(command).*member;
            if (guid == OvContentArgWriter::nullGuid()) {
                target = nullptr;
                return !required;
            }
            target = guid.isEmpty() ? nullptr : OvSafeObject::castGet<Item>(guid);
            return target != nullptr;
        });
    }

private:
    QString m_readFault;
    std::vector<std::function<bool(OvContentCommand &)>> m_pointers;
};
