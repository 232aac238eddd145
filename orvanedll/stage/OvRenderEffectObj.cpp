#include "stage/OvRenderEffectObj.h"

OvRenderEffectObj::OvRenderEffectObj(E_RenderEffectType type, const QList<RenderEffectParam> &defaults)
    : m_type(type), m_params(defaults)
{
}

OvRenderEffectObj::~OvRenderEffectObj() = default;

void OvRenderEffectObj::setParams(const QList<RenderEffectParam> &params, bool)
{
    m_params = params;
}
