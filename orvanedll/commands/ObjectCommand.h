#pragma once
// Base of the commands that name program objects (layers, control items,
// program files) by GUID text: each such argument gets a precondition that
// finds the live object when the command runs, so a command whose object
// went in the meantime neither runs nor reaches the peers.
// "{nullptr_guid}" names no object and passes. Sent to backups and displays.
#include "commands/GlobalCtrlCommand.h"

#include <functional>

namespace CmdImpl {

class ObjectCommand : public GlobalCtrl::GlobalCtrlCommand
{
public:
    using Finder = std::function<bool(const QString &guid)>;

    ObjectCommand() = default;
    ObjectCommand(const OvDataPack &pack, int argumentCount) : GlobalCtrlCommand(pack, argumentCount) {}

    static bool isLayer(const QString &guid);
    static bool isProgram(const QString &guid);
    static bool isControlItem(const QString &guid);
    static bool isProgramFile(const QString &guid);

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::RemoteCommandAttributes(0x05); }
    // The GUID of argument `index` must name an object `finder` accepts.
    void requireObject(int index, Finder finder, const char *what);
    QString guidArg(int index) const { return arg(index).toString(); }
    // Argument `index` as a child pack: the child whose index the key holds,
    // or (wrapped) that child's first child.
    OvDataPack recordArgument(int index) const;
    OvDataPack wrappedArgument(int index) const;
    void setRecordArgument(int index, const OvDataPack &fields);
    void setWrappedArgument(int index, const OvDataPack &pack);
};

} // namespace CmdImpl
