#pragma once
// An effect of the software device: named, typed parameters and techniques
// whose passes set the device's vertex stage and pixel program. Handles are
// small integers (0 = none).
#include "d3d9/D3D9Sampler.h"
#include "d3d9/D3DXEffectDecl.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

using D3DXHANDLE = uintptr_t;

class ID3DXEffect : public D3D9Object<D3D9Unknown> {
public:
    ID3DXEffect(IDirect3DDevice9* device, D3DXEffectDecl decl);

    D3DXHANDLE GetParameterByName(D3DXHANDLE parent, const char* name) const;
    D3DXHANDLE GetTechniqueByName(const char* name) const;
    HRESULT SetFloat(D3DXHANDLE parameter, float value);
    HRESULT SetInt(D3DXHANDLE parameter, int32_t value);
    HRESULT SetBool(D3DXHANDLE parameter, bool value);
    HRESULT SetVector(D3DXHANDLE parameter, const D3DXVECTOR4* value);
    HRESULT SetMatrix(D3DXHANDLE parameter, const D3DXMATRIX* value);
    HRESULT SetTexture(D3DXHANDLE parameter, IDirect3DTexture9* texture);
    HRESULT SetTechnique(D3DXHANDLE technique);
    D3DXHANDLE GetCurrentTechnique() const { return m_technique; }
    const char* techniqueName(D3DXHANDLE technique) const;

    HRESULT Begin(uint32_t* passes, uint32_t flags);
    HRESULT BeginPass(uint32_t pass);
    HRESULT EndPass();
    HRESULT End();

    // Values as the pixel programs read them; unknown names read as zero.
    float floatValue(const char* name) const;
    int32_t intValue(const char* name) const;
    bool boolValue(const char* name) const;
    D3DXVECTOR4 vectorValue(const char* name) const;
    D3DXMATRIX matrixValue(const char* name) const;
    IDirect3DTexture9* textureValue(const char* name) const;
    // The sampler of a texture parameter (filter as declared, clamped).
    D3D9Sampler sampler(const char* name) const;

protected:
    ~ID3DXEffect() override;

private:
    struct Value {
        float f[16] = {};
        int32_t i = 0;
        bool b = false;
        IDirect3DTexture9* texture = nullptr;
    };
    // A program made for a pass with the values bound then (their textures
    // referenced while it is kept).
    struct MadeProgram {
        D3DXHANDLE technique = 0;
        uint32_t pass = 0;
        uint64_t textureKey = 0;  // m_textureKey when it was made
        uint64_t valueSerial = 0;  // m_valueSerial when it was made
        std::vector<Value> values;
        std::vector<std::pair<size_t, IDirect3DTexture9*>> textures;  // the values' textures by slot
        std::shared_ptr<const D3D9PixelProgram> program;
    };
    static constexpr size_t kMadePrograms = 32;
    int indexOf(const char* name) const;
    const Value* valueOf(const char* name, D3DXParameterType* type) const;
    // The program of a pass for the values bound: a pass drawn again with the
    // same values gets the same program object, so the composition can tell
    // an unchanged draw by it.
    std::shared_ptr<const D3D9PixelProgram> programFor(uint32_t pass);
    bool sameValues(const std::vector<Value>& values) const;
    // The made program was made for the values bound now.
    bool madeForBoundValues(const MadeProgram& made) const;
    // Brings the pixels the made program's samplers read up to date before
    // it draws again.
    static void settleSources(const MadeProgram& made);
    // Counts a change of a value's numbers once the setter is done.
    struct ValueWatch;
    static void releaseValues(std::vector<Value>& values);
    static uint64_t textureKeyPart(size_t index, const IDirect3DTexture9* texture);

    IDirect3DDevice9* m_device;  // the device outlives its effects
    D3DXEffectDecl m_decl;
    std::vector<Value> m_values;
    // Parameter indices by name: every draw looks several up.
    std::unordered_map<std::string_view, int> m_indices;
    // The index of each pass's transform parameter (-1: none), by technique
    // and pass: every draw begins a pass.
    std::vector<std::vector<int>> m_passTransforms;
    D3DXHANDLE m_technique = 0;
    // A key of the bound textures, kept as they are set: draws of many
    // labels differ in their texture alone, and a kept program of another
    // texture is passed over without reading its values.
    uint64_t m_textureKey = 0;
    // Counts changes to values other than textures: a program made while
    // it stood at today's count was made for today's values, whatever
    // textures were bound between (a label after the label before).
    uint64_t m_valueSerial = 0;
    size_t m_boundTextures = 0;
    bool m_begun = false;
    std::vector<MadeProgram> m_made;  // most recently used last
};
