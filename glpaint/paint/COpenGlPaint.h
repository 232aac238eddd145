#pragma once
// The OpenGL renderer behind the renderer contract. One hidden-window GL
// context (the main context) draws into textures through a framebuffer
// object; one context per swap chain draws into its output window; all of
// them share their objects. Every GL call runs on the render thread that
// initialised the renderer; a call from another thread is refused and
// logged (ReleaseTexture is deferred instead). Outputs read their pictures
// on threads of their own: ReadTexture and GetTextureSize from another
// thread are served from the memory copy DownloadTexture made on the render
// thread, which keeps that copy unchanged while such a read runs.
#include "paint/CELLEffectMgr.h"
#include "paint/CELLGLContext.h"
#include "paint/GlMatrix.h"
#include "paint/GlPaintLog.h"
#include "paint/GlPictureDecoder.h"
#include "paint/GlTextureRecord.h"
#include "paint/GlxConnection.h"

#include "interfaces/IVideoRender.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class GlGlyphAtlas;
class GlOutEffectPainter;
struct GlOutEffectDraw;
class GlVectorPainter;

// Init results besides 0.
enum GlInitResult : int32_t {
    GL_INIT_NO_CONTEXT = -1,  // no display, hidden window or main context
    GL_INIT_NO_VECTOR = -2,   // the vector layer could not be made
};

class COpenGlPaint : public IVideoRender {
public:
    COpenGlPaint();
    ~COpenGlPaint() override;
    COpenGlPaint(const COpenGlPaint&) = delete;
    COpenGlPaint& operator=(const COpenGlPaint&) = delete;

    // IVideoRender
    OV_VIDEO_RENDER_SLOTS
    // The memory copy of a downloaded BGRA texture, read in place by another
    // thread as a reader of the copy.
    bool MapReadBack(RenderObjectId id, const uint8_t** bits, int32_t* pitch, int32_t* width,
                     int32_t* height) override;
    void UnmapReadBack(RenderObjectId id) override;
    // The DXT textures of HAP, where the context decodes S3TC blocks.
    bool TakesTextureFormat(int32_t pixelFormat) override;
    // Render thread.
    bool TextureTotals(uint64_t* count, uint64_t* bytes) override;

    // Not part of the contract: for tests, tools and statistics.
    // The technique the last DrawTexture made active (empty before any draw).
    const std::string& lastTechnique() const { return m_lastTechnique; }
    // The effect record of a name, loaded on first use; null without a program.
    CELLEffectMgr* effectFor(const std::string& name);
    const GlTextureRecord* textureRecord(RenderObjectId id) const;
    // Draws made by every renderer of the process.
    static uint32_t drawCount();
    bool isInitialised() const { return m_main.isValid(); }

    // For the output effects (CreateOutEffect): the level-0 size of a native
    // texture this renderer handed out, and one draw of an effect's mesh into
    // the current target. Both false for a pointer that is not one of ours.
    bool nativeTextureSize(const void* native, int* width, int* height) const;
    bool drawOutEffect(const GlOutEffectDraw& draw);

private:
    struct SwapChain {
        HWND window = 0;
        int32_t width = 0;
        int32_t height = 0;
        std::unique_ptr<CELLGLContext> context;
        GLuint captureFramebuffer = 0;  // framebuffers are not shared between contexts
        GLuint copyFramebuffer = 0;     // reads a texture copied whole onto the window
        bool multisampled = false;
        // The chain's context draws with programs of its own: llvmpipe keeps
        // the fragment uniforms a context last uploaded until that context
        // changes them, so a value another context set first never reached
        // this one's draws (a window showed a file at a stale opacity).
        std::map<std::string, std::unique_ptr<CELLEffectMgr>> effects;
        // Its vector layer and output-effect painter likewise (their colours
        // and matrices are uniforms too).
        std::unique_ptr<GlVectorPainter> vector;
        std::unique_ptr<GlOutEffectPainter> outEffects;
    };
    struct Font {
        std::wstring face;
        int32_t height = 0;
        std::shared_ptr<GlGlyphAtlas> atlas;
    };
    struct Target {
        int32_t width = 0;
        int32_t height = 0;
        bool texture = false;  // stored top row first: drawn upside down in GL terms
    };

    // Lifecycle and threads.
    // True on the render thread, with one of this renderer's contexts current.
    bool onRenderThread(const char* operation);
    bool ownsCurrentContext() const;
    void drainDeferredReleases();
    void releaseEverything(bool glAvailable);
    bool contextsTakenOver();
    void applyContextState();

    // Targets.
    bool currentTarget(Target* target) const;
    // The current texture target is about to change: its memory copy is stale.
    void targetWritten();
    bool makeTargetCurrent();
    void applyViewport();
    GlMatrix targetProjection() const;
    GlMatrix drawMatrix() const;
    void applyBlendState();
    SwapChain* swapChain(RenderObjectId id);

    // Textures.
    GlTextureRecord* texture(RenderObjectId id);
    bool makeStorage(GlTextureRecord& record, int kind, int width, int height);
    void deleteStorage(GlTextureRecord& record);
    int32_t uploadFrame(GlTextureRecord& record, const AVFrame& frame, int kind);
    int32_t uploadBlocks(GlTextureRecord& record, const AVFrame& frame, int kind);
    static bool hasExtension(const char* name);
    bool createPictureTexture(const std::vector<uint8_t>& encoded, RenderObjectId* id);
    bool createPictureTexture(const GlPictureDecoder::Picture& picture, RenderObjectId* id);
    bool attachToFramebuffer(GLuint framebuffer, const GlTextureRecord& record);
    bool readPlanes(const GlTextureRecord& record, std::vector<uint8_t>* bytes);
    // Render thread: the record's memory copy is about to change or go; waits
    // for reads from other threads to finish with it first.
    void dropMemoryCopy(GlTextureRecord& record, bool freeBytes);
    bool offRenderThread() const { return std::this_thread::get_id() != m_owner; }
    // ReadTexture from another thread: only a texture with a memory copy.
    bool readMemoryCopy(RenderObjectId id, const int32_t* rect, void* buffer, int32_t layout, int32_t* bufferSize);
    bool readRecord(const GlTextureRecord& record, const int32_t* rect, void* buffer, int32_t layout,
                    int32_t* bufferSize);

    // Drawing.
    bool drawItem(GlTextureRecord& record, PointRect source, PointRect dest, const DrawRequest& request,
                  CELLEffectMgr& effect);
    static void setDerivedTerms(CELLEffectMgr& effect, const DrawProperties& p);
    void setItemUniforms(CELLEffectMgr& effect, const GlTextureRecord& record, const DrawProperties& p,
                         const PointRect& source, const PointRect& dest);
    void setParameterTable(CELLEffectMgr& effect, const DrawRequest& request);
    void drawQuad(CELLEffectMgr& effect, const GlTextureRecord& record, const PointRect& source,
                  const PointRect& dest);
    bool drawnOneToOne(const GlTextureRecord& record, const PointRect& source, const PointRect& dest,
                       const std::string& technique) const;
    bool copyWholeOntoWindow(const GlTextureRecord& record, const PointRect& source, const PointRect& dest,
                             const std::string& technique);
    bool drawMesh(CELLEffectMgr& effect, const GlTextureRecord& record, const PointRect& dest,
                  const DrawProperties& p);
    bool fillQuadsOpaque(const std::vector<PointRect>& quads, uint32_t argb);
    bool vectorReady(const char* operation);
    // The vector layer of the current target's context: a swap chain's own
    // (made on its first use), or the main context's; null when it has none.
    GlVectorPainter* currentVector();
    void destroyChainPrograms(SwapChain& chain);
    // The output-effect painter slot of the current target's context.
    std::unique_ptr<GlOutEffectPainter>& currentOutEffects();
    const GlTextureRecord* nativeRecord(const void* native) const;
    GlMatrix outEffectClipSpace(const Target& target) const;

    // Context and objects.
    GlxConnection m_x;
    unsigned long m_hiddenWindow = 0;
    CELLGLContext m_main;
    GLuint m_fbo[2] = {0, 0};
    // Pictures drawn one texel to one pixel are sampled without filtering.
    GLuint m_nearestSampler = 0;
    GLint m_maxTextureSize = 0;
    std::atomic<bool> m_s3tc{false};  // the context takes S3TC (DXT) textures
    std::unique_ptr<GlVectorPainter> m_vector;
    std::unique_ptr<GlOutEffectPainter> m_outEffects;
    std::thread::id m_owner;
    std::mutex m_deferredMutex;
    std::vector<RenderObjectId> m_deferredReleases;
    // Between the render thread and readers on other threads: the texture
    // table's entries and every record's memory copy and its readers count.
    std::mutex m_copyMutex;
    std::condition_variable m_copyReadersDone;

    // Settings.
    bool m_verticalSync = false;
    int32_t m_antiAlias = 8;
    int32_t m_drawMode = 0;
    bool m_blendEnabled = true;
    RenderCamera m_camera{};
    GlMatrix m_cameraMatrix;
    RenderViewport m_viewport{};
    bool m_viewportSet = false;  // false: the whole target

    // Tables (ids from 1, never reused).
    std::map<std::string, std::unique_ptr<CELLEffectMgr>> m_effects;
    std::map<RenderObjectId, SwapChain> m_swapChains;
    RenderObjectId m_swapChainCounter = 0;
    std::map<RenderObjectId, GlTextureRecord> m_textures;
    RenderObjectId m_textureCounter = 0;
    std::map<RenderObjectId, Font> m_fonts;
    RenderObjectId m_fontCounter = 0;
    std::map<std::tuple<std::string, int, bool>, std::weak_ptr<GlGlyphAtlas>> m_atlases;

    // The current target: a texture (kind 2) or a swap chain (kind 4); 0: none.
    int32_t m_targetKind = 0;
    RenderObjectId m_targetId = 0;

    GlPaintLog m_log;
    std::string m_lastTechnique;
    static std::atomic<uint32_t> s_drawCount;
};
