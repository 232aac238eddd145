#include "engine/OvRendererFactory.h"

OvRendererFactory& OvRendererFactory::instance()
{
    static OvRendererFactory factory;
    return factory;
}
