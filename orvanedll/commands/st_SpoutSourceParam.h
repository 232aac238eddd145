#pragma once
// A Spout sender as the source list gives it: its path, display name and
// picture size, under "path", "name", "width" and "height".
#include "datapack/OvDataPack.h"

#include <QString>

struct st_SpoutSourceParam
{
    QString path;
    QString name;
    int width = 0;
    int height = 0;

    void pack(OvDataPack pack) const
    {
        pack.setValue(QStringLiteral("path"), path);
        pack.setValue(QStringLiteral("name"), name);
        pack.setValue(QStringLiteral("width"), width);
        pack.setValue(QStringLiteral("height"), height);
    }
    void unpack(const OvDataPack &pack)
    {
        path = pack.value(QStringLiteral("path")).toString();
        name = pack.value(QStringLiteral("name")).toString();
        width = pack.value(QStringLiteral("width")).toInt();
        height = pack.value(QStringLiteral("height")).toInt();
    }
};
