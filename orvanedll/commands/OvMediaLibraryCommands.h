#pragma once
// The media items' command runner once the content commands are built: the
// library structure commands the items ask for (removing an item, adding a
// group) run as commands, so they reach the peer stations, beside the office,
// spreadsheet, web page, table and subtitle commands the media area runs.
// Installed in place of the media area's runner when the library loads.
#include "commands/OvContentMediaCommands.h"

class OvMediaLibraryCommands : public OvContentMediaCommands
{
public:
    bool remove(const QString &mediaGuid) override;
    OvMediaGroup *addGroup(const QString &guid, const QString &name, int groupType, const QString &parentGuid,
                           int index, int flags) override;

    // Runs the command with the sync flags; a peer-received mark keeps it on
    // this station. False when it was refused.
    static bool runLocalOrShared(const OvCMD::CommandPtr &command, int flags);
};
