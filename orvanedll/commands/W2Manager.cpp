#include "commands/W2Manager.h"

QList<W2Manager::PortArea> W2Manager::portLayouts(const QSize &) const
{
    return {};
}
