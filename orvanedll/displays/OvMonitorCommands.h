#pragma once
// The Monitor commands the output manager runs by type id (701 to 709), and
// their builders. Each carries its arguments in its pack ("guid", the record
// as the child "record" with "w6" set for a W6 record, "createScreens",
// "value", "enabled", "guids"); its redo calls the output manager (the W6
// manager for W6 records) and none of them can be undone. The command family
// of the user operations builds these classes in full; until then the
// builders here stand in, registered unless an id already has one.
#include "command/OvCommandTypes.h"

#include <QString>
#include <QStringList>

class OvDataPack;
struct st_MonitorInfoStru;

namespace OvMonitorCommands {

enum Type : int {
    AddMonitor = 701,
    AddScreen = 702,
    Remove = 703,
    Modify = 704,
    SynDeforMerge = 705,
    SetBrightness = 706,
    SetContrast = 707,
    SetAllEnabled = 708,
    UpdateScreenLayer = 709,
};

// The output item modified by a Modify command travels as bus message 1203.
constexpr int outputModifiedMessage = 1203;

// Idempotent; the output manager calls it when it is made.
void registerBuilders();

OvCMD::CommandPtr addMonitor(const QString &guid, const st_MonitorInfoStru &record, bool createScreens);
OvCMD::CommandPtr addScreen(const QString &guid, const st_MonitorInfoStru &record);
OvCMD::CommandPtr remove(const QString &guid);
OvCMD::CommandPtr modify(const QString &guid, const st_MonitorInfoStru &record);
OvCMD::CommandPtr setBrightness(int value);
OvCMD::CommandPtr setContrast(int value);
OvCMD::CommandPtr setAllEnabled(bool enabled);
OvCMD::CommandPtr updateScreenLayer(const QStringList &screenGuids);

// Runs the command on this station only (sync flags 0); its result.
std::any runLocally(const OvCMD::CommandPtr &command);

} // namespace OvMonitorCommands
