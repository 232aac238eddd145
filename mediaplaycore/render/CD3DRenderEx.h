#pragma once
// The Direct3D renderer behind IVideoRender, running on the software
// Direct3D 9 device: display targets (one swap chain per output window),
// textures and frame upload, item drawing with the built-in and named
// effects, shapes, text, read-back, pictures and projector warps.
// Render thread only, except ReleaseTexture, which any thread may call, and
// the reads the outputs make on threads of their own (GetTextureSize,
// GetTextureFormat, ReadTexture, MapReadBack and UnmapReadBack) of textures
// they hold.
#include "interfaces/IVideoRender.h"
#include "render/D3DEasyBlend.h"
#include "render/D3DLoadedEffect.h"
#include "render/D3DRenderStatus.h"
#include "render/D3DTextureRecord.h"

#include "comlite/OvComPtr.h"
#include "d3d9/D3D9Types.h"
#include "d3d9/IDirect3DSurface9.h"
#include "d3d9/IDirectXVideoProcessor.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class IDirect3DDevice9;
class IDirect3DSwapChain9;
class IDirect3DVertexBuffer9;
class IDirect3DIndexBuffer9;
class ID3DXLine;
class ID3DXFont;
class IOutEffectFactory;

// Init results besides 0.
enum D3DInitResult : int32_t {
    D3D_INIT_NO_DEVICE = 12000,
    D3D_INIT_NO_QUAD_BUFFER = 13000,
    D3D_INIT_NO_2D_BUFFER = 14000,
    D3D_INIT_NO_EFFECT = 16000,
};

class CD3DRenderEx : public IVideoRender {
public:
    // kind 0: Direct3D 9; 1: Direct3D 9Ex.
    explicit CD3DRenderEx(int32_t kind);
    ~CD3DRenderEx() override;
    CD3DRenderEx(const CD3DRenderEx&) = delete;
    CD3DRenderEx& operator=(const CD3DRenderEx&) = delete;

    // IVideoRender
    OV_VIDEO_RENDER_SLOTS
    bool DownloadTextureInto(RenderObjectId source, RenderObjectId dest) override;
    bool MapReadBack(RenderObjectId id, const uint8_t** bits, int32_t* pitch, int32_t* width,
                     int32_t* height) override;
    void UnmapReadBack(RenderObjectId id) override;
    // A swap chain's present copies the back buffer out and leaves it as it was.
    bool KeepsPresentedPicture() override { return true; }

    // Not part of the contract: where problems are reported (the engine
    // relays them to the host), and the device for tests and tools.
    void SetStatusSink(D3DRenderStatus::Sink sink) { m_status.setSink(std::move(sink)); }
    IDirect3DDevice9* device() const { return m_device; }
    // How many textures the renderer holds, those whose release another
    // thread asked and the render thread has not yet carried out included.
    size_t textureCount();
    // The technique the last DrawTexture set (empty before any draw).
    const std::string& lastTechnique() const { return m_lastTechnique; }
    // The display target's swap chain (not referenced), or null.
    IDirect3DSwapChain9* swapChainOf(RenderObjectId displayTarget) const;
    // Output effects are built by the outputs' library, which registers a
    // creator per name.
    using OutEffectCreator = IOutEffect* (*)(IDirect3DDevice9* device);
    static void RegisterOutEffect(const std::wstring& name, OutEffectCreator creator);

private:
    struct DisplayTarget {
        HWND window = 0;
        int32_t width = 0;
        int32_t height = 0;
        IDirect3DSwapChain9* chain = nullptr;
        IDirect3DSurface9* cached[2] = {nullptr, nullptr};
    };
    struct VideoProcessor {
        VideoProcessorDesc desc{};
        IDirectXVideoProcessor* processor = nullptr;
    };
    struct Font {
        std::wstring face;
        int32_t height = 0;
        ID3DXFont* font = nullptr;
    };
    struct Warp {
        std::wstring path;
        std::unique_ptr<D3DEasyBlendMesh> mesh;
    };

    // Device side.
    void applyDefaultState();
    void releaseDeviceObjects();
    bool createSwapChain(DisplayTarget& target, const char* operation);
    bool createVertexBuffers();
    bool createLines();
    D3DLoadedEffect* effectByName(const std::wstring& name);
    // The effect a draw request names (UTF-8), found once for a run of draws.
    D3DLoadedEffect* effectOfRequest(const std::string& name);
    void releaseTextureNow(RenderObjectId id);
    void drainDeferredReleases();

    // Textures and upload.
    D3DTextureRecord* texture(RenderObjectId id);
    // The table's lock for the reads other threads make, held while they
    // read a record: not taken on the render thread, which alone changes the
    // table (and takes the lock for that).
    std::unique_lock<std::mutex> lockForReader();
    // The texture's downloaded picture with a reference of the caller's: a
    // reset or a release meanwhile takes it from the record, but it lives on
    // until the reader lets it go. Null when there is none to read.
    OvComPtr<IDirect3DSurface9> pinnedReadBack(RenderObjectId id);
    // Copies `from` into the record's downloaded memory, made (and published
    // filled) when it has none of that size.
    bool downloadInto(D3DTextureRecord& record, IDirect3DSurface9* from);
    // Puts `with` (adopted) in the place of the record's downloaded picture
    // under the table's lock, unless the caller holds it already, and lets
    // the one before go: a reader that pinned it keeps its own reference.
    void replaceReadBack(D3DTextureRecord& record, IDirect3DSurface9* with, bool tableHeld);
    // The records of a copy's two textures: false unless both exist, differ
    // and the source has pixels.
    bool copyPair(RenderObjectId sourceId, RenderObjectId destId, D3DTextureRecord** source, D3DTextureRecord** dest);
    bool onRenderThread() const;
    // Enters a record in the table under its lock; answers its new id.
    RenderObjectId addTexture(D3DTextureRecord&& record);
    // `tableHeld`: the caller holds the table's lock (a reset remaking the
    // textures), so the downloaded picture is replaced without taking it.
    int32_t uploadStoredFrame(D3DTextureRecord& record, bool tableHeld);
    int32_t uploadSurfaceFrame(D3DTextureRecord& record, const AVFrame* frame);
    // Under the table's lock.
    bool recreateTexture(D3DTextureRecord& record);
    bool ensurePlane(D3DTextureRecord& record, int plane, uint32_t width, uint32_t height, uint32_t usage,
                     D3DFORMAT format);
    bool convertSurface(D3DTextureRecord& record, IDirect3DSurface9* source, int32_t width, int32_t height);
    bool ensureStaging(D3DTextureRecord& record, uint32_t width, uint32_t height, D3DFORMAT format);
    bool createVideoProcessor(VideoProcessor& vp);

    // Drawing.
    bool setParameter(D3DLoadedEffect* effect, const std::string& name, float value);
    bool setParameterInt(D3DLoadedEffect* effect, const std::string& name, int32_t value);
    bool setParameterBool(D3DLoadedEffect* effect, const std::string& name, bool value);
    bool setParameterColor(D3DLoadedEffect* effect, const std::string& name, uint32_t argb);
    bool setParameterMatrix(D3DLoadedEffect* effect, const std::string& name, const float* m);
    bool setParameterVector(D3DLoadedEffect* effect, const std::string& name, const float* v);
    bool setParameterTexture(D3DLoadedEffect* effect, const std::string& name, RenderObjectId id);
    bool setTechnique(D3DLoadedEffect* effect, const std::string& name);
    void bindItemParameters(D3DLoadedEffect* effect, const D3DTextureRecord& record, const DrawProperties& p,
                            const PointRect& source, const PointRect& dest);
    void bindParameterMap(D3DLoadedEffect* effect, const DrawRequest& request);
    bool drawQuad(D3DLoadedEffect* effect, const D3DTextureRecord& record, const PointRect& source,
                  const PointRect& dest, bool autoTechnique, const DrawProperties* properties);
    bool drawMesh(D3DLoadedEffect* effect, const PointRect& dest, const DrawProperties& properties);
    bool drawWarped(D3DTextureRecord& record, const DrawProperties& properties);
    bool runEffect(D3DLoadedEffect* effect, D3DPRIMITIVETYPE type, uint32_t primitives, bool indexed);

    int32_t m_kind;
    uint32_t m_renderThreadId = 0;
    bool m_verticalSync = true;
    int32_t m_targetKind = 0;
    RenderObjectId m_targetId = 0;
    RenderCamera m_camera{};
    RenderViewport m_viewport{};
    std::map<RenderObjectId, Warp> m_warps;
    RenderObjectId m_warpCounter = 0;
    std::map<RenderObjectId, DisplayTarget> m_displayTargets;
    RenderObjectId m_displayCounter = 0;
    // Looked up by every draw: a wall of thousands of labels holds a texture
    // for each, too many for a tree walk per draw.
    std::unordered_map<RenderObjectId, D3DTextureRecord> m_textures;
    RenderObjectId m_textureCounter = 0;
    // Held while the table or a record's surfaces change (on the render
    // thread) and while another thread reads a record: a texture made while
    // an output's thread looked its picture up rehashed the table under that
    // lookup, and a reset replaced the surfaces under a read.
    std::mutex m_tableMutex;
    // Pictures mapped by MapReadBack until their UnmapReadBack, under the
    // table's lock.
    std::unordered_map<RenderObjectId, OvComPtr<IDirect3DSurface9>> m_mappedReadBacks;
    std::map<RenderObjectId, VideoProcessor> m_processors;
    RenderObjectId m_processorCounter = 0;
    std::map<RenderObjectId, Font> m_fonts;
    RenderObjectId m_fontCounter = 0;
    std::mutex m_mutex;
    std::vector<RenderObjectId> m_deferredReleases;
    int32_t m_drawMode = DRAW_MODE_3D;
    HWND m_window = 0;
    D3DPRESENT_PARAMETERS m_presentParams;
    IDirect3DDevice9* m_device = nullptr;
    IDirectXVideoProcessorService* m_processorService = nullptr;
    uint32_t m_behaviourFlags = 0;
    int32_t m_multisample = 0;
    uint32_t m_adapter = 0;
    int32_t m_meshCapacity = 4;
    IDirect3DVertexBuffer9* m_quadBuffer = nullptr;
    IDirect3DVertexBuffer9* m_buffer2D = nullptr;
    IDirect3DIndexBuffer9* m_meshIndices = nullptr;
    std::map<std::wstring, std::unique_ptr<D3DLoadedEffect>> m_effects;
    // The effect the last draw named, by the request's own spelling: draws
    // of one effect follow each other by the thousand.
    std::string m_requestEffectName;
    D3DLoadedEffect* m_requestEffect = nullptr;
    ID3DXLine* m_dottedLine = nullptr;
    ID3DXLine* m_solidLine = nullptr;
    std::vector<float> m_points;

    D3DRenderStatus m_status;
    std::string m_lastTechnique;
};
