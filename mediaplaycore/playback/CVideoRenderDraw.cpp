// Drawing the video render's current frame onto one render item, on the
// render thread: an optional conversion pass, the item's effect chain into
// two pass textures used in turn, then the final draw.
#include "playback/CVideoRender.h"

#include "engine/CEffectInstance.h"
#include "engine/CRenderItem.h"
#include "engine/EffectDrawRequest.h"
#include "engine/OutEffectPass.h"
#include "engine/OvPointRectMath.h"
#include "playback/NamedEffectParams.h"

#include <cmath>

namespace {
constexpr int32_t kDrawMode2D = 1;
constexpr int32_t kDrawMode3D = 2;
constexpr int32_t kTargetKindOffscreen = 4;

double distance(const DPOINT& a, const DPOINT& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

DrawRequest techniqueRequest(const char* technique, const DrawProperties* properties = nullptr)
{
    DrawRequest request;
    request.effect = "main";
    request.technique = technique;
    request.properties = properties;
    return request;
}
}

const char* CVideoRender::ConversionTechnique(int32_t layoutCode)
{
    switch (layoutCode) {
    case 2: return "TextureColor_Abgr_2D_Tech";
    case 3: return "TextureColor_Yuv420_2D_Tech";
    case 5: return "TextureColor_Yuyv422_2D_Tech";
    case 6: return "TextureColor_Uyvy422_2D_Tech";
    case 7: return "TextureColor_NV12_2D_Tech";
    case 10: return "TextureColor_HapY_2D_Tech";
    case 12: return "TextureColor_Rgb24_2D_Tech";
    case 13: return "TextureColor_Bgr24_2D_Tech";
    case 14: return "TextureColor_Yuv444_2D_Tech";
    default: return nullptr;
    }
}

bool CVideoRender::drawConditionHolds(const VideoDrawInputs& in) const
{
    if (in.position < 0 || !in.visible || !m_videoEnabled)
        return false;
    if (isTimed() && m_completed && !m_holdLastFrame.load())
        return false;
    return !isLive() || in.position < in.timing.end;
}

void CVideoRender::drawPicture(RenderObjectId picture, const char* technique, const PointRect& dest)
{
    if (!m_renderer || picture == 0)
        return;
    const DrawRequest request = techniqueRequest(technique);
    m_renderer->DrawTexture(picture, nullptr, &dest, &request);
}

void CVideoRender::Draw(const VideoDrawInputs& in, VideoDrawRecord* record)
{
    if (m_released.load() || !record)
        return;
    if (in.loadState < 0) {
        if (drawConditionHolds(in) && m_renderer) {
            m_renderer->SetDrawMode(in.targetKind == kTargetKindOffscreen ? kDrawMode2D : kDrawMode3D);
            drawPicture(m_brokenPicture, "TextureColor_3D_Tech", record->properties.destRect);
        }
        return;
    }
    if (m_audioOnly) {
        if (m_showAudioPicture && drawConditionHolds(in) && m_renderer) {
            m_renderer->SetDrawMode(kDrawMode2D);
            drawPicture(m_audioPicture, "TextureColor_2D_Tech", record->properties.destRect);
        }
        return;
    }
    fullDraw(in, record);
}

void CVideoRender::fullDraw(const VideoDrawInputs& in, VideoDrawRecord* record)
{
    if (!m_current || m_current->texture == 0 || !m_renderer || !m_videoEnabled)
        return;
    if (!isTimed() && !(in.position >= 0 && in.position < in.timing.end))
        return;
    const auto started = std::chrono::steady_clock::now();
    if (m_current->pts != m_drawnPts)
        m_firstDrawnPosition = in.position;
    m_drawnPts = m_current->pts;
    record->textureWidth = m_current->width;
    record->textureHeight = m_current->height;
    if (!m_yuvContent)
        record->properties.ycStretch = 0;
    if (!in.visible) {
        noteDrawTime(started);
        return;
    }
    int32_t targetKind = 0;
    RenderObjectId target = 0;
    RenderViewport viewport{};
    m_renderer->GetRenderTarget(&targetKind, &target);
    const bool keepViewport = !in.offscreenComposing && m_renderer->GetViewport(&viewport);
    if (in.passes && (in.passes->redo || NamedEffectParams::animates(in.item)))
        runPasses(in, record);
    m_renderer->SetRenderTarget(targetKind, target);
    if (keepViewport)
        m_renderer->SetViewport(&viewport);

    RenderObjectId source = m_current->texture;
    if (in.passes && !in.passes->first) {
        source = in.passes->texture[1 - in.passes->index];
        record->properties.sourceRect = PointRect{};
        if (in.passes->levelsStretched)
            record->properties.ycStretch = 0;
    }
    m_renderer->SetDrawMode(in.offscreenComposing ? kDrawMode2D : kDrawMode3D);
    const DrawRequest request = techniqueRequest("auto", &record->properties);
    m_renderer->DrawTexture(source, &record->properties.sourceRect, &record->properties.destRect, &request);
    if (in.watermark) {
        m_renderer->SetDrawMode(kDrawMode2D);
        drawPicture(m_watermarkPicture, "TextureColor_2D_Tech", record->properties.destRect);
    }
    m_drawn = true;
    noteDrawTime(started);
}

// The pass texture of the current index at the given size, made the render
// target and cleared; 0 when it cannot be made (the pass is then skipped).
RenderObjectId CVideoRender::passTarget(VideoPassState* passes, int32_t width, int32_t height, uint32_t clear,
                                        int32_t* outW, int32_t* outH)
{
    const int i = passes->index;
    if (passes->texture[i] == 0 || passes->width[i] != width || passes->height[i] != height) {
        if (passes->texture[i] != 0)
            m_renderer->ReleaseTexture(passes->texture[i]);
        passes->texture[i] = 0;
        if (width < 1 || height < 1 || !m_renderer->CreateTexture(width, height, 1, 1, &passes->texture[i])) {
            passes->texture[i] = 0;
            return 0;
        }
        passes->width[i] = width;
        passes->height[i] = height;
    }
    m_renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, passes->texture[i]);
    m_renderer->Clear(clear);
    *outW = width;
    *outH = height;
    m_renderer->GetTextureSize(passes->texture[i], outW, outH);
    return passes->texture[i];
}

void CVideoRender::runPasses(const VideoDrawInputs& in, VideoDrawRecord* record)
{
    VideoPassState* passes = in.passes;
    passes->first = true;
    passes->redo = false;
    passes->index = 0;
    passes->levelsStretched = false;
    const PointRect& region = record->properties.sourceRect;
    const double across = distance(region.pt[0], region.pt[1]);
    const double down = distance(region.pt[0], region.pt[2]);
    const bool cropped = across != 0 && down != 0 && (across != m_current->width || down != m_current->height);
    const int32_t width = cropped ? int32_t(across) : m_current->width;
    const int32_t height = cropped ? int32_t(down) : m_current->height;
    const char* technique = ConversionTechnique(m_renderer->GetTextureFormat(m_current->texture));
    if (cropped || technique) {
        int32_t w = 0, h = 0;
        if (passTarget(passes, width, height, 0, &w, &h) != 0) {
            m_renderer->SetDrawMode(kDrawMode2D);
            const DrawRequest request = techniqueRequest(technique ? technique : "TextureColor_2D_Tech");
            const PointRect whole = OvPointRectMath::Rectangle(0, 0, w, h);
            m_renderer->DrawTexture(m_current->texture, &region, &whole, &request);
            advancePass(passes);
            record->properties.sourceRect = PointRect{};
        }
    }
    if (!effectsRun(in))
        return;
    if (record->properties.ycStretch)
        stretchLevels(passes, width, height);
    runEffects(in, width, height);
}

bool CVideoRender::effectsRun(const VideoDrawInputs& in) const
{
    if (m_previewMode == 1 || m_previewMode == 2 || !in.item)
        return false;
    for (const CRenderItem::EffectEntry& entry : in.item->CommittedEffects())
        if (entry.enabled && dynamic_cast<CEffectInstance*>(entry.effect))
            return true;
    return false;
}

// The effects see the picture as it is shown: a clip's video levels are
// stretched to full range before them, not after. A key colour picked from
// the screen is a full-range colour, and a matte comparing it with the
// unstretched levels of a clip keyed nothing.
void CVideoRender::stretchLevels(VideoPassState* passes, int32_t width, int32_t height)
{
    int32_t w = 0, h = 0;
    if (!passTarget(passes, width, height, 0, &w, &h))
        return;
    DrawProperties levels{};
    levels.videoProperty.alpha = 1.0f;
    levels.alphaChannel = 1;
    levels.ycStretch = 1;
    if (drawPass(passes, w, h, techniqueRequest("auto", &levels)))
        passes->levelsStretched = true;
}

RenderObjectId CVideoRender::passSource(const VideoPassState* passes) const
{
    return passes->first ? m_current->texture : passes->texture[1 - passes->index];
}

// The pass source drawn whole, unblended, onto the pass texture made the
// target; the next pass reads it. False (and the pass left as cleared)
// when the renderer cannot draw the request.
bool CVideoRender::drawPass(VideoPassState* passes, int32_t w, int32_t h, const DrawRequest& request)
{
    m_renderer->SetBlendMode(0);
    m_renderer->SetDrawMode(kDrawMode2D);
    const PointRect whole = OvPointRectMath::Rectangle(0, 0, w, h);
    const bool drawn = m_renderer->DrawTexture(passSource(passes), nullptr, &whole, &request);
    m_renderer->SetBlendMode(1);
    if (drawn)
        advancePass(passes);
    return drawn;
}

void CVideoRender::advancePass(VideoPassState* passes)
{
    passes->first = false;
    passes->index ^= 1;
}

void CVideoRender::runEffects(const VideoDrawInputs& in, int32_t width, int32_t height)
{
    VideoPassState* passes = in.passes;
    for (const CRenderItem::EffectEntry& entry : in.item->CommittedEffects()) {
        auto* effect = dynamic_cast<CEffectInstance*>(entry.effect);
        if (!entry.enabled || !effect)
            continue;
        const EFFECT_PARAM_SET& set = effect->Committed();
        if (set.outputWidth != 0 && set.outputHeight != 0) {
            width = set.outputWidth;
            height = set.outputHeight;
        }
        int32_t w = 0, h = 0;
        if (!passTarget(passes, width, height, set.clearColor, &w, &h))
            continue;
        if (OutEffectPass::draw(m_renderer.get(), effect, passSource(passes))) {
            advancePass(passes);
            continue;
        }
        const uint32_t clock = EffectDrawRequest::effectClock();
        DrawRequest request = EffectDrawRequest::build(effect, w, h, clock);
        NamedEffectParams::append(effect, clock, int(request.params.size()) + 40, &request);
        // An effect this renderer cannot draw is left out: the picture goes
        // on as it was rather than as the cleared pass.
        drawPass(passes, w, h, request);
    }
}

void CVideoRender::ReleasePasses(VideoPassState* passes)
{
    for (int i = 0; i < 2; ++i) {
        if (passes->texture[i] != 0 && m_renderer)
            m_renderer->ReleaseTexture(passes->texture[i]);
        passes->texture[i] = 0;
        passes->width[i] = passes->height[i] = 0;
    }
    passes->redo = true;
    passes->levelsStretched = false;
}

void CVideoRender::noteDrawTime(std::chrono::steady_clock::time_point started)
{
    m_lastDrawTime = int32_t(msSince(started));
    if (msSince(m_drawWindowStart) >= 1000) {
        m_drawWindowStart = std::chrono::steady_clock::now();
        m_maxDrawTime = m_lastDrawTime;
    } else {
        m_maxDrawTime = std::max(m_maxDrawTime, m_lastDrawTime);
    }
}
