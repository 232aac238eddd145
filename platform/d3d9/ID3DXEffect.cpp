#include "d3d9/ID3DXEffect.h"

#include "d3d9/D3D9PixelProgram.h"
#include "d3d9/IDirect3DSurface9.h"
#include "d3d9/IDirect3DTexture9.h"

#include <algorithm>
#include <cstring>

ID3DXEffect::ID3DXEffect(IDirect3DDevice9* device, D3DXEffectDecl decl)
    : m_device(device), m_decl(std::move(decl)), m_values(m_decl.parameters.size())
{
    if (m_device)
        m_device->AddRef();
    if (!m_decl.techniques.empty())
        m_technique = 1;
    // The first of two parameters of one name is the one found.
    for (size_t i = m_decl.parameters.size(); i-- > 0;)
        m_indices[m_decl.parameters[i].name] = int(i);
    for (const D3DXTechniqueDecl& t : m_decl.techniques) {
        m_passTransforms.emplace_back();
        for (const D3DXPassDecl& p : t.passes)
            m_passTransforms.back().push_back(indexOf(p.transform.c_str()));
    }
}

ID3DXEffect::~ID3DXEffect()
{
    for (MadeProgram& made : m_made)
        releaseValues(made.values);
    releaseValues(m_values);
    if (m_device)
        m_device->Release();
}

void ID3DXEffect::releaseValues(std::vector<Value>& values)
{
    for (Value& v : values)
        if (v.texture) {
            v.texture->Release();
            v.texture = nullptr;
        }
}

bool ID3DXEffect::sameValues(const std::vector<Value>& values) const
{
    // Bit for bit: equal bits give equal programs. Textures, integers and
    // flags are compared for every parameter before any floats: draws of
    // many labels differ in their texture alone, and each misses every
    // kept program.
    for (size_t i = 0; i < values.size(); ++i) {
        const Value& a = values[i];
        const Value& b = m_values[i];
        if (a.texture != b.texture || a.i != b.i || a.b != b.b)
            return false;
    }
    for (size_t i = 0; i < values.size(); ++i)
        if (std::memcmp(values[i].f, m_values[i].f, sizeof values[i].f) != 0)
            return false;
    return true;
}

uint64_t ID3DXEffect::textureKeyPart(size_t index, const IDirect3DTexture9* texture)
{
    if (!texture)
        return 0;
    // A 64-bit mix of the slot and the address, so that keys of different
    // bindings rarely meet; equal keys are still checked value by value.
    uint64_t x = uint64_t(reinterpret_cast<uintptr_t>(texture)) ^ (uint64_t(index + 1) * 0x9E3779B97F4A7C15ull);
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    return x;
}

bool ID3DXEffect::madeForBoundValues(const MadeProgram& made) const
{
    if (made.valueSerial != m_valueSerial)
        return sameValues(made.values);
    // No number changed since it was made: only the textures can differ.
    if (made.textures.size() != m_boundTextures)
        return false;
    for (const auto& [slot, texture] : made.textures)
        if (m_values[slot].texture != texture)
            return false;
    return true;
}

void ID3DXEffect::settleSources(const MadeProgram& made)
{
    // A program's samplers took their textures' pixels as the program was
    // made: drawn again, it reads the same memory, which draws made into a
    // texture since (a pass target drawn again) may not have reached yet,
    // and block textures decode their pixels again only when asked.
    for (const auto& slot : made.textures) {
        const IDirect3DSurface9* surface = slot.second->level0();
        if (!surface)
            continue;
        if (IDirect3DSurface9::isBlockFormat(surface->format()))
            slot.second->level0()->decodedBgra();
        else
            surface->pixelMemory();
    }
}

std::shared_ptr<const D3D9PixelProgram> ID3DXEffect::programFor(uint32_t pass)
{
    for (size_t k = m_made.size(); k-- > 0;) {
        MadeProgram& made = m_made[k];
        if (made.textureKey != m_textureKey || made.technique != m_technique || made.pass != pass
            || !madeForBoundValues(made))
            continue;
        std::rotate(m_made.begin() + ptrdiff_t(k), m_made.begin() + ptrdiff_t(k) + 1, m_made.end());
        settleSources(m_made.back());
        return m_made.back().program;
    }
    const D3DXPassDecl& p = m_decl.techniques[m_technique - 1].passes[pass];
    std::shared_ptr<const D3D9PixelProgram> program = p.program(*this);
    // Programs of textures no one else holds any more are not drawn again.
    auto unused = [](const MadeProgram& made) {
        for (const auto& slot : made.textures)
            if (slot.second->refCount() == 1)
                return true;
        return false;
    };
    for (auto it = m_made.begin(); it != m_made.end();) {
        if (unused(*it) || m_made.size() >= kMadePrograms) {
            releaseValues(it->values);
            it = m_made.erase(it);
        } else {
            ++it;
        }
    }
    MadeProgram made{m_technique, pass, m_textureKey, m_valueSerial, m_values, {}, program};
    for (size_t i = 0; i < made.values.size(); ++i)
        if (IDirect3DTexture9* texture = made.values[i].texture) {
            texture->AddRef();
            made.textures.emplace_back(i, texture);
        }
    m_made.push_back(std::move(made));
    return program;
}

int ID3DXEffect::indexOf(const char* name) const
{
    if (!name)
        return -1;
    const auto found = m_indices.find(std::string_view(name));
    return found == m_indices.end() ? -1 : found->second;
}

D3DXHANDLE ID3DXEffect::GetParameterByName(D3DXHANDLE, const char* name) const
{
    const int i = indexOf(name);
    return i < 0 ? 0 : D3DXHANDLE(i + 1);
}

D3DXHANDLE ID3DXEffect::GetTechniqueByName(const char* name) const
{
    if (!name)
        return 0;
    for (size_t i = 0; i < m_decl.techniques.size(); ++i)
        if (m_decl.techniques[i].name == name)
            return D3DXHANDLE(i + 1);
    return 0;
}

const char* ID3DXEffect::techniqueName(D3DXHANDLE technique) const
{
    if (technique == 0 || technique > m_decl.techniques.size())
        return "";
    return m_decl.techniques[technique - 1].name.c_str();
}

struct ID3DXEffect::ValueWatch {
    const Value& value;
    const Value before;
    uint64_t& serial;
    ValueWatch(const Value& watched, uint64_t& count) : value(watched), before(watched), serial(count) {}
    ~ValueWatch()
    {
        if (std::memcmp(before.f, value.f, sizeof before.f) != 0 || before.i != value.i || before.b != value.b)
            ++serial;
    }
};

#define OV_EFFECT_PARAMETER(handle)                                          \
    if ((handle) == 0 || (handle) > m_values.size())                         \
        return D3DERR_INVALIDCALL;                                           \
    Value& value = m_values[(handle) - 1];                                   \
    const ValueWatch watch(value, m_valueSerial);                            \
    const D3DXParameterType type = m_decl.parameters[(handle) - 1].type

HRESULT ID3DXEffect::SetFloat(D3DXHANDLE parameter, float f)
{
    OV_EFFECT_PARAMETER(parameter);
    switch (type) {
    case D3DXParameterType::Float:
    case D3DXParameterType::Vector:
        value.f[0] = f;
        return S_OK;
    case D3DXParameterType::Int:
        value.i = int32_t(f);
        return S_OK;
    case D3DXParameterType::Bool:
        value.b = f != 0.0f;
        return S_OK;
    default:
        return D3DERR_INVALIDCALL;
    }
}

HRESULT ID3DXEffect::SetInt(D3DXHANDLE parameter, int32_t i)
{
    OV_EFFECT_PARAMETER(parameter);
    switch (type) {
    case D3DXParameterType::Float:
    case D3DXParameterType::Vector:
        value.f[0] = float(i);
        return S_OK;
    case D3DXParameterType::Int:
        value.i = i;
        return S_OK;
    case D3DXParameterType::Bool:
        value.b = i != 0;
        return S_OK;
    default:
        return D3DERR_INVALIDCALL;
    }
}

HRESULT ID3DXEffect::SetBool(D3DXHANDLE parameter, bool b)
{
    OV_EFFECT_PARAMETER(parameter);
    switch (type) {
    case D3DXParameterType::Float:
        value.f[0] = b ? 1.0f : 0.0f;
        return S_OK;
    case D3DXParameterType::Int:
        value.i = b ? 1 : 0;
        return S_OK;
    case D3DXParameterType::Bool:
        value.b = b;
        return S_OK;
    default:
        return D3DERR_INVALIDCALL;
    }
}

HRESULT ID3DXEffect::SetVector(D3DXHANDLE parameter, const D3DXVECTOR4* v)
{
    OV_EFFECT_PARAMETER(parameter);
    if (!v)
        return D3DERR_INVALIDCALL;
    if (type == D3DXParameterType::Vector) {
        value.f[0] = v->x;
        value.f[1] = v->y;
        value.f[2] = v->z;
        value.f[3] = v->w;
        return S_OK;
    }
    if (type == D3DXParameterType::Float) {
        value.f[0] = v->x;
        return S_OK;
    }
    return D3DERR_INVALIDCALL;
}

HRESULT ID3DXEffect::SetMatrix(D3DXHANDLE parameter, const D3DXMATRIX* m)
{
    OV_EFFECT_PARAMETER(parameter);
    if (!m || type != D3DXParameterType::Matrix)
        return D3DERR_INVALIDCALL;
    std::memcpy(value.f, m->m, sizeof value.f);
    return S_OK;
}

HRESULT ID3DXEffect::SetTexture(D3DXHANDLE parameter, IDirect3DTexture9* texture)
{
    OV_EFFECT_PARAMETER(parameter);
    if (type != D3DXParameterType::Texture)
        return D3DERR_INVALIDCALL;
    if (texture)
        texture->AddRef();
    if (value.texture)
        value.texture->Release();
    const size_t index = size_t(parameter - 1);
    m_textureKey ^= textureKeyPart(index, value.texture) ^ textureKeyPart(index, texture);
    m_boundTextures = m_boundTextures + (texture ? 1 : 0) - (value.texture ? 1 : 0);
    value.texture = texture;
    return S_OK;
}

#undef OV_EFFECT_PARAMETER

HRESULT ID3DXEffect::SetTechnique(D3DXHANDLE technique)
{
    if (technique == 0 || technique > m_decl.techniques.size())
        return D3DERR_INVALIDCALL;
    m_technique = technique;
    return S_OK;
}

HRESULT ID3DXEffect::Begin(uint32_t* passes, uint32_t)
{
    if (m_technique == 0 || m_begun)
        return D3DERR_INVALIDCALL;
    m_begun = true;
    if (passes)
        *passes = uint32_t(m_decl.techniques[m_technique - 1].passes.size());
    return S_OK;
}

HRESULT ID3DXEffect::BeginPass(uint32_t pass)
{
    if (!m_begun || !m_device)
        return D3DERR_INVALIDCALL;
    const D3DXTechniqueDecl& t = m_decl.techniques[m_technique - 1];
    if (pass >= t.passes.size())
        return D3DERR_INVALIDCALL;
    const D3DXPassDecl& p = t.passes[pass];
    D3DXMATRIX transform;
    std::memset(&transform, 0, sizeof transform);
    const int index = m_passTransforms[m_technique - 1][pass];
    if (index >= 0 && m_decl.parameters[size_t(index)].type == D3DXParameterType::Matrix)
        std::memcpy(transform.m, m_values[size_t(index)].f, sizeof m_values[size_t(index)].f);
    m_device->setVertexStage(p.stage, &transform);
    m_device->setPixelProgram(p.program ? programFor(pass) : nullptr);
    return S_OK;
}

HRESULT ID3DXEffect::EndPass()
{
    return m_begun ? S_OK : D3DERR_INVALIDCALL;
}

HRESULT ID3DXEffect::End()
{
    if (!m_begun)
        return D3DERR_INVALIDCALL;
    m_begun = false;
    if (m_device) {
        m_device->setPixelProgram(nullptr);
        m_device->setVertexStage(D3D9VertexStage::None, nullptr);
    }
    return S_OK;
}

const ID3DXEffect::Value* ID3DXEffect::valueOf(const char* name, D3DXParameterType* type) const
{
    const int i = indexOf(name);
    if (i < 0)
        return nullptr;
    *type = m_decl.parameters[i].type;
    return &m_values[i];
}

float ID3DXEffect::floatValue(const char* name) const
{
    D3DXParameterType type;
    const Value* v = valueOf(name, &type);
    if (!v)
        return 0.0f;
    if (type == D3DXParameterType::Int)
        return float(v->i);
    if (type == D3DXParameterType::Bool)
        return v->b ? 1.0f : 0.0f;
    return v->f[0];
}

int32_t ID3DXEffect::intValue(const char* name) const
{
    D3DXParameterType type;
    const Value* v = valueOf(name, &type);
    if (!v)
        return 0;
    if (type == D3DXParameterType::Int)
        return v->i;
    if (type == D3DXParameterType::Bool)
        return v->b ? 1 : 0;
    return int32_t(v->f[0]);
}

bool ID3DXEffect::boolValue(const char* name) const
{
    D3DXParameterType type;
    const Value* v = valueOf(name, &type);
    if (!v)
        return false;
    if (type == D3DXParameterType::Bool)
        return v->b;
    if (type == D3DXParameterType::Int)
        return v->i != 0;
    return v->f[0] != 0.0f;
}

D3DXVECTOR4 ID3DXEffect::vectorValue(const char* name) const
{
    D3DXParameterType type;
    const Value* v = valueOf(name, &type);
    if (!v)
        return {0, 0, 0, 0};
    return {v->f[0], v->f[1], v->f[2], v->f[3]};
}

D3DXMATRIX ID3DXEffect::matrixValue(const char* name) const
{
    D3DXMATRIX m;
    std::memset(&m, 0, sizeof m);
    D3DXParameterType type;
    const Value* v = valueOf(name, &type);
    if (v && type == D3DXParameterType::Matrix)
        std::memcpy(m.m, v->f, sizeof v->f);
    return m;
}

IDirect3DTexture9* ID3DXEffect::textureValue(const char* name) const
{
    D3DXParameterType type;
    const Value* v = valueOf(name, &type);
    return v && type == D3DXParameterType::Texture ? v->texture : nullptr;
}

D3D9Sampler ID3DXEffect::sampler(const char* name) const
{
    const int i = indexOf(name);
    if (i < 0 || m_decl.parameters[i].type != D3DXParameterType::Texture)
        return D3D9Sampler();
    return D3D9Sampler::forTexture(m_values[i].texture, m_decl.parameters[i].filter, D3DTADDRESS_CLAMP);
}
