// Composition passes: target surfaces, canvases drawn onto windows and real
// textures (directly or through an intermediate texture with the item's effect
// chain), items and programs drawn straight onto windows, and the outputs.
#include "engine/CProgramListRender.h"
#include "engine/OvPreviewFeeder.h"

#include "engine/CEffectInstance.h"
#include "engine/CProgramRender.h"
#include "engine/CRenderDebug.h"
#include "engine/CRenderItem.h"
#include "engine/CRenderTarget.h"
#include "engine/CRenderTargetCapture.h"
#include "engine/EffectDrawRequest.h"
#include "engine/OutEffectPass.h"
#include "engine/OvEngineSwitches.h"
#include "engine/OvFrameDrawChanges.h"
#include "engine/OvMediaRenderFactory.h"
#include "engine/OvPointRectMath.h"
#include "engine/OvRendererFactory.h"
#include "engine/PlayerCoreLog.h"
#include "interfaces/IOrvaneOutputFeed.h"
#include "interfaces/IRealThumbnailSource.h"

#include <QString>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>
#include <thread>

namespace {
constexpr int32_t kOutputQueueLimit = 2;
constexpr uint32_t kOpaqueBlack = 0xff000000u;

PointRect noSourceRect()
{
    return PointRect{};  // a fourth corner of (0, 0): the whole texture
}

int32_t targetSurfaceKind(int32_t bindKind)
{
    return bindKind == TARGET_WINDOW ? RENDER_TARGET_DISPLAY : RENDER_TARGET_TEXTURE;
}

// Whether the item's picture, drawn as it is set, replaces every pixel of a
// width x height target: stretched over all of it, at full opacity, its own
// alpha unread, with nothing that cuts, keys, masks, feathers or bends it.
bool drawsOverWholeTarget(const RENDER_ITEM_PROPERTY& r, int32_t width, int32_t height)
{
    const VIDEO_PROPERTY& v = r.videoProperty;
    const bool opaque = r.alphaChannel == 0 && v.alpha >= 1.0f && v.feather == 0 && v.cornerRounding == 0
        && v.clipLeft == 0 && v.clipRight == 0 && v.clipTop == 0 && v.clipBottom == 0 && !r.matteEnabled
        && !r.maskEnabled && !r.specialShapeEnabled && !r.deforMergeEnabled && !r.scalableEnabled && r.aspectMode == 0;
    if (!opaque || !OvPointRectMath::IsAxisAligned(r.destRect))
        return false;
    const PointRect box = OvPointRectMath::BoundingBox(r.destRect, 0);
    return box.pt[0].x <= 0 && box.pt[0].y <= 0 && box.pt[3].x >= width && box.pt[3].y >= height;
}
} // namespace

void CProgramListRender::windowSize(CRenderTarget* target, int32_t* width, int32_t* height) const
{
    const RENDER_TARGET_SETTINGS& s = target->Committed();
    *width = s.width;
    *height = s.height;
    if (*width == 0 && *height == 0) {
        const auto& client = OvRendererFactory::instance().windowClientSize;
        if (!client || !client(s.window, width, height))
            *width = *height = 0;
    }
}

void CProgramListRender::setTargetAsRenderTarget(CRenderTarget* target)
{
    m_renderer->SetRenderTarget(targetSurfaceKind(target->BindKind()), target->TargetTexture());
}

// ---- surfaces ------------------------------------------------------------------------------

void CProgramListRender::PrepareTargets()
{
    if (!m_renderer)
        return;
    for (IOrvaneRenderTarget* t : m_targets) {
        auto* target = static_cast<CRenderTarget*>(t);
        const RENDER_TARGET_SETTINGS& s = target->Committed();
        switch (target->BindKind()) {
        case TARGET_REAL_TEXTURE: {
            if (s.width <= 0 || s.height <= 0)
                break;
            int32_t w = 0, h = 0;
            if (target->TargetTexture() && m_renderer->GetTextureSize(target->TargetTexture(), &w, &h)
                && w == s.width && h == s.height)
                break;
            if (target->TargetTexture())
                m_renderer->ReleaseTexture(target->TargetTexture());
            RenderObjectId id = 0;
            target->SetTargetTexture(m_renderer->CreateTexture(s.width, s.height, 1, 1, &id) ? id : 0);
            break;
        }
        case TARGET_CANVAS: {
            if (target->TargetTexture() || s.width <= 0 || s.height <= 0)
                break;
            RenderObjectId id = 0;
            if (m_renderer->CreateTexture(s.width, s.height, 1, 0, &id))
                target->SetTargetTexture(id);
            break;
        }
        case TARGET_WINDOW: {
            if (!s.window || !s.visible) {
                if (target->TargetTexture())
                    m_renderer->ReleaseDisplayTarget(target->TargetTexture());
                if (target->WindowTexture())
                    m_renderer->ReleaseTexture(target->WindowTexture());
                target->SetTargetTexture(0);
                target->SetWindowTexture(0, 0, 0);
                break;
            }
            int32_t w = 0, h = 0;
            windowSize(target, &w, &h);
            if (target->WindowTexture() && (target->WindowTextureWidth() != w || target->WindowTextureHeight() != h)) {
                m_renderer->ReleaseTexture(target->WindowTexture());
                RenderObjectId id = 0;
                target->SetWindowTexture(m_renderer->CreateTexture(w, h, 1, 1, &id) ? id : 0, w, h);
            }
            if (target->TargetTexture()) {
                m_renderer->ResetDisplayTarget(target->TargetTexture(), w, h);
            } else {
                RenderObjectId id = 0;
                if (m_renderer->CreateDisplayTarget(s.window, &id, w, h))
                    target->SetTargetTexture(id);
            }
            break;
        }
        default:
            break;
        }
    }
    if (!m_textTexture)
        m_renderer->CreateTexture(kTextTextureWidth, kTextTextureHeight, 1, 1, &m_textTexture);
    if (!m_fontArial)
        m_renderer->CreateFont(L"Arial", 16, 0, &m_fontArial);
    if (!m_fontCourier)
        m_renderer->CreateFont(L"Courier New", 120, 0, &m_fontCourier);
    if (!m_fontConsolas)
        m_renderer->CreateFont(L"Consolas", 48, 1, &m_fontConsolas);
}

void CProgramListRender::Compose()
{
    indexFrames();
    for (IOrvaneRenderTarget* t : m_targets) {
        auto* target = static_cast<CRenderTarget*>(t);
        const int32_t kind = target->BindKind();
        if ((kind == TARGET_WINDOW || kind == TARGET_REAL_TEXTURE) && target->TargetTexture()) {
            if (kind == TARGET_WINDOW && textureCoveringWindow(target))
                continue;
            setTargetAsRenderTarget(target);
            m_renderer->Clear(target->Committed().backColor);
        }
    }
    DrawStatisticsOverlays();
    DrawCanvasToReal(TARGET_REAL_TEXTURE);
    DrawCanvasToReal(TARGET_WINDOW);
    DrawWindowPass();
    static const int32_t kFramePasses[][2] = {{3, 0}, {3, 1}, {4, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
    for (const auto& pass : kFramePasses)
        DrawFramesOntoWindows(pass[0], pass[1]);
    DrawTestOverlays();
    RenderRealThumbnails();
    m_labels.endComposition(m_renderer.get());
}

void CProgramListRender::composeAndKeep()
{
    OvKeptFrame::Composition kept;
    kept.frameChanges = OvFrameDrawChanges::count();
    const uint64_t clockReads = EffectDrawRequest::effectClockReads();
    m_composeMovesWithTime = false;
    Compose();
    kept.renderer = m_renderer.get();
    kept.surfaces = composedSurfaces();
    kept.presentKeepsPicture = m_renderer->KeepsPresentedPicture();
    kept.movesWithTime = m_composeMovesWithTime || EffectDrawRequest::effectClockReads() != clockReads;
    m_keptFrame.keep(std::move(kept));
}

OvKeptFrame::Surfaces CProgramListRender::composedSurfaces() const
{
    OvKeptFrame::Surfaces surfaces;
    surfaces.reserve(m_targets.size());
    for (IOrvaneRenderTarget* t : m_targets) {
        auto* target = static_cast<CRenderTarget*>(t);
        OvKeptFrame::Surface s;
        s.target = target;
        s.kind = target->BindKind();
        s.texture = target->TargetTexture();
        s.windowTexture = target->WindowTexture();
        s.display = s.kind == TARGET_WINDOW;
        if (s.display) {
            windowSize(target, &s.width, &s.height);
        } else {
            s.width = target->Committed().width;
            s.height = target->Committed().height;
        }
        surfaces.push_back(s);
    }
    return surfaces;
}

bool CProgramListRender::keptFrameShowsTheSame() const
{
    return m_renderer && m_keptFrame.replayable(m_renderer.get(), composedSurfaces(), OvFrameDrawChanges::count());
}

// Files that show live thumbnails draw and read them back here, on the
// render thread; their hosts copy the pictures from the files' queues.
void CProgramListRender::RenderRealThumbnails()
{
    for (IFileRender* media : m_media)
        if (auto* source = dynamic_cast<IRealThumbnailSource*>(media)) {
            source->RenderRealThumbnail();
            m_composeMovesWithTime = true;
        }
}

// ---- canvas pass ---------------------------------------------------------------------------

void CProgramListRender::DrawCanvasToReal(int32_t destinationKind)
{
    for (IOrvaneRenderItem* i : std::vector<IOrvaneRenderItem*>(m_itemLists[LIST_CANVAS_TO_REAL])) {
        auto* item = static_cast<CRenderItem*>(i);
        const RENDER_ITEM_PROPERTY& r = item->Committed();
        auto* source = dynamic_cast<CRenderTarget*>(r.source);
        auto* destination = dynamic_cast<CRenderTarget*>(r.destination);
        if (!r.visible || !source || source->BindKind() != TARGET_CANVAS || !destination
            || destination->BindKind() != destinationKind || !destination->TargetTexture())
            continue;
        drawCanvasItem(item, destination, destinationKind);
    }
}

void CProgramListRender::drawCanvasItem(CRenderItem* item, CRenderTarget* destination, int32_t destinationKind)
{
    using namespace OvPointRectMath;
    const RENDER_ITEM_PROPERTY& r = item->Committed();
    auto* canvas = static_cast<CRenderTarget*>(dynamic_cast<CRenderTarget*>(r.source));
    const bool sourceUpright = IsAxisAligned(r.sourceRect);
    const PointRect region = sourceUpright ? r.sourceRect : BoundingBox(r.sourceRect, 1);
    const VIDEO_PROPERTY& v = r.videoProperty;
    const bool deformed = r.deforMergeEnabled && !item->DeformBuffer().empty();
    const bool direct = sourceUpright && !r.specialShapeEnabled && !r.darkCompensate
        && item->CommittedEffects().empty() && !deformed && !(r.maskEnabled && item->MaskTexture())
        && !(r.scalableEnabled && item->WarpId()) && v.alpha >= 1.0f && v.brightness == 0 && v.contrast == 0
        && v.saturation == 0 && IsAxisAligned(r.destRect) && r.destRect.pt[0].x >= -0.01 && r.destRect.pt[0].y >= -0.01;
    const int32_t surfaceKind = destinationKind == TARGET_REAL_TEXTURE ? RENDER_TARGET_TEXTURE : RENDER_TARGET_DISPLAY;
    RenderViewport viewport{};
    int32_t width = 0, height = 0;
    if (direct) {
        m_renderer->SetRenderTarget(surfaceKind, destination->TargetTexture());
        viewport = RoundedViewport(r.destRect);
    } else {
        width = static_cast<int32_t>(std::lround(TopEdgeLength(r.destRect)));
        height = static_cast<int32_t>(std::lround(LeftEdgeLength(r.destRect)));
        int32_t w = 0, h = 0;
        item->GetWorkTextureSize(0, &w, &h);
        if (!item->WorkTexture(0) || w != width || h != height) {
            if (item->WorkTexture(0))
                m_renderer->ReleaseTexture(item->WorkTexture(0));
            RenderObjectId id = 0;
            item->SetWorkTexture(0, m_renderer->CreateTexture(width, height, 1, 1, &id) ? id : 0, width, height);
        }
        m_renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, item->WorkTexture(0));
        m_renderer->Clear(destination->Committed().backColor & 0x00ffffffu);
        viewport = RenderViewport{0, 0, width, height};
    }
    const RenderCamera camera = CameraForPointRect(region);
    m_renderer->SetCamera(&camera);
    m_renderer->SetViewport(&viewport);
    m_renderer->SetDrawMode(DRAW_MODE_3D);
    if (r.frameOverlays) {
        DrawFramesOntoCanvas(3, 0, canvas);
        DrawFramesOntoCanvas(3, 1, canvas);
        DrawFramesOntoCanvas(4, 0, canvas);
    }
    const bool ontoWindow = destinationKind == TARGET_WINDOW;
    DrawItemsOntoCanvas(canvas, region, ontoWindow);
    DrawProgramsOntoTarget(canvas, &region, ontoWindow);
    DrawFramesOntoCanvas(1, 0, canvas);
    DrawFramesOntoCanvas(1, 1, canvas);
    if (direct)
        return;

    const RenderObjectId picture = RunEffectChain(item, width, height);
    m_renderer->SetRenderTarget(surfaceKind, destination->TargetTexture());
    if (IsAxisAligned(r.destRect)) {
        const RenderViewport destViewport = RoundedViewport(r.destRect);
        m_renderer->SetViewport(&destViewport);
    }
    m_renderer->SetDrawMode(DRAW_MODE_2D);
    DrawProperties properties{};
    item->BuildDrawProperties(&properties);
    properties.alphaChannel = v.alpha >= 1.0f ? r.alphaChannel : 0;
    PointRect source = noSourceRect();
    if (!sourceUpright) {
        // The region's corners inside its bounding box, scaled to the texture.
        const double boxWidth = TopEdgeLength(region), boxHeight = LeftEdgeLength(region);
        for (int k = 0; k < 4; ++k) {
            source.pt[k].x = (r.sourceRect.pt[k].x - region.pt[0].x) / boxWidth * width;
            source.pt[k].y = (r.sourceRect.pt[k].y - region.pt[0].y) / boxHeight * height;
        }
        properties.fourCorner = 1;
        properties.referenceWidth = width;
        properties.referenceHeight = height;
    }
    const PointRect& dest = deformed ? r.deforMapDstRect : r.destRect;
    DrawRequest request;
    request.properties = &properties;
    m_renderer->DrawTexture(picture, &source, &dest, &request);
    if (r.watermark && m_watermarkPicture) {
        DrawRequest plain;
        plain.technique = "TextureColor_2D_Tech";
        const PointRect whole = noSourceRect();
        m_renderer->DrawTexture(m_watermarkPicture, &whole, &dest, &plain);
    }
}

void CProgramListRender::DrawItemsOntoCanvas(CRenderTarget* canvas, const PointRect& visible, bool allowReal)
{
    IOrvaneRenderObject* canvasObject = canvas;
    for (IOrvaneRenderItem* i : std::vector<IOrvaneRenderItem*>(m_itemLists[LIST_FILE_TO_WINDOW])) {
        auto* item = static_cast<CRenderItem*>(i);
        const RENDER_ITEM_PROPERTY& r = item->Committed();
        if (r.destination != canvasObject || !OvPointRectMath::Overlap(r.destRect, visible))
            continue;
        if (auto* file = dynamic_cast<IFileRender*>(r.source)) {
            file->Draw(item, -1, nullptr, canvas);
            continue;
        }
        auto* real = dynamic_cast<CRenderTarget*>(r.source);
        if (!allowReal || !real || real->BindKind() != TARGET_REAL_TEXTURE || !real->TargetTexture())
            continue;
        DrawProperties properties{};
        item->BuildDrawProperties(&properties);
        DrawRequest request;
        request.properties = &properties;
        m_renderer->SetDrawMode(DRAW_MODE_3D);
        m_renderer->DrawTexture(real->TargetTexture(), &r.sourceRect, &r.destRect, &request);
    }
    for (IOrvaneRenderItem* i : std::vector<IOrvaneRenderItem*>(m_itemLists[LIST_DEBUG])) {
        auto* item = static_cast<CRenderItem*>(i);
        const RENDER_ITEM_PROPERTY& r = item->Committed();
        auto* debug = dynamic_cast<CRenderDebug*>(r.source);
        if (!debug || !debug->Texture() || r.destination != canvasObject
            || !OvPointRectMath::Overlap(r.destRect, visible))
            continue;
        DrawProperties properties{};
        item->BuildDrawProperties(&properties);
        DrawRequest request;
        request.properties = &properties;
        const PointRect whole = noSourceRect();
        m_renderer->DrawTexture(debug->Texture(), &whole, &r.destRect, &request);
    }
}

void CProgramListRender::DrawProgramsOntoTarget(CRenderTarget* target, const PointRect* region, bool flag)
{
    IOrvaneRenderObject* targetObject = target;
    std::set<IOrvaneRenderObject*> placed;
    for (IOrvaneRenderItem* i : std::vector<IOrvaneRenderItem*>(m_itemLists[LIST_PROGRAM_TO_CANVAS])) {
        auto* item = static_cast<CRenderItem*>(i);
        const RENDER_ITEM_PROPERTY& r = item->Committed();
        auto* program = dynamic_cast<CProgramRender*>(r.source);
        if (!program)
            continue;
        placed.insert(r.source);
        if (r.visible && r.destination == targetObject)
            program->DrawItems(target, region, flag, &r);
    }
    for (IOrvaneProgram* p : std::vector<IOrvaneProgram*>(m_programs)) {
        auto* program = static_cast<CProgramRender*>(p);
        if (placed.count(static_cast<IOrvaneRenderObject*>(program)) == 0)
            program->DrawItems(target, region, flag, nullptr);
    }
}

// ---- window pass ---------------------------------------------------------------------------

CRenderItem* CProgramListRender::textureCoveringWindow(CRenderTarget* window) const
{
    int32_t w = 0, h = 0;
    windowSize(window, &w, &h);
    if (w <= 0 || h <= 0)
        return nullptr;
    for (IOrvaneRenderItem* i : m_itemLists[LIST_FILE_TO_WINDOW]) {
        auto* item = static_cast<CRenderItem*>(i);
        const RENDER_ITEM_PROPERTY& r = item->Committed();
        auto* real = dynamic_cast<CRenderTarget*>(r.source);
        if (r.visible && r.destination == window && real && real->BindKind() == TARGET_REAL_TEXTURE
            && real->TargetTexture() && drawsOverWholeTarget(r, w, h))
            return item;
    }
    return nullptr;
}

// Items drawn in 3D onto a window see the window's whole picture, whatever
// camera the canvas passes left behind.
void CProgramListRender::aimAtWindow(CRenderTarget* window)
{
    int32_t w = 0, h = 0;
    windowSize(window, &w, &h);
    if (w <= 0 || h <= 0)
        return;
    const RenderCamera camera = OvPointRectMath::CameraForPointRect(OvPointRectMath::Rectangle(0, 0, w, h));
    m_renderer->SetCamera(&camera);
    const RenderViewport viewport{0, 0, w, h};
    m_renderer->SetViewport(&viewport);
    m_renderer->SetDrawMode(DRAW_MODE_3D);
}

void CProgramListRender::DrawWindowPass()
{
    OvEngineSwitches::SetDrawingOntoWindow(true);
    for (IOrvaneRenderItem* i : std::vector<IOrvaneRenderItem*>(m_itemLists[LIST_FILE_TO_WINDOW])) {
        auto* item = static_cast<CRenderItem*>(i);
        const RENDER_ITEM_PROPERTY& r = item->Committed();
        auto* window = dynamic_cast<CRenderTarget*>(r.destination);
        if (!r.visible || !window || window->BindKind() != TARGET_WINDOW || !window->TargetTexture())
            continue;
        m_renderer->SetRenderTarget(RENDER_TARGET_DISPLAY, window->TargetTexture());
        if (auto* file = dynamic_cast<IFileRender*>(r.source)) {
            aimAtWindow(window);
            file->Draw(item, -1, nullptr, window);
            continue;
        }
        auto* real = dynamic_cast<CRenderTarget*>(r.source);
        if (!real || real->BindKind() != TARGET_REAL_TEXTURE || !real->TargetTexture())
            continue;
        DrawProperties properties{};
        item->BuildDrawProperties(&properties);
        if (OvPointRectMath::IsAxisAligned(r.destRect)) {
            const RenderViewport viewport = OvPointRectMath::RoundedViewport(r.destRect);
            m_renderer->SetViewport(&viewport);
        }
        m_renderer->SetDrawMode(DRAW_MODE_2D);
        DrawRequest request;
        request.properties = &properties;
        // A window left uncleared for a texture that then fails to draw
        // shows its background, not whatever it held last.
        if (!m_renderer->DrawTexture(real->TargetTexture(), &r.sourceRect, &r.destRect, &request)
            && textureCoveringWindow(window) == item)
            m_renderer->Clear(window->Committed().backColor);
    }
    for (IOrvaneRenderItem* i : std::vector<IOrvaneRenderItem*>(m_itemLists[LIST_DEBUG])) {
        auto* item = static_cast<CRenderItem*>(i);
        const RENDER_ITEM_PROPERTY& r = item->Committed();
        auto* window = dynamic_cast<CRenderTarget*>(r.destination);
        auto* debug = dynamic_cast<CRenderDebug*>(r.source);
        if (!r.visible || !debug || !debug->Texture() || !window || window->BindKind() != TARGET_WINDOW
            || !window->TargetTexture())
            continue;
        m_renderer->SetRenderTarget(RENDER_TARGET_DISPLAY, window->TargetTexture());
        m_renderer->SetDrawMode(DRAW_MODE_2D);
        DrawRequest request;
        request.technique = "TextureColor_2D_Tech";
        const PointRect whole = noSourceRect();
        m_renderer->DrawTexture(debug->Texture(), &whole, &r.destRect, &request);
    }
    for (IOrvaneRenderTarget* t : std::vector<IOrvaneRenderTarget*>(m_targets)) {
        auto* target = static_cast<CRenderTarget*>(t);
        if (target->BindKind() != TARGET_WINDOW || !target->TargetTexture())
            continue;
        m_renderer->SetRenderTarget(RENDER_TARGET_DISPLAY, target->TargetTexture());
        aimAtWindow(target);
        DrawProgramsOntoTarget(target, nullptr, true);
    }
    OvEngineSwitches::SetDrawingOntoWindow(false);
}

// ---- effect chain ----------------------------------------------------------------------------


RenderObjectId CProgramListRender::RunEffectChain(CRenderItem* item, int32_t width, int32_t height)
{
    int current = 0;  // the work texture holding the current picture
    int32_t w = width, h = height;
    for (const CRenderItem::EffectEntry& entry : item->CommittedEffects()) {
        auto* effect = dynamic_cast<CEffectInstance*>(entry.effect);
        if (!entry.enabled || !effect)
            continue;
        const EFFECT_PARAM_SET& set = effect->Committed();
        const int next = 1 - current;
        if (set.outputWidth != 0 && set.outputHeight != 0) {
            w = set.outputWidth;
            h = set.outputHeight;
        }
        int32_t tw = 0, th = 0;
        item->GetWorkTextureSize(next, &tw, &th);
        if (!item->WorkTexture(next) || tw != w || th != h) {
            if (item->WorkTexture(next))
                m_renderer->ReleaseTexture(item->WorkTexture(next));
            RenderObjectId id = 0;
            item->SetWorkTexture(next, m_renderer->CreateTexture(w, h, 1, 1, &id) ? id : 0, w, h);
        }
        m_renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, item->WorkTexture(next));
        m_renderer->Clear(0);
        if (OutEffectPass::draw(m_renderer.get(), effect, item->WorkTexture(current))) {
            current = next;
            continue;
        }

        const DrawRequest request = EffectDrawRequest::build(effect, w, h, EffectDrawRequest::effectClock());

        m_renderer->SetBlendMode(0);
        m_renderer->SetDrawMode(DRAW_MODE_2D);
        const PointRect whole = noSourceRect();
        const PointRect dest = OvPointRectMath::Rectangle(0, 0, w, h);
        m_renderer->DrawTexture(item->WorkTexture(current), &whole, &dest, &request);
        m_renderer->SetBlendMode(1);
        current = next;
    }
    return item->WorkTexture(current);
}

// ---- outputs --------------------------------------------------------------------------------

void CProgramListRender::FeedOutputs()
{
    const bool stepped = m_encoding.load() && m_encodeMode.load() == ENCODE_TYPE_OFFLINE;
    for (size_t index = 0; index < m_outputs.size(); ++index) {
        IOrvaneOutput* output = m_outputs[index];
        auto* feed = dynamic_cast<IOrvaneOutputFeed*>(output);
        if (!feed || !feed->IsStarted() || (stepped && index > 0))
            continue;
        std::shared_ptr<IOrvaneMedia> reference;
        int64_t duration = 0;
        double rate = 25.0;
        feed->GetEncodeParams(&reference, &duration, &rate);
        if (!stepped) {
            const int64_t interval = static_cast<int64_t>(std::floor(1000.0 / std::max(1.0, rate)));
            auto last = m_outputFeedTimes.find(output);
            if (last != m_outputFeedTimes.end()) {
                int64_t elapsed = m_frameClock - last->second;
                if (m_frameClock < last->second)
                    elapsed += 0x7fffffff;
                if (elapsed < interval)
                    continue;
            }
            m_outputFeedTimes[output] = m_frameClock;
            if (feed->QueuedPictures() > kOutputQueueLimit)
                continue;
        }
        const std::vector<OUTPUT_REGION> regions = feed->Regions();
        if (regions.empty() || !regions.front().input)
            continue;
        int32_t w = 0, h = 0;
        feed->GetPictureSize(&w, &h);
        if (w <= 0 || h <= 0)
            continue;
        const RenderObjectId picture = outputTexture(output, w, h);
        if (!picture)
            continue;
        auto* first = dynamic_cast<CRenderTarget*>(regions.front().input.get());
        if (first && first->BindKind() == TARGET_WINDOW) {
            m_renderer->CaptureDisplayTarget(first->TargetTexture(), picture);
        } else {
            m_renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, picture);
            m_renderer->Clear(kOpaqueBlack);
            const RenderViewport whole{0, 0, w, h};
            m_renderer->SetViewport(&whole);
            m_renderer->SetDrawMode(DRAW_MODE_3D);
            for (const OUTPUT_REGION& region : regions) {
                auto* canvas = dynamic_cast<CRenderTarget*>(region.input.get());
                if (!canvas || canvas->BindKind() != TARGET_CANVAS)
                    continue;
                const RenderCamera camera = OvPointRectMath::CameraForPointRect(region.source);
                m_renderer->SetCamera(&camera);
                DrawItemsOntoCanvas(canvas, region.source, true);
                DrawProgramsOntoTarget(canvas, &region.source, true);
            }
        }
        RenderObjectId staging = feed->TakeRecycledTexture();
        if (!staging && !m_renderer->CreateTexture(w, h, 1, 0, &staging))
            continue;
        // The output reads only the downloaded memory: one copy into it.
        m_renderer->DownloadTextureInto(picture, staging);
        feed->PushPicture(staging, outputPictureTime(reference.get()));
        if (stepped) {
            // Offline encoding waits for the encoder rather than dropping pictures.
            for (int waited = 0; feed->QueuedPictures() > kOutputQueueLimit && !m_stop.load() && waited < 1000; ++waited)
                m_timing->Sleep(10);
        }
    }
    feedTargetCaptures(stepped);
}

void CProgramListRender::FeedMobileCapture()
{
    if (!m_preview)
        return;
    std::vector<CRenderTarget*> windows;
    for (IOrvaneRenderTarget* t : m_targets)
        if (auto* target = dynamic_cast<CRenderTarget*>(t); target && target->BindKind() == TARGET_WINDOW)
            windows.push_back(target);
    m_preview->Feed(windows, m_timing->WallClock());
}

bool CProgramListRender::ReadBackPicture(RenderObjectId texture, int32_t mode, int64_t timeMs)
{
    int32_t w = 0, h = 0;
    if (!texture || !m_renderer || !m_renderer->GetTextureSize(texture, &w, &h) || w <= 0 || h <= 0)
        return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    int32_t size = static_cast<int32_t>(pixels.size());
    if (!m_renderer->ReadTexture(texture, nullptr, pixels.data(), COLOR_DATA_RGB, &size))
        return false;
    if (mode == 1)
        return m_preview && m_preview->PushPicture(pixels.data(), w, h, timeMs);
    if (mode != 0)
        return false;
    if (!m_ledRows) {
        const auto& create = OvMediaRenderFactory::instance().createLedRowSender;
        if (!create) {
            qCWarning(lcPlayerCore, "LED rows are not available in this build");
            return false;
        }
        m_ledRows = create();
        if (!m_ledRows)
            return false;
    }
    m_ledRows(pixels.data(), w, h);
    return true;
}

void CProgramListRender::feedTargetCaptures(bool stepped)
{
    for (const CaptureEntry& entry : m_captures) {
        CRenderTargetCapture* capture = entry.capture;
        const CAPTURE_SETTINGS settings = capture->CommittedCopy();
        if (!settings.enabled || settings.inputCount <= 0 || !settings.inputs[0])
            continue;
        if (!stepped) {
            if (!capture->IsCaptureDue(m_frameClock))
                continue;
            capture->SetLastCaptureTime(m_frameClock);
            if (capture->QueuedFrameCount() > static_cast<size_t>(kOutputQueueLimit))
                continue;
        }
        const int32_t w = settings.textureWidth, h = settings.textureHeight;
        if (w <= 0 || h <= 0)
            continue;
        // The picture is composed straight into the texture that is queued
        // for the sender (one the sender gave back, when it has the size),
        // so that the only copy after the composition is its download.
        RenderObjectId texture = capture->TakeRecycledTexture();
        int32_t tw = 0, th = 0;
        if (texture && (!m_renderer->GetTextureSize(texture, &tw, &th) || tw != w || th != h)) {
            m_renderer->ReleaseTexture(texture);
            texture = 0;
        }
        if (!texture && !m_renderer->CreateTexture(w, h, 1, 1, &texture))
            continue;
        auto* first = dynamic_cast<CRenderTarget*>(settings.inputs[0]);
        if (first && first->BindKind() == TARGET_WINDOW) {
            m_renderer->CaptureDisplayTarget(first->TargetTexture(), texture);
        } else {
            m_renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, texture);
            m_renderer->Clear(kOpaqueBlack);
            m_renderer->SetDrawMode(DRAW_MODE_3D);
            for (int32_t i = 0; i < settings.inputCount && i < CAPTURE_SETTINGS::kMaxInputs; ++i) {
                auto* canvas = dynamic_cast<CRenderTarget*>(settings.inputs[i]);
                if (!canvas || canvas->BindKind() != TARGET_CANVAS)
                    continue;
                const RenderViewport viewport = OvPointRectMath::RoundedViewport(settings.destRects[i]);
                m_renderer->SetViewport(&viewport);
                const RenderCamera camera = OvPointRectMath::CameraForPointRect(settings.sourceRects[i]);
                m_renderer->SetCamera(&camera);
                DrawItemsOntoCanvas(canvas, settings.sourceRects[i], true);
                DrawProgramsOntoTarget(canvas, &settings.sourceRects[i], true);
            }
        }
        m_renderer->DownloadTexture(texture);
        capture->PushFrame(texture, m_frameClock);
        if (stepped)
            for (int waited = 0; capture->QueuedFrameCount() > static_cast<size_t>(kOutputQueueLimit)
                 && !m_stop.load() && waited < 1000;
                 ++waited)
                m_timing->Sleep(10);
    }
}

// ---- renderer objects -----------------------------------------------------------------------

void CProgramListRender::ReleaseAllRendererObjects()
{
    ReleaseRendererObjects();
    releaseOverlayResources();
}

void CProgramListRender::releaseOverlayResources()
{
    if (!m_renderer)
        return;
    if (m_textTexture)
        m_renderer->ReleaseTexture(m_textTexture);
    for (RenderObjectId* font : {&m_fontArial, &m_fontCourier, &m_fontConsolas})
        if (*font)
            m_renderer->ReleaseFont(*font);
    for (const auto& font : m_fontMap)
        m_renderer->ReleaseFont(font.second);
    m_fontMap.clear();
    m_labels.release(m_renderer.get());
    m_textTexture = m_fontArial = m_fontCourier = m_fontConsolas = 0;
}

RenderObjectId CProgramListRender::outputTexture(IOrvaneOutput* output, int32_t width, int32_t height)
{
    OutputTexture& texture = m_outputTextures[output];
    if (texture.id && texture.width == width && texture.height == height)
        return texture.id;
    releaseOutputTexture(output);
    OutputTexture fresh{0, width, height};
    if (!m_renderer->CreateTexture(width, height, 1, 1, &fresh.id))
        return 0;
    m_outputTextures[output] = fresh;
    return fresh.id;
}

void CProgramListRender::releaseOutputTexture(IOrvaneOutput* output)
{
    const auto found = m_outputTextures.find(output);
    if (found == m_outputTextures.end())
        return;
    if (found->second.id && m_renderer)
        m_renderer->ReleaseTexture(found->second.id);
    m_outputTextures.erase(found);
}

void CProgramListRender::releaseOutputTextures()
{
    while (!m_outputTextures.empty())
        releaseOutputTexture(m_outputTextures.begin()->first);
}

// A picture carries the play clock of the output's reference file when that
// file shows pictures, else the engine clock.
int64_t CProgramListRender::outputPictureTime(IOrvaneMedia* reference) const
{
    auto* file = dynamic_cast<IFileRender*>(reference);
    int64_t position = 0;
    if (file && !file->IsAudioOnly() && SUCCEEDED(reference->GetCurrentPosition(&position)) && position >= 0)
        return position;
    return m_frameClock;
}
