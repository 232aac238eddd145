#include "engine/OvRendererFactory.h"

OvRendererFactory& OvRendererFactory::instance()
{
    // Never destroyed: the render thread asks it while the process exits.
    static OvRendererFactory& factory = *new OvRendererFactory;
    return factory;
}
