#pragma once
// The program pack of a pre-plan for the cacher suites: one program with one
// layer holding file records of the given media items.
#include "programs/st_ProgramFileInfoStru.h"

#include "datapack/OvDataPack.h"

#include <QList>
#include <QString>

namespace LibraryTest {

struct FileSpec
{
    QString guid;
    QString resourceId;
    QString cloneId = QStringLiteral("{nullptr_guid}");
    bool continueProgress = false;
};

inline OvDataPack programWith(const QList<FileSpec> &files)
{
    OvDataPack pack;
    OvDataPack program;
    program.setName(QStringLiteral("Program"));
    OvDataPack layers;
    layers.setName(QStringLiteral("LayerList"));
    OvDataPack layer;
    layer.setName(QStringLiteral("layer"));
    for (const FileSpec &spec : files) {
        st_ProgramFileInfoStru record;
        record.guid = spec.guid;
        record.resourceid = spec.resourceId;
        record.cloneID = spec.cloneId;
        record.continueProgress = spec.continueProgress;
        OvDataPack file;
        file.setName(QStringLiteral("file"));
        record.toPack(file);
        layer.appendChild(file);
    }
    layers.appendChild(layer);
    program.appendChild(layers);
    pack.appendChild(program);
    return pack;
}

} // namespace LibraryTest
