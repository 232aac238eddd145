#pragma once
// A loaded effect with its technique and parameter handle caches. A name the
// effect does not have is not cached, so it is looked up again next time.
#include "d3d9/ID3DXEffect.h"

#include <string>
#include <unordered_map>

class D3DLoadedEffect {
public:
    D3DLoadedEffect(std::wstring name, ID3DXEffect* effect);  // takes the reference
    ~D3DLoadedEffect();
    D3DLoadedEffect(const D3DLoadedEffect&) = delete;
    D3DLoadedEffect& operator=(const D3DLoadedEffect&) = delete;

    ID3DXEffect* effect() const { return m_effect; }
    const std::wstring& name() const { return m_name; }
    D3DXHANDLE technique(const std::string& name);
    D3DXHANDLE parameter(const std::string& name);

private:
    std::wstring m_name;
    ID3DXEffect* m_effect;
    // Hashed: every draw looks a technique and several parameters up.
    std::unordered_map<std::string, D3DXHANDLE> m_techniques;
    std::unordered_map<std::string, D3DXHANDLE> m_parameters;
};
