#pragma once
// Media libraries as a project's "Medialibs" child holds them, made up for
// the save tests and benches: one group of `count` file items, each with a
// GUID built from its number (so its thumbnail's file name is known).
#include "datapack/OvDataPack.h"

#include <QString>

namespace OvLibraryPackMaker {

inline QString itemKey(int item)
{
    return QStringLiteral("{00000000-0000-4000-8000-%1}").arg(item, 12, 10, QLatin1Char('0'));
}

// `type` is the items' media type; `stem` names their paths and names
// ("/media/<stem><n>.<suffix>", "<stem> <n>").
inline OvDataPack oneGroupOfFiles(int count, int type, const QString &stem, const QString &suffix)
{
    OvDataPack libraries;
    OvDataPack group;
    group.setName(QStringLiteral("group"));
    for (int i = 0; i < count; ++i) {
        OvDataPack file;
        file.setName(QStringLiteral("file"));
        file.setValue(QStringLiteral("resourceid"), itemKey(i));
        file.setValue(QStringLiteral("type"), type);
        file.setValue(QStringLiteral("path"), QStringLiteral("/media/%1%2.%3").arg(stem).arg(i).arg(suffix));
        file.setValue(QStringLiteral("name"), QStringLiteral("%1 %2").arg(stem).arg(i));
        group.appendChild(file);
    }
    libraries.appendChild(group);
    return libraries;
}

} // namespace OvLibraryPackMaker
