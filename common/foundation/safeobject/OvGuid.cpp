#include "safeobject/OvGuid.h"

#include <QUuid>

QString createGuid()
{
    return QUuid::createUuid().toString(QUuid::WithBraces);
}
