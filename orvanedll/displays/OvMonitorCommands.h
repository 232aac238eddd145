#pragma once
// The Monitor commands the output manager runs by type id (701 to 710),
// built through the command factory from their arguments in the order the
// commands take them ("_key0", "_key1", ...; a record travels as a child
// pack whose index its key holds, a list as a child of one entry per text).
// The user-operations subsystem registers the commands; a build without
// them makes none, and the manager's change is logged as not made.
#include "command/OvCommandTypes.h"
#include "commands/MonitorIds.h"

#include <QString>
#include <QStringList>

#include <functional>

class OvDataPack;
struct st_MonitorInfoStru;
struct st_W6Port;

namespace OvMonitorCommands {

enum Type : int {
    AddMonitor = CmdImpl::Monitor::AddMonitorId,
    AddScreen = CmdImpl::Monitor::AddScreenId,
    Remove = CmdImpl::Monitor::RemoveId,
    Modify = CmdImpl::Monitor::ModifyId,
    SynDeforMerge = CmdImpl::Monitor::SynDeforMergeId,
    SetBrightness = CmdImpl::Monitor::SetBrightnessId,
    SetContrast = CmdImpl::Monitor::SetContrastId,
    SetAllEnabled = CmdImpl::Monitor::SetAllEnabledId,
    UpdateScreenLayer = CmdImpl::Monitor::UpdateScreenLayerId,
    W6CardPortModify = CmdImpl::Monitor::W6CardPortModifyId,
};

// The output item modified by a Modify command travels as bus message 1203.
constexpr int outputModifiedMessage = CmdImpl::Monitor::OutputChangedMessage;

// Each is null when the command is not registered in this build.
OvCMD::CommandPtr addMonitor(const QString &guid, const st_MonitorInfoStru &record, bool createScreens);
OvCMD::CommandPtr addScreen(const QString &guid, const st_MonitorInfoStru &record);
// The same with the record handed over: the command keeps it instead of a
// copy (an Apply of thousands of screens builds one command each).
OvCMD::CommandPtr addScreen(const QString &guid, st_MonitorInfoStru &&record);
OvCMD::CommandPtr remove(const QString &guid);
OvCMD::CommandPtr modify(const QString &guid, const st_MonitorInfoStru &record);
OvCMD::CommandPtr setBrightness(int value);
OvCMD::CommandPtr setContrast(int value);
OvCMD::CommandPtr setAllEnabled(bool enabled);
OvCMD::CommandPtr updateScreenLayer(const QStringList &screenGuids);
// A changed W6 port (kind 0 input, 1 output; with `closing` the processor
// applies the ports of that kind). The command builds its own record from
// the port's keys, so later changes of `port` do not reach it.
OvCMD::CommandPtr w6CardPortModify(const st_W6Port &port, int kind, bool closing);

// A builder of AddScreen straight from its record, registered by the
// user-operations subsystem beside its pack builder. Its command carries
// the pack the pack builder would be given, and holds the record as that
// pack reads back, without writing and reading the record's texts again:
// an Apply of thousands of screens makes one command each. Without it
// `addScreen` goes through the pack builder. The taker, if given, builds
// the same command from a record handed over.
using AddScreenBuilder = std::function<OvCMD::CommandPtr(const QString &guid, const st_MonitorInfoStru &record)>;
using AddScreenTaker = std::function<OvCMD::CommandPtr(const QString &guid, st_MonitorInfoStru &&record)>;
bool registerAddScreenBuilder(AddScreenBuilder builder, AddScreenTaker taker = {});

// A builder of UpdateScreenLayer straight from its list, registered the
// same way: its command holds the list as its pack reads back and writes
// the pack only when asked for (a split's list holds thousands of GUIDs).
using ScreenLayerBuilder = std::function<OvCMD::CommandPtr(const QStringList &screenGuids)>;
bool registerScreenLayerBuilder(ScreenLayerBuilder builder);

// Runs the command on this station only (sync flags 0); its result (empty
// for a null command).
std::any runLocally(const OvCMD::CommandPtr &command);
// Runs the command as its sync flags say; its result (empty for null).
std::any run(const OvCMD::CommandPtr &command);

} // namespace OvMonitorCommands
