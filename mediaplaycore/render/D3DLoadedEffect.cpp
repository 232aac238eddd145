#include "render/D3DLoadedEffect.h"

D3DLoadedEffect::D3DLoadedEffect(std::wstring name, ID3DXEffect* effect) : m_name(std::move(name)), m_effect(effect) {}

D3DLoadedEffect::~D3DLoadedEffect()
{
    if (m_effect)
        m_effect->Release();
}

D3DXHANDLE D3DLoadedEffect::technique(const std::string& name)
{
    auto it = m_techniques.find(name);
    if (it != m_techniques.end())
        return it->second;
    const D3DXHANDLE h = m_effect->GetTechniqueByName(name.c_str());
    if (h)
        m_techniques.emplace(name, h);
    return h;
}

D3DXHANDLE D3DLoadedEffect::parameter(const std::string& name)
{
    auto it = m_parameters.find(name);
    if (it != m_parameters.end())
        return it->second;
    const D3DXHANDLE h = m_effect->GetParameterByName(0, name.c_str());
    if (h)
        m_parameters.emplace(name, h);
    return h;
}
