#pragma once
// The shared node behind OvDataPack handles. Only the data pack and its
// readers, writers and binder touch it; everyone else goes through the handle.
#include "datapack/OvBindingTable.h"
#include "datapack/OvDataPack.h"
#include "datapack/OvOrderedMap.h"

#include <QString>
#include <QVector>

#include <memory>

struct OvDataPackNode
{
    // The default name is part of the stored formats; its spelling is kept.
    QString name = QStringLiteral("unkown");
    OvOrderedMap values;
    OvOrderedMap runtimeValues;
    std::weak_ptr<OvBindingTable> binder;
    QVector<OvDataPack> children;
    std::weak_ptr<OvDataPackNode> parent;
};
