#pragma once
// Shared by the data pack tests.
#include "datapack/OvDataPack.h"

#include <QString>

namespace DataPackTest {

// A pack of that name, appended to the parent when one is given.
inline OvDataPack named(const QString &name, OvDataPack parent = OvDataPack::nullHandle())
{
    OvDataPack pack;
    pack.setName(name);
    if (parent.isValid())
        parent.appendChild(pack);
    return pack;
}

} // namespace DataPackTest
