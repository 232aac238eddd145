#pragma once
// Declaration of a built-in effect: its parameters and its techniques, each
// a list of passes with a vertex stage and a pixel program built per pass
// from the effect's current parameter values.
#include "d3d9/IDirect3DDevice9.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ID3DXEffect;
class D3D9PixelProgram;

enum class D3DXParameterType { Float, Int, Bool, Vector, Matrix, Texture };

struct D3DXParameterDecl {
    std::string name;
    D3DXParameterType type = D3DXParameterType::Float;
    // Sampling of a texture parameter.
    D3DTEXTUREFILTERTYPE filter = D3DTEXF_LINEAR;
};

using D3DXProgramFactory = std::function<std::shared_ptr<const D3D9PixelProgram>(const ID3DXEffect&)>;

struct D3DXPassDecl {
    D3D9VertexStage stage = D3D9VertexStage::None;
    // Matrix parameter of the 3D vertex stage.
    std::string transform;
    // Empty: no shaders (the device's fixed stage).
    D3DXProgramFactory program;
};

struct D3DXTechniqueDecl {
    std::string name;
    std::vector<D3DXPassDecl> passes;
};

struct D3DXEffectDecl {
    std::vector<D3DXParameterDecl> parameters;
    std::vector<D3DXTechniqueDecl> techniques;
};
