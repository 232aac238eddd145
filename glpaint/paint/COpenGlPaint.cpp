// Lifecycle, threads, swap chains, render targets, camera and the fixed
// answers of the OpenGL renderer.
#include "paint/COpenGlPaint.h"

#include "paint/GlErrorCheck.h"
#include "paint/GlEffectSources.h"
#include "paint/GlTextureFormats.h"
#include "paint/GlFragmentEffect.h"
#include "paint/GlGlyphAtlas.h"
#include "paint/GlOutEffectPainter.h"
#include "paint/GlVectorPainter.h"
#include "paint/GlWaveEffect.h"

#include <QString>

#include <cstring>
#include <cwchar>
#include <new>

std::atomic<uint32_t> COpenGlPaint::s_drawCount{0};

COpenGlPaint::COpenGlPaint()
{
    // The main program's text is at hand from the start; it is compiled on first use.
    effectFor("main");
}

COpenGlPaint::~COpenGlPaint()
{
    Uninit();
}

uint32_t COpenGlPaint::drawCount()
{
    return s_drawCount.load();
}

bool COpenGlPaint::onRenderThread(const char* operation)
{
    if (!m_main.isValid())
        return false;
    if (std::this_thread::get_id() == m_owner)
        return ownsCurrentContext() || makeTargetCurrent();
    m_log.warnOnce("thread", operation,
                   std::string("GlPaint: ") + operation
                       + " called from a thread other than the render thread; the call is refused");
    return false;
}

// Another renderer on this thread may have made its own context current.
bool COpenGlPaint::ownsCurrentContext() const
{
    if (m_main.isCurrent())
        return true;
    for (const auto& [id, chain] : m_swapChains)
        if (chain.context->isCurrent())
            return true;
    return false;
}

int32_t COpenGlPaint::Init(HWND, int32_t, uint32_t)
{
    if (m_main.isValid())
        return 0;
    if (!m_x.open()) {
        qCWarning(lcGlPaint).noquote() << "GlPaint: no GL context:" << QString::fromStdString(m_x.lastError());
        return GL_INIT_NO_CONTEXT;
    }
    const int config = CELLGLContext::ordinaryFormat(m_x.display(), 0);
    m_hiddenWindow = config >= 0 ? m_x.createHiddenWindow(config) : 0;
    if (!m_hiddenWindow || !m_main.create(m_x.display(), m_hiddenWindow, config, nullptr)) {
        qCWarning(lcGlPaint).noquote() << "GlPaint: no GL context:"
                                       << QString::fromStdString(m_hiddenWindow ? m_main.lastError() : m_x.lastError());
        releaseEverything(false);
        return GL_INIT_NO_CONTEXT;
    }
    m_owner = std::this_thread::get_id();
    if (!GLEW_VERSION_3_0 || !(GLEW_ARB_ES3_compatibility || GLEW_VERSION_4_3)) {
        qCWarning(lcGlPaint).noquote() << "GlPaint: the GL driver lacks framebuffer objects or GLSL ES 3.00 ("
                                       << reinterpret_cast<const char*>(glGetString(GL_VERSION)) << ")";
        releaseEverything(true);
        return GL_INIT_NO_CONTEXT;
    }
    m_vector = std::make_unique<GlVectorPainter>();
    std::string log;
    if (!m_vector->create(&log)) {
        qCWarning(lcGlPaint).noquote() << "GlPaint: the vector layer does not build:" << QString::fromStdString(log);
        // Nothing half-made stays behind, so a later Init starts afresh.
        releaseEverything(true);
        return GL_INIT_NO_VECTOR;
    }
    GL_CALL(glGenFramebuffers(2, m_fbo));
    GL_CALL(glGenSamplers(1, &m_nearestSampler));
    GL_CALL(glSamplerParameteri(m_nearestSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST));
    GL_CALL(glSamplerParameteri(m_nearestSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST));
    GL_CALL(glSamplerParameteri(m_nearestSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    GL_CALL(glSamplerParameteri(m_nearestSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    GL_CALL(glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSize));
    m_s3tc.store(hasExtension("GL_EXT_texture_compression_s3tc"));
    applyContextState();
    return 0;
}

bool COpenGlPaint::hasExtension(const char* name)
{
    GLint count = 0;
    GL_CALL(glGetIntegerv(GL_NUM_EXTENSIONS, &count));
    for (GLint i = 0; i < count; ++i) {
        const auto* extension = reinterpret_cast<const char*>(GL_VALUE(glGetStringi(GL_EXTENSIONS, GLuint(i))));
        if (extension && std::strcmp(extension, name) == 0)
            return true;
    }
    return false;
}

bool COpenGlPaint::TakesTextureFormat(int32_t pixelFormat)
{
    return m_s3tc.load() && GlTextureFormats::isCompressed(GlTextureFormats::kindForPixelFormat(pixelFormat));
}

void COpenGlPaint::applyContextState()
{
    GL_CALL(glDisable(GL_DEPTH_TEST));
    GL_CALL(glDisable(GL_CULL_FACE));
    GL_CALL(glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA));
    applyBlendState();
    GL_CALL(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
    GL_CALL(glPixelStorei(GL_PACK_ALIGNMENT, 1));
}

bool COpenGlPaint::Uninit()
{
    if (!m_main.isValid() || (!offRenderThread() && m_main.makeCurrent())) {
        releaseEverything(m_main.isValid());
        return true;
    }
    qCWarning(lcGlPaint) << "GlPaint: released away from the render thread";
    if (!contextsTakenOver()) {
        // Destroying a context another thread still holds only marks it, and
        // closing the connection then frees what that context points at.
        qCWarning(lcGlPaint) << "GlPaint: a GL context is still current on another thread; the contexts and their "
                                "display connection are left to the process's end";
        for (auto& [id, chain] : m_swapChains)
            chain.context->abandon();
        m_main.abandon();
        m_hiddenWindow = 0;
        m_x.abandon();
        releaseEverything(false);
        return true;
    }
    releaseEverything(true);
    return true;
}

// Whether every context of this renderer can be made current on the calling
// thread (none is held by another), leaving the main one current.
bool COpenGlPaint::contextsTakenOver()
{
    for (auto& [id, chain] : m_swapChains)
        if (!chain.context->makeCurrent())
            return false;
    return m_main.makeCurrent();
}

void COpenGlPaint::destroyChainPrograms(SwapChain& chain)
{
    for (auto& [name, effect] : chain.effects)
        effect->destroyPrograms();
    if (chain.vector)
        chain.vector->destroy();
    if (chain.outEffects)
        chain.outEffects->destroy();
}

void COpenGlPaint::releaseEverything(bool glAvailable)
{
    // Without a current context of ours no GL call is made: the objects go
    // with the share group when the last context is destroyed.
    if (!glAvailable) {
        for (auto& [id, font] : m_fonts)
            font.atlas->abandonTextures();
        if (m_vector)
            m_vector->abandon();
        if (m_outEffects)
            m_outEffects->abandon();
        for (auto& [id, chain] : m_swapChains) {
            if (chain.vector)
                chain.vector->abandon();
            if (chain.outEffects)
                chain.outEffects->abandon();
        }
    }
    m_fonts.clear();
    m_atlases.clear();
    if (glAvailable) {
        for (auto& [id, record] : m_textures)
            deleteStorage(record);
        for (auto& [name, effect] : m_effects)
            effect->destroyPrograms();
        for (auto& [id, chain] : m_swapChains)
            destroyChainPrograms(chain);
        if (m_vector)
            m_vector->destroy();
        if (m_outEffects)
            m_outEffects->destroy();
        if (m_fbo[0] || m_fbo[1])
            GL_CALL(glDeleteFramebuffers(2, m_fbo));
        if (m_nearestSampler)
            GL_CALL(glDeleteSamplers(1, &m_nearestSampler));
    } else {
        for (auto& [name, effect] : m_effects)
            effect = std::make_unique<CELLEffectMgr>(name, GlEffectSources::effectText(name));
    }
    for (auto& [id, record] : m_textures)
        dropMemoryCopy(record, true);
    {
        std::lock_guard<std::mutex> lock(m_copyMutex);
        m_textures.clear();
    }
    m_vector.reset();
    m_outEffects.reset();
    m_fbo[0] = m_fbo[1] = 0;
    m_nearestSampler = 0;
    m_swapChains.clear();
    m_main.destroy();
    if (m_hiddenWindow)
        m_x.destroyWindow(m_hiddenWindow);
    m_hiddenWindow = 0;
    m_x.close();
    m_targetKind = 0;
    m_targetId = 0;
    m_log.clear();
    std::lock_guard<std::mutex> lock(m_deferredMutex);
    m_deferredReleases.clear();
}

bool COpenGlPaint::SetVerticalSync(int32_t on)
{
    m_verticalSync = on != 0;
    if (m_targetKind == RENDER_TARGET_DISPLAY && onRenderThread("SetVerticalSync"))
        if (SwapChain* chain = swapChain(m_targetId))
            chain->context->setSwapInterval(m_verticalSync);
    return true;
}

bool COpenGlPaint::GetAntiAliasMax(int32_t* level)
{
    if (!level)
        return true;
    if (!m_main.isValid() && Init(0, 0, 0) != 0)
        return false;
    if (!onRenderThread("GetAntiAliasMax"))
        return false;
    *level = CELLGLContext::maxSamples();
    return true;
}

bool COpenGlPaint::SetAntiAlias(int32_t samples)
{
    m_antiAlias = samples;
    return true;
}

bool COpenGlPaint::GetAntiAlias(int32_t* level)
{
    if (level)
        *level = m_antiAlias;
    return true;
}

bool COpenGlPaint::GetMaxTextureSize(int32_t* width, int32_t* height)
{
    if (!width || !height || !m_main.isValid())
        return false;
    *width = *height = m_maxTextureSize;
    return m_maxTextureSize > 0;
}

bool COpenGlPaint::CreateWarp(const wchar_t*, RenderObjectId*)
{
    m_log.warnOnce("warp", "", "GlPaint: projector warps are not available with the OpenGL renderer");
    return false;
}

bool COpenGlPaint::RemoveWarp(RenderObjectId)
{
    return false;
}

// ---- swap chains -----------------------------------------------------------------------

COpenGlPaint::SwapChain* COpenGlPaint::swapChain(RenderObjectId id)
{
    auto it = m_swapChains.find(id);
    return it == m_swapChains.end() ? nullptr : &it->second;
}

bool COpenGlPaint::CreateDisplayTarget(HWND window, RenderObjectId* id, int32_t width, int32_t height)
{
    if (!window || !id || !onRenderThread("CreateDisplayTarget"))
        return false;
    int windowWidth = 0, windowHeight = 0;
    unsigned long visual = 0;
    if (!m_x.windowGeometry(window, &windowWidth, &windowHeight, &visual)) {
        m_log.warnOnce("window", std::to_string(window),
                       "GlPaint: CreateDisplayTarget: window " + std::to_string(window) + " does not exist");
        return false;
    }
    SwapChain chain;
    chain.window = window;
    chain.width = width > 0 && height > 0 ? width : windowWidth;
    chain.height = width > 0 && height > 0 ? height : windowHeight;
    if (chain.width <= 0 || chain.height <= 0)
        return false;
    const int samples = m_antiAlias >= 2 ? CELLGLContext::chooseMultisampleFormat(m_x.display(), visual, m_antiAlias)
                                         : -1;
    chain.context = std::make_unique<CELLGLContext>();
    if (!chain.context->create(m_x.display(), window, samples, &m_main)) {
        m_log.warnOnce("window", std::to_string(window),
                       "GlPaint: no GL context on window " + std::to_string(window) + ": " + chain.context->lastError());
        makeTargetCurrent();
        return false;
    }
    // The new context is current: its own state.
    applyContextState();
    if (samples >= 0)
        GL_CALL(glEnable(GL_MULTISAMPLE));
    else
        GL_CALL(glDisable(GL_MULTISAMPLE));
    chain.context->setSwapInterval(m_verticalSync);
    chain.multisampled = samples >= 0;
    *id = ++m_swapChainCounter;
    m_swapChains.emplace(*id, std::move(chain));
    makeTargetCurrent();
    return true;
}

bool COpenGlPaint::ResetDisplayTarget(RenderObjectId id, int32_t width, int32_t height)
{
    SwapChain* chain = swapChain(id);
    if (!chain)
        return false;
    if (width <= 0 || height <= 0) {
        if (!onRenderThread("ResetDisplayTarget") || !m_x.windowGeometry(chain->window, &width, &height, nullptr)
            || width <= 0 || height <= 0)
            return false;
    }
    chain->width = width;
    chain->height = height;
    if (m_targetKind == RENDER_TARGET_DISPLAY && m_targetId == id)
        applyViewport();
    return true;
}

bool COpenGlPaint::ReleaseDisplayTarget(RenderObjectId id)
{
    auto it = m_swapChains.find(id);
    if (it == m_swapChains.end() || !onRenderThread("ReleaseDisplayTarget"))
        return false;
    if (it->second.context->makeCurrent()) {
        if (it->second.captureFramebuffer)
            GL_CALL(glDeleteFramebuffers(1, &it->second.captureFramebuffer));
        if (it->second.copyFramebuffer)
            GL_CALL(glDeleteFramebuffers(1, &it->second.copyFramebuffer));
        destroyChainPrograms(it->second);
    }
    m_swapChains.erase(it);
    if (m_targetKind == RENDER_TARGET_DISPLAY && m_targetId == id) {
        m_targetKind = 0;
        m_targetId = 0;
    }
    m_main.makeCurrent();
    makeTargetCurrent();
    return true;
}

int32_t COpenGlPaint::Present(RenderObjectId id)
{
    SwapChain* chain = swapChain(id);
    if (!chain)
        return PRESENT_NO_TARGET;
    if (!onRenderThread("Present") || !chain->context->makeCurrent())
        return PRESENT_FAILED;
    chain->context->swapBuffers();
    drainDeferredReleases();
    if (!(m_targetKind == RENDER_TARGET_DISPLAY && m_targetId == id))
        makeTargetCurrent();
    return PRESENT_OK;
}

// ---- render targets -------------------------------------------------------------------

bool COpenGlPaint::currentTarget(Target* target) const
{
    if (m_targetKind == RENDER_TARGET_TEXTURE) {
        auto it = m_textures.find(m_targetId);
        if (it == m_textures.end())
            return false;
        *target = {it->second.storageWidth, it->second.storageHeight, true};
        return true;
    }
    if (m_targetKind == RENDER_TARGET_DISPLAY) {
        auto it = m_swapChains.find(m_targetId);
        if (it == m_swapChains.end())
            return false;
        *target = {it->second.width, it->second.height, false};
        return true;
    }
    return false;
}

void COpenGlPaint::targetWritten()
{
    if (m_targetKind != RENDER_TARGET_TEXTURE)
        return;
    if (GlTextureRecord* record = texture(m_targetId))
        dropMemoryCopy(*record, false);
}

// Makes the context of the current target current again (after an
// operation that needed another one); the main context when there is none.
bool COpenGlPaint::makeTargetCurrent()
{
    if (m_targetKind == RENDER_TARGET_DISPLAY) {
        SwapChain* chain = swapChain(m_targetId);
        if (chain && chain->context->makeCurrent()) {
            GL_CALL(glBindFramebuffer(GL_FRAMEBUFFER, 0));
            applyViewport();
            applyBlendState();
            return true;
        }
        m_targetKind = 0;
        m_targetId = 0;
    }
    if (!m_main.makeCurrent())
        return false;
    if (m_targetKind == RENDER_TARGET_TEXTURE) {
        GlTextureRecord* record = texture(m_targetId);
        if (record && attachToFramebuffer(m_fbo[0], *record)) {
            applyViewport();
            applyBlendState();
            return true;
        }
        m_targetKind = 0;
        m_targetId = 0;
    }
    GL_CALL(glBindFramebuffer(GL_FRAMEBUFFER, 0));
    return true;
}

bool COpenGlPaint::SetRenderTarget(int32_t kind, RenderObjectId id)
{
    if (id == 0 || !onRenderThread("SetRenderTarget"))
        return false;
    if (kind == RENDER_TARGET_DISPLAY) {
        SwapChain* chain = swapChain(id);
        if (!chain || !chain->context->makeCurrent())
            return false;
        GL_CALL(glBindFramebuffer(GL_FRAMEBUFFER, 0));
        m_targetKind = kind;
        m_targetId = id;
    } else if (kind == RENDER_TARGET_TEXTURE) {
        GlTextureRecord* record = texture(id);
        if (!record || record->renderTarget != 1)
            return false;
        // A target made without storage gets BGRA storage now.
        if (record->kind == GL_KIND_NONE && !makeStorage(*record, GL_KIND_BGRA, record->width, record->height))
            return false;
        if (!m_main.makeCurrent() || !attachToFramebuffer(m_fbo[0], *record))
            return false;
        record->drawnInto = true;
        dropMemoryCopy(*record, false);
        m_targetKind = kind;
        m_targetId = id;
    } else {
        return false;
    }
    // A new target is drawn whole until a viewport is set for it.
    m_viewportSet = false;
    applyViewport();
    applyBlendState();
    return true;
}

bool COpenGlPaint::GetRenderTarget(int32_t* kind, RenderObjectId* id)
{
    if (m_targetKind == 0)
        return false;
    if (kind)
        *kind = m_targetKind;
    if (id)
        *id = m_targetId;
    return true;
}

bool COpenGlPaint::BeginScene()
{
    Target target;
    return currentTarget(&target);
}

bool COpenGlPaint::EndScene()
{
    if (m_targetKind == RENDER_TARGET_TEXTURE && !texture(m_targetId))
        return false;
    if (onRenderThread("EndScene"))
        GL_CALL(glFlush());
    return true;
}

bool COpenGlPaint::EnableAlphaBlend(int32_t mode)
{
    m_blendEnabled = mode == 1;
    if (onRenderThread("EnableAlphaBlend"))
        applyBlendState();
    return true;
}

bool COpenGlPaint::SetBlendMode(int32_t mode)
{
    return EnableAlphaBlend(mode == 1 ? 1 : 0);
}

void COpenGlPaint::applyBlendState()
{
    if (m_blendEnabled) {
        GL_CALL(glEnable(GL_BLEND));
        GL_CALL(glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA));
    } else {
        GL_CALL(glDisable(GL_BLEND));
    }
}

// The viewport in target pixels (top-left origin) becomes the GL viewport and
// the scissor box, so clears and 2D draws stay inside it as on the other
// renderer of the contract.
void COpenGlPaint::applyViewport()
{
    Target target;
    if (!currentTarget(&target))
        return;
    int x = 0, y = 0, w = target.width, h = target.height;
    if (m_viewportSet) {
        x = std::max(0, m_viewport.x);
        y = std::max(0, m_viewport.y);
        w = std::max(0, m_viewport.width);
        h = std::max(0, m_viewport.height);
    }
    const int glY = target.texture ? y : target.height - y - h;
    GL_CALL(glViewport(x, glY, w, h));
    GL_CALL(glScissor(x, glY, w, h));
    GL_CALL(glEnable(GL_SCISSOR_TEST));
}

GlMatrix COpenGlPaint::targetProjection() const
{
    Target target;
    if (!currentTarget(&target))
        return GlMatrix();
    double x = 0, y = 0, w = target.width, h = target.height;
    if (m_viewportSet) {
        x = std::max(0, m_viewport.x);
        y = std::max(0, m_viewport.y);
        w = std::max(0, m_viewport.width);
        h = std::max(0, m_viewport.height);
    }
    // (0, 0) is the top-left pixel and y grows downwards.
    const GlMatrix projection = GlMatrix::ortho(x, x + w, y + h, y, -1.0, 1.0);
    return target.texture ? projection.flippedY() : projection;
}

GlMatrix COpenGlPaint::drawMatrix() const
{
    if (m_drawMode == DRAW_MODE_2D)
        return targetProjection();
    Target target;
    return currentTarget(&target) && target.texture ? m_cameraMatrix.flippedY() : m_cameraMatrix;
}

bool COpenGlPaint::SetCamera(const RenderCamera* camera)
{
    if (!camera)
        return false;
    m_camera = *camera;
    m_cameraMatrix = GlMatrix::camera(*camera);
    return true;
}

void COpenGlPaint::GetCamera(RenderCamera* camera)
{
    if (camera)
        *camera = m_camera;
}

bool COpenGlPaint::SetViewport(const RenderViewport* viewport)
{
    if (!viewport)
        return false;
    m_viewport = *viewport;
    m_viewportSet = true;
    if (m_targetKind != 0 && onRenderThread("SetViewport"))
        applyViewport();
    return true;
}

bool COpenGlPaint::GetViewport(RenderViewport* viewport)
{
    if (viewport)
        *viewport = m_viewport;
    return true;
}

bool COpenGlPaint::SetDrawMode(int32_t mode)
{
    m_drawMode = mode;
    return true;
}

bool COpenGlPaint::GetDrawMode(int32_t* mode)
{
    if (mode)
        *mode = m_drawMode;
    return true;
}

bool COpenGlPaint::Clear(uint32_t argb)
{
    Target target;
    if (!currentTarget(&target) || !onRenderThread("Clear"))
        return false;
    targetWritten();
    GL_CALL(glClearColor(float((argb >> 16) & 255) / 255.0f, float((argb >> 8) & 255) / 255.0f,
                         float(argb & 255) / 255.0f, float(argb >> 24) / 255.0f));
    GL_CALL(glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT));
    return true;
}

// ---- fixed answers ----------------------------------------------------------------------

bool COpenGlPaint::CreateVideoProcessor(const VideoProcessorDesc*, RenderObjectId*)
{
    return false;  // frames are converted by the programs; no video processor exists
}

bool COpenGlPaint::ReleaseVideoProcessor(RenderObjectId)
{
    return true;
}

bool COpenGlPaint::LoadSurfaceFromFile(const wchar_t*, IUnknown**)
{
    return false;
}

bool COpenGlPaint::LoadSurfaceFromMemory(const void*, int32_t, IUnknown**)
{
    return false;
}

bool COpenGlPaint::CreateSurfaceFromPixels(const uint32_t*, int32_t, int32_t, int32_t, IUnknown**)
{
    return false;
}

bool COpenGlPaint::ReleaseObject(IUnknown*)
{
    return true;  // this renderer hands out no objects
}

bool COpenGlPaint::ResetDevice()
{
    return false;
}

// The record's plane slots (the GL texture names, plane 0 first).
void* COpenGlPaint::GetNativeTexture(RenderObjectId id)
{
    GlTextureRecord* record = texture(id);
    return record ? static_cast<void*>(&record->textures[0]) : nullptr;
}

int32_t COpenGlPaint::TestDevice()
{
    return m_main.isValid() ? DEVICE_READY : DEVICE_NONE;
}

IOutEffect* COpenGlPaint::CreateOutEffect(const wchar_t* name)
{
    if (!name)
        return nullptr;
    if (!wcscmp(name, L"Fragment"))
        return new (std::nothrow) GlFragmentEffect(this);
    if (!wcscmp(name, L"WaveEffect"))
        return new (std::nothrow) GlWaveEffect(this);
    return nullptr;
}

bool COpenGlPaint::InitDxInterop()
{
    return false;
}

bool COpenGlPaint::SetSharedDevice(IDirect3DDevice9Ex*)
{
    // No Direct3D device exists to share textures with on this platform.
    return false;
}

// ---- output effects -------------------------------------------------------------------

std::unique_ptr<GlOutEffectPainter>& COpenGlPaint::currentOutEffects()
{
    SwapChain* chain = m_targetKind == RENDER_TARGET_DISPLAY ? swapChain(m_targetId) : nullptr;
    return chain ? chain->outEffects : m_outEffects;
}

const GlTextureRecord* COpenGlPaint::nativeRecord(const void* native) const
{
    if (!native)
        return nullptr;
    for (const auto& [id, record] : m_textures)
        if (static_cast<const void*>(&record.textures[0]) == native)
            return &record;
    return nullptr;
}

bool COpenGlPaint::nativeTextureSize(const void* native, int* width, int* height) const
{
    const GlTextureRecord* record = nativeRecord(native);
    if (!record || record->textures[0] == 0)
        return false;
    *width = record->storageWidth;
    *height = record->storageHeight;
    return true;
}

// From the left-handed clip space the effects are written for (depth 0..1,
// y up, pixel centres on whole coordinates) to GL's: depth -1..1, half a
// pixel over, and upside down for texture targets (stored top row first).
GlMatrix COpenGlPaint::outEffectClipSpace(const Target& target) const
{
    const double w = std::max(1, m_viewportSet ? m_viewport.width : target.width);
    const double h = std::max(1, m_viewportSet ? m_viewport.height : target.height);
    const double flip = target.texture ? -1.0 : 1.0;
    GlMatrix c;
    c.m[5] = flip;
    c.m[10] = 2.0;
    c.m[12] = 1.0 / w;
    c.m[13] = -flip / h;
    c.m[14] = -1.0;
    return c;
}

bool COpenGlPaint::drawOutEffect(const GlOutEffectDraw& draw)
{
    if (!onRenderThread("output effect"))
        return false;
    const GlTextureRecord* record = nativeRecord(draw.texture);
    if (!record || record->textures[0] == 0) {
        m_log.warnOnce("outeffect-texture", "", "GlPaint: an output effect was given a texture this renderer does not hold");
        return false;
    }
    Target target;
    if (!currentTarget(&target))
        return false;
    if (m_targetKind == RENDER_TARGET_TEXTURE && texture(m_targetId) == record) {
        m_log.warnOnce("outeffect-self", "", "GlPaint: an output effect cannot draw a texture into itself");
        return false;
    }
    std::unique_ptr<GlOutEffectPainter>& outEffects = currentOutEffects();
    if (!outEffects) {
        auto painter = std::make_unique<GlOutEffectPainter>();
        std::string why;
        if (!painter->create(&why)) {
            m_log.warnOnce("outeffect-program", why, "GlPaint: the output effects' program cannot be made: " + why);
            return false;
        }
        outEffects = std::move(painter);
    }
    targetWritten();
    const bool depth = draw.depthTest || draw.clearFirst;
    if (depth && target.texture && !outEffects->attachDepth(target.width, target.height)) {
        m_log.warnOnce("outeffect-depth", "", "GlPaint: no depth buffer for an output effect");
        outEffects->detachDepth();
        return false;
    }
    if (draw.clearFirst) {
        GL_CALL(glClearColor(0, 0, 0, 0));
        GL_CALL(glClearDepth(1.0));
        GL_CALL(glDepthMask(GL_TRUE));
        GL_CALL(glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
    }
    if (draw.depthTest) {
        GL_CALL(glEnable(GL_DEPTH_TEST));
        GL_CALL(glDepthFunc(GL_LEQUAL));
    }
    const GlMatrix clipSpace = outEffectClipSpace(target);
    std::vector<GlMatrix> transforms;
    transforms.reserve(draw.transforms.size());
    for (const GlMatrix& t : draw.transforms)
        transforms.push_back(clipSpace * t);
    s_drawCount.fetch_add(uint32_t(transforms.size()));
    outEffects->draw(draw, transforms, record->textures[0]);
    GL_CALL(glDisable(GL_DEPTH_TEST));
    if (depth && target.texture)
        outEffects->detachDepth();
    return true;
}
