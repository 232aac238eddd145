#pragma once
// The main program's log folder as peers read it: the listing of its
// folders and of its files with the suffix "log" or "txt", newest first,
// folders before files, hidden entries and links left out.
#include "datapack/OvDataPack.h"

#include <QString>

class OvRemoteLogFolder
{
public:
    // The folder the main program "Orvane" writes its logs to, beside the
    // daemon's own; empty (logged) when it does not exist.
    static QString mainProgramFolder();
    // The "dir" pack of the folder with its entries; the empty pack for a
    // folder that does not exist.
    static OvDataPack listing(const QString &folder);
    // The canonical path of `path` when a peer may have it: a regular file
    // with the suffix "log" or "txt" whose canonical path lies inside the
    // canonical folder (a link out of it does not count); else empty, with
    // the reason.
    static QString servable(const QString &folder, const QString &path, QString *why);
};
