#pragma once
// The station group's shared secret, the setting "StationSecret": the key
// of every channel's challenge and response. A secret setting, so it is
// never listed for peers nor logged. Empty when none is set.
#include <QByteArray>

class OvStationSecret
{
public:
    static QByteArray current();
};
