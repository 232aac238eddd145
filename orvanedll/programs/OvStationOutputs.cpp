#include "programs/OvStationOutputs.h"

#include "ovconfig/OvConfiger.h"

OvStationOutputs::~OvStationOutputs() = default;

bool OvStationOutputs::isDisplayStation() const
{
    return OvConfiger::instance()->stringValue(QStringLiteral("ExeName")) == QLatin1String("Display");
}

bool OvStationOutputs::showsPlacement(const PointRect &) const
{
    return false;
}
