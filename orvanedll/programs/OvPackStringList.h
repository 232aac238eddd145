#pragma once
// Lists of texts (GUIDs of programs, files, layers, stages) in command
// argument packs, in the one shape the commands' readers expect: the
// parent's "_key0" gives the index of the list's child, and that child has
// one child per text, holding it under "_key0".
#include "datapack/OvDataPack.h"

#include <QStringList>

class OvPackStringList
{
public:
    static QString listKey() { return OvDataPack::positionalKey(0); }
    // Adds the list as a new last child of the parent.
    static void packList(OvDataPack parent, const QStringList &list);
    // Appends one child per text to the pack.
    static void appendStringChildren(const QStringList &list, OvDataPack pack);
    // The list the parent's "_key0" points to (empty when it points to
    // nothing).
    static QStringList unpackList(const OvDataPack &parent);
};
