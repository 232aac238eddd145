#pragma once
// The renderer contract: every picture the player core draws goes through one
// object behind this table. Renderers in other libraries implement the same
// slot order, so operations are only ever appended.
#include "interfaces/RenderTypes.h"

#include "comlite/IUnknown.h"

struct AVFrame;
struct IOutEffect;
class IDirect3DDevice9Ex;

class IVideoRender {
public:
    virtual ~IVideoRender() = default;                                                        // 0
    virtual int32_t Init(HWND window, int32_t adapter, uint32_t renderThreadId) = 0;         // 1
    virtual bool Uninit() = 0;                                                                 // 2
    virtual bool SetVerticalSync(int32_t on) = 0;                                              // 3
    virtual bool GetAntiAliasMax(int32_t* level) = 0;                                          // 4
    virtual bool SetAntiAlias(int32_t samples) = 0;                                            // 5
    virtual bool GetAntiAlias(int32_t* level) = 0;                                             // 6
    virtual bool GetMaxTextureSize(int32_t* width, int32_t* height) = 0;                       // 7
    virtual bool CreateWarp(const wchar_t* calibrationPath, RenderObjectId* id) = 0;           // 8
    virtual bool RemoveWarp(RenderObjectId id) = 0;                                            // 9
    virtual bool CreateDisplayTarget(HWND window, RenderObjectId* id, int32_t width,
                                     int32_t height) = 0;                                      // 10
    virtual bool ResetDisplayTarget(RenderObjectId id, int32_t width, int32_t height) = 0;     // 11
    virtual bool ReleaseDisplayTarget(RenderObjectId id) = 0;                                  // 12
    virtual bool BeginScene() = 0;                                                             // 13
    virtual bool EndScene() = 0;                                                               // 14
    virtual bool EnableAlphaBlend(int32_t mode) = 0;                                           // 15
    virtual bool SetRenderTarget(int32_t kind, RenderObjectId id) = 0;                         // 16
    virtual bool GetRenderTarget(int32_t* kind, RenderObjectId* id) = 0;                       // 17
    virtual bool SetCamera(const RenderCamera* camera) = 0;                                    // 18
    virtual void GetCamera(RenderCamera* camera) = 0;                                          // 19
    virtual bool SetViewport(const RenderViewport* viewport) = 0;                              // 20
    virtual bool GetViewport(RenderViewport* viewport) = 0;                                    // 21
    virtual bool SetDrawMode(int32_t mode) = 0;                                                // 22
    virtual bool GetDrawMode(int32_t* mode) = 0;                                               // 23
    virtual bool CreateTexture(int32_t width, int32_t height, int32_t kind, int32_t createNow,
                               RenderObjectId* id) = 0;                                        // 24
    virtual bool CreateTextureFromResource(int32_t width, int32_t height, void* module,
                                           int32_t resource, RenderObjectId* id) = 0;          // 25
    virtual bool CreateTextureFromFile(int32_t width, int32_t height, const wchar_t* path,
                                       RenderObjectId* id) = 0;                                // 26
    virtual bool ReleaseTexture(RenderObjectId id) = 0;                                        // 27
    virtual bool GetTextureSize(RenderObjectId id, int32_t* width, int32_t* height) = 0;       // 28
    virtual int32_t GetTextureFormat(RenderObjectId id) = 0;                                   // 29
    // 0 uploaded, -1 failed, 1 pixel format not supported.
    virtual int32_t UpdateTexture(AVFrame* frame, RenderObjectId videoProcessor,
                                  const TextureUploadParams* params, RenderObjectId id) = 0;   // 30
    virtual bool CreateVideoProcessor(const VideoProcessorDesc* desc, RenderObjectId* id) = 0; // 31
    virtual bool ReleaseVideoProcessor(RenderObjectId id) = 0;                                 // 32
    virtual bool DrawTexture(RenderObjectId id, const PointRect* source, const PointRect* dest,
                             const DrawRequest* request) = 0;                                  // 33
    virtual int32_t Present(RenderObjectId displayTarget) = 0;                                 // 34
    virtual bool Clear(uint32_t argb) = 0;                                                     // 35
    virtual bool FillRects(const FillRect* rects, int32_t count, uint32_t argb) = 0;           // 36
    virtual bool DrawShape(const PointRect* quad, const ShapeStyle* style) = 0;                // 37
    virtual bool DrawPolygon(const PointList* points, const LineStyle* style) = 0;             // 38
    virtual bool CreateFont(const wchar_t* face, int32_t height, int32_t bold,
                            RenderObjectId* id) = 0;                                           // 39
    virtual bool ReleaseFont(RenderObjectId id) = 0;                                           // 40
    virtual bool DrawText(RenderObjectId font, const wchar_t* text,
                          const TextPlacement* placement) = 0;                                 // 41
    virtual bool SetBlendMode(int32_t mode) = 0;                                               // 42
    virtual bool SaveTextureToFile(RenderObjectId id, int32_t format, const PointRect* area,
                                   const wchar_t* path) = 0;                                   // 43
    virtual bool CopyTexture(RenderObjectId source, RenderObjectId dest) = 0;                  // 44
    virtual bool CaptureDisplayTarget(RenderObjectId displayTarget, RenderObjectId texture) = 0; // 45
    virtual bool DownloadTexture(RenderObjectId id) = 0;                                       // 46
    // bufferSize holds the bytes available at buffer; nothing is written past it.
    virtual bool ReadTexture(RenderObjectId id, const int32_t* rect, void* buffer,
                             int32_t layout, int32_t* bufferSize) = 0;                         // 47
    virtual bool LoadSurfaceFromFile(const wchar_t* path, IUnknown** surface) = 0;             // 48
    virtual bool LoadSurfaceFromMemory(const void* data, int32_t size, IUnknown** surface) = 0; // 49
    virtual bool CreateSurfaceFromPixels(const uint32_t* pixels, int32_t width, int32_t height,
                                         int32_t ignored, IUnknown** surface) = 0;             // 50
    virtual bool ReleaseObject(IUnknown* object) = 0;                                          // 51
    virtual bool ResetDevice() = 0;                                                            // 52
    virtual void* GetNativeTexture(RenderObjectId id) = 0;                                     // 53
    virtual int32_t TestDevice() = 0;                                                          // 54
    virtual IOutEffect* CreateOutEffect(const wchar_t* name) = 0;                              // 55
    virtual bool InitDxInterop() = 0;                                                          // 56
    virtual bool SetSharedDevice(IDirect3DDevice9Ex* device) = 0;                              // 57
    // Whether UpdateTexture takes frames of this pixel format as they are: the
    // compressed textures of some codecs (65734 DXT1, 65735 DXT5, 65736
    // scaled YCoCg in DXT5) are handed through only where the renderer draws
    // them; elsewhere they are decoded to pictures first.
    virtual bool TakesTextureFormat(int32_t /*pixelFormat*/) { return false; }                 // 58
    // The BGRA memory a texture was downloaded into (DownloadTexture), to be
    // read in place, from any thread, until UnmapReadBack: what ReadTexture
    // would copy out. False where the renderer keeps no such memory; the
    // caller then reads with ReadTexture.
    virtual bool MapReadBack(RenderObjectId /*id*/, const uint8_t** /*bits*/, int32_t* /*pitch*/,
                             int32_t* /*width*/, int32_t* /*height*/)
    {
        return false;
    }                                                                                          // 59
    virtual void UnmapReadBack(RenderObjectId /*id*/) {}                                       // 60
    // Whether a display target's back buffer still holds the picture after
    // Present, so that presenting it again shows the same frame. Where it
    // does not (a swap leaves the buffer undefined), every present needs a
    // composition before it.
    virtual bool KeepsPresentedPicture() { return false; }                                   // 61
    // CopyTexture from source into dest, then DownloadTexture of dest, for a
    // dest read only through its downloaded memory (MapReadBack, ReadTexture):
    // a renderer that can copies the pixels straight into that memory, one
    // pass instead of two, and leaves dest's own pixels as they were.
    virtual bool DownloadTextureInto(RenderObjectId source, RenderObjectId dest)
    {
        return CopyTexture(source, dest) && DownloadTexture(dest);
    }                                                                                          // 62
    // How many textures the renderer holds and the bytes of their pictures,
    // with the memory copies of downloaded ones: what the pictures take of
    // the memory, for a look at it. False where a renderer does not count.
    virtual bool TextureTotals(uint64_t* /*count*/, uint64_t* /*bytes*/) { return false; }   // 63

    // The picture decoders' names for slots 48 and 49: an off-screen ARGB
    // surface of the picture fitted to the largest texture, owned by the
    // caller and given back through ReleaseObject.
    bool GetImageInfoFromFile(const wchar_t* path, IUnknown** surface) { return LoadSurfaceFromFile(path, surface); }
    bool GetImageInfoFromMemory(const void* data, int32_t size, IUnknown** surface)
    {
        return LoadSurfaceFromMemory(data, size, surface);
    }
};

// Declares every slot the table above leaves to the renderer as an override,
// for a renderer class (the Direct3D one, GlPaint): each names this one list
// instead of keeping its own copy, and adds the slots it chooses to fill.
#define OV_VIDEO_RENDER_SLOTS \
    int32_t Init(HWND window, int32_t adapter, uint32_t renderThreadId) override; \
    bool Uninit() override; \
    bool SetVerticalSync(int32_t on) override; \
    bool GetAntiAliasMax(int32_t* level) override; \
    bool SetAntiAlias(int32_t samples) override; \
    bool GetAntiAlias(int32_t* level) override; \
    bool GetMaxTextureSize(int32_t* width, int32_t* height) override; \
    bool CreateWarp(const wchar_t* calibrationPath, RenderObjectId* id) override; \
    bool RemoveWarp(RenderObjectId id) override; \
    bool CreateDisplayTarget(HWND window, RenderObjectId* id, int32_t width, int32_t height) override; \
    bool ResetDisplayTarget(RenderObjectId id, int32_t width, int32_t height) override; \
    bool ReleaseDisplayTarget(RenderObjectId id) override; \
    bool BeginScene() override; \
    bool EndScene() override; \
    bool EnableAlphaBlend(int32_t mode) override; \
    bool SetRenderTarget(int32_t kind, RenderObjectId id) override; \
    bool GetRenderTarget(int32_t* kind, RenderObjectId* id) override; \
    bool SetCamera(const RenderCamera* camera) override; \
    void GetCamera(RenderCamera* camera) override; \
    bool SetViewport(const RenderViewport* viewport) override; \
    bool GetViewport(RenderViewport* viewport) override; \
    bool SetDrawMode(int32_t mode) override; \
    bool GetDrawMode(int32_t* mode) override; \
    bool CreateTexture(int32_t width, int32_t height, int32_t kind, int32_t createNow, \
                       RenderObjectId* id) override; \
    bool CreateTextureFromResource(int32_t width, int32_t height, void* module, int32_t resource, \
                                   RenderObjectId* id) override; \
    bool CreateTextureFromFile(int32_t width, int32_t height, const wchar_t* path, \
                               RenderObjectId* id) override; \
    bool ReleaseTexture(RenderObjectId id) override; \
    bool GetTextureSize(RenderObjectId id, int32_t* width, int32_t* height) override; \
    int32_t GetTextureFormat(RenderObjectId id) override; \
    int32_t UpdateTexture(AVFrame* frame, RenderObjectId videoProcessor, \
                          const TextureUploadParams* params, RenderObjectId id) override; \
    bool CreateVideoProcessor(const VideoProcessorDesc* desc, RenderObjectId* id) override; \
    bool ReleaseVideoProcessor(RenderObjectId id) override; \
    bool DrawTexture(RenderObjectId id, const PointRect* source, const PointRect* dest, \
                     const DrawRequest* request) override; \
    int32_t Present(RenderObjectId displayTarget) override; \
    bool Clear(uint32_t argb) override; \
    bool FillRects(const FillRect* rects, int32_t count, uint32_t argb) override; \
    bool DrawShape(const PointRect* quad, const ShapeStyle* style) override; \
    bool DrawPolygon(const PointList* points, const LineStyle* style) override; \
    bool CreateFont(const wchar_t* face, int32_t height, int32_t bold, RenderObjectId* id) override; \
    bool ReleaseFont(RenderObjectId id) override; \
    bool DrawText(RenderObjectId font, const wchar_t* text, const TextPlacement* placement) override; \
    bool SetBlendMode(int32_t mode) override; \
    bool SaveTextureToFile(RenderObjectId id, int32_t format, const PointRect* area, \
                           const wchar_t* path) override; \
    bool CopyTexture(RenderObjectId source, RenderObjectId dest) override; \
    bool CaptureDisplayTarget(RenderObjectId displayTarget, RenderObjectId texture) override; \
    bool DownloadTexture(RenderObjectId id) override; \
    bool ReadTexture(RenderObjectId id, const int32_t* rect, void* buffer, int32_t layout, \
                     int32_t* bufferSize) override; \
    bool LoadSurfaceFromFile(const wchar_t* path, IUnknown** surface) override; \
    bool LoadSurfaceFromMemory(const void* data, int32_t size, IUnknown** surface) override; \
    bool CreateSurfaceFromPixels(const uint32_t* pixels, int32_t width, int32_t height, \
                                 int32_t ignored, IUnknown** surface) override; \
    bool ReleaseObject(IUnknown* object) override; \
    bool ResetDevice() override; \
    void* GetNativeTexture(RenderObjectId id) override; \
    int32_t TestDevice() override; \
    IOutEffect* CreateOutEffect(const wchar_t* name) override; \
    bool InitDxInterop() override; \
    bool SetSharedDevice(IDirect3DDevice9Ex* device) override;
