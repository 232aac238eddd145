#include "engine/OvMediaRenderFactory.h"

OvMediaRenderFactory& OvMediaRenderFactory::instance()
{
    static OvMediaRenderFactory factory;
    return factory;
}
