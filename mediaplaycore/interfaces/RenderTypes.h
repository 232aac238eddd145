#pragma once
// Records of the renderer contract (IVideoRender) and the per-draw properties
// a render item hands to the renderer.
#include "interfaces/PlayerTypes.h"

#include <deque>
#include <map>
#include <string>

// Renderer object id (display target, texture, video processor, font, warp):
// issued from 1 upward per store; 0 means none.
using RenderObjectId = uint64_t;

// Kinds for SetRenderTarget / GetRenderTarget.
enum RenderTargetKind : int32_t {
    RENDER_TARGET_TEXTURE = 2,
    RENDER_TARGET_DISPLAY = 4,
    RENDER_TARGET_SURFACE = 8,
};

enum RenderDrawMode : int32_t {
    DRAW_MODE_2D = 1,
    DRAW_MODE_3D = 2,
};

// Results of Present.
enum RenderPresentResult : int32_t {
    PRESENT_OK = 0,
    PRESENT_FAILED = 1,
    PRESENT_NO_TARGET = 2,
    PRESENT_SKIPPED = 3,
};

// Results of TestDevice.
enum RenderDeviceState : int32_t {
    DEVICE_READY = 0,
    DEVICE_NONE = 1,
    DEVICE_LOST = 2,
    DEVICE_RESETTABLE = 3,
};

// Pixel layout of ReadTexture.
enum tagColorDataType : int32_t {
    COLOR_DATA_BGRA = 0,
    COLOR_DATA_RGBA = 1,
    COLOR_DATA_BGR = 2,
    COLOR_DATA_RGB = 3,
};

struct RenderCamera {
    float eye[3];
    float lookAt[3];
    float up[3];
    float aspect;
    float fieldOfView;  // vertical, radians
    float nearPlane;
    float farPlane;
};
static_assert(sizeof(RenderCamera) == 13 * sizeof(float), "camera record is 13 floats");

struct RenderViewport {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// Upload parameters of UpdateTexture.
struct TextureUploadParams {
    int64_t pts;       // ms
    int64_t duration;  // ms
    int32_t field;
};

// Description for CreateVideoProcessor: kind 7 or 8 NV12 input, 3 YV12 input.
struct VideoProcessorDesc {
    int32_t width;
    int32_t height;
    int32_t kind;
};

struct FillRect {
    int32_t x1;
    int32_t y1;
    int32_t x2;
    int32_t y2;
};

struct ShapeStyle {
    uint32_t color;   // ARGB
    uint32_t width;   // pixels
    int32_t mode;     // 1 outline, 2 dotted outline, 3 and 4 filled
    int32_t reserved;
};

struct LineStyle {
    uint32_t color;
    uint32_t width;
};

using PointList = std::deque<DPOINT>;

struct TextPlacement {
    uint32_t color;
    int32_t hAlign;  // 1 left, 2 right, other centred
    int32_t vAlign;  // 4 top, 5 bottom, other centred
    PointRect area;
};

// The drawing properties of one render item for DrawTexture; fields the
// builder does not fill stay zero.
struct DrawProperties {
    VIDEO_PROPERTY videoProperty;
    PointRect sourceRect;
    PointRect destRect;
    int32_t referenceWidth;
    int32_t referenceHeight;
    int32_t alphaChannel;
    int32_t ycStretch;
    int32_t ratioEnabled;
    int32_t noBars;
    float ratio;
    uint32_t barColor;
    int32_t matteEnabled;
    uint32_t matteColor;
    float matteRange;
    int32_t maskEnabled;
    int32_t maskReversed;
    RenderObjectId maskTexture;
    int32_t foreColorEnabled;
    uint32_t foreColor;
    int32_t mapEnabled;
    RenderObjectId mapTexture;
    int32_t meshEnabled;
    const uint8_t* meshData;
    // Size of the deformation map behind meshData; the mesh is drawn only
    // from a map of exactly kDeformMeshSize x kDeformMeshSize entries.
    int32_t meshWidth;
    int32_t meshHeight;
    int32_t hdrToSdr;
    int32_t mirrorHorizontal;
    int32_t mirrorVertical;
    int32_t clipStretch;
    int32_t fourCorner;
    int32_t aspectMode;
    int32_t darkCompensate;
    uint32_t darkColor;
    int32_t warpEnabled;
    RenderObjectId warpId;
    // The item's sound level in percent, -1 for its media's own level. The
    // renderer does not read it; the host's notices may change it (a switch
    // fades the sound with the picture).
    int32_t volume;
};

// Grid size of the deformation mesh the renderer draws.
constexpr int32_t kDeformMeshSize = 257;

// One named effect constant: {parameter name, type text, value text}.
struct EffectParamText {
    std::string name;
    std::string type;  // "FLOAT", "INT", "BOOL", "TEXTURE", "FLOAT4"
    std::string value;
};

struct DrawRequest {
    std::string effect = "main";
    std::string technique = "auto";
    const DrawProperties* properties = nullptr;
    std::map<int, EffectParamText> params;
};
