#pragma once
// A station request of the registry as the command channels call it: on
// the main thread, with the facts of the connection it came by and no
// connection object. It hands the request to the registry, which checks
// the entry's sender rule there before the handler runs; a refused or
// unknown request answers an invalid value.
#include "network/link/OvRequestConnection.h"

#include "datapack/OvDataPack.h"

#include <QVariant>

class OvConnection;

class OuterRequest
{
public:
    explicit OuterRequest(int id) : m_id(id) {}

    QVariant operator()(OvConnection *connection, const OvRequestConnection &sender, const OvDataPack &pack) const;

private:
    int m_id;
};
