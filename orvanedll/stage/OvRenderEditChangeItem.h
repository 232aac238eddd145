#pragma once
// One entry of a canvas editor's commit: a program file item (its GUID),
// its new destination area in canvas coordinates and its angle in degrees.
#include "interfaces/PlayerTypes.h"

#include <QString>

struct OvRenderEditChangeItem
{
    QString fileGuid;
    PointRect area{};
    float angle = 0.0f;
};
