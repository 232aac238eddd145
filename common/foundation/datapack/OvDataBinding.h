#pragma once
// One bound key of a live object: the getter reads the object's state, the
// setter writes it. A bound key always has both closures.
#include "datapack/OvOrderedMap.h"

#include <QVariant>

#include <functional>

struct OvDataBinding
{
    std::function<QVariant()> getter;
    std::function<void(const QVariant &)> setter;
};

// The binding table of an OvDataBinder: bound keys in registration order.
using OvBindingTable = OvOrderedMapT<OvDataBinding>;
