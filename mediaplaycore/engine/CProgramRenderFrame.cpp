// What the render thread does with the program each frame: it runs the
// queued calls, follows seeks and completion, updates the duration, offers
// file properties and geometry to the host and draws the items.
#include "engine/CProgramRender.h"

#include "engine/CRenderDebug.h"
#include "engine/CRenderItem.h"
#include "engine/CRenderTarget.h"
#include "engine/OvEngineClock.h"
#include "engine/PlayerCoreLog.h"
#include "interfaces/IVideoPlayerCallback.h"

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <limits>

namespace {
constexpr int64_t kEndless = std::numeric_limits<int64_t>::max();

bool rectsOverlap(const PointRect& a, const PointRect& b)
{
    auto bounds = [](const PointRect& r, double* x0, double* y0, double* x1, double* y1) {
        *x0 = *x1 = r.pt[0].x;
        *y0 = *y1 = r.pt[0].y;
        for (const DPOINT& p : r.pt) {
            *x0 = std::min(*x0, p.x);
            *x1 = std::max(*x1, p.x);
            *y0 = std::min(*y0, p.y);
            *y1 = std::max(*y1, p.y);
        }
    };
    double ax0, ay0, ax1, ay1, bx0, by0, bx1, by1;
    bounds(a, &ax0, &ay0, &ax1, &ay1);
    bounds(b, &bx0, &by0, &bx1, &by1);
    return ax0 < bx1 && bx0 < ax1 && ay0 < by1 && by0 < ay1;
}

} // namespace

// ---- render-thread operations -----------------------------------------------------------

void CProgramRender::RunQueuedCalls(bool* changed, const std::function<bool()>& mayCommit)
{
    bool any = hasPending();
    processCalls();
    for (CRenderItem* item : std::vector<CRenderItem*>(m_items)) {
        if (item->IsChanged() && mayCommit() && item->Update())
            any = true;
        if (IFileRender* file = fileRenderOf(item)) {
            bool hadCalls = false;
            file->ProcessCalls(&hadCalls);
            any = any || hadCalls;
        }
    }
    if (changed)
        *changed = any;
}

void CProgramRender::checkSeekFinished()
{
    if (!m_seeking)
        return;
    const int64_t c = m_clock->GetTime(false);
    for (CRenderItem* item : m_items) {
        IFileRender* file = fileRenderOf(item);
        if (!file)
            continue;
        PLAY_PROPERTY play{};
        item->GetPlayProperty(&play);
        const bool outside = c < play.offsettime && c > play.offsettime + play.playtime;
        if (outside)
            continue;
        if (file->IsSeekable() && !file->IsSeekDone())
            return;
    }
    m_seeking = false;
    PlayerCoreLog::debugLog("***********Program Seek Finished, Program = %p", static_cast<void*>(this));
    setState(PS_SEEK_COMPLETE, true);
    if (m_reportedState.load() == PS_STOPED) {
        setState(PS_STOPED, true);
        m_reportedState.store(PS_PAUSED);
    }
}

void CProgramRender::checkCompletion()
{
    bool complete;
    if (m_syncMode) {
        complete = m_clock->GetTime(false) >= m_duration.load();
    } else {
        complete = !m_items.empty();
        for (CRenderItem* item : m_items) {
            IOrvaneMedia* media = dynamic_cast<IOrvaneMedia*>(item->Committed().source);
            if (!media)
                continue;
            PLAY_PROPERTY play{};
            item->GetPlayProperty(&play);
            int32_t status = 0;
            media->GetPlayStatus(&status);
            if (play.playMode == 0 || status != PS_PLAY_COMPLETE) {
                complete = false;
                break;
            }
        }
    }
    if (!complete || !m_completionArmed)
        return;
    m_completionArmed = false;
    setState(PS_PLAY_COMPLETE, true);
    PlayerCoreLog::debugLog("***********Program Play Complete, Program = %p", static_cast<void*>(this));
    if (m_syncMode)
        pauseNow(0);
}

void CProgramRender::updateDuration()
{
    if (m_durationFixed.load())
        return;
    int64_t longest = 0;
    int64_t previous = 0;
    for (CRenderItem* item : m_items) {
        PLAY_PROPERTY play{};
        item->GetPlayProperty(&play);
        if (play.playMode == 0) {
            longest = kEndless;
            break;
        }
        IOrvaneMedia* media = dynamic_cast<IOrvaneMedia*>(item->Committed().source);
        int64_t length = previous;
        if (play.playtime >= 0) {
            length = play.playtime;
        } else if (media) {
            length = 0;
            media->GetDuration(&length);
        }
        previous = length;
        longest = std::max(longest, length);
    }
    m_duration.store(longest);
}

void CProgramRender::UpdateFrame(bool* changed, int64_t frameClock, int32_t frameDuration)
{
    bool any = false;
    checkSeekFinished();
    checkCompletion();
    m_progress.store(std::min(m_clock->GetTime(false), m_duration.load()));
    updateDuration();
    for (CRenderItem* item : std::vector<CRenderItem*>(m_items)) {
        IOrvaneRenderObject* source = item->Committed().source;
        if (IFileRender* file = dynamic_cast<IFileRender*>(source)) {
            bool redraw = false;
            offerFileProperties(item, &any);
            file->Update(item, m_syncMode ? m_clock->GetTime(false) : -1, m_seeking ? 1 : 0, m_enabled ? 1 : 0,
                         &item->Committed(), &redraw, frameClock, frameDuration);
            any = any || redraw;
        } else if (auto* target = dynamic_cast<CRenderTarget*>(source)) {
            if (target->BindKind() == TARGET_REAL_TEXTURE)
                offerGeometry(item, &any);
        }
    }
    // The asked calls ran before the items' updates: an answer "not loaded"
    // given there is given again now, so that the asker does not wait for
    // the next frame to hear of a file that has just loaded.
    if (m_loadedAskedAgain) {
        m_loadedAskedAgain = false;
        isLoadedNow(nullptr);
    }
    if (changed)
        *changed = any;
}

void CProgramRender::offerFileProperties(CRenderItem* item, bool* changed)
{
    if (!m_callback || !item->InProgram())
        return;
    DrawProperties request{};
    request.videoProperty = item->Committed().videoProperty;
    request.sourceRect = item->Committed().sourceRect;
    request.destRect = item->Committed().destRect;
    request.volume = item->Committed().volume;
    item->SetCallbackActive(true);
    m_callback->OnRenderObjectNotify(item, 0, GetEngineClock(), &request);
    const bool adjusted =
        std::memcmp(&item->Committed().videoProperty, &request.videoProperty, sizeof(VIDEO_PROPERTY)) != 0;
    // A new sound level alone changes no picture: the file takes it as it draws.
    const bool louder = request.volume != item->Committed().volume;
    if (adjusted)
        item->SetVideoProperty(&request.videoProperty);
    if (louder)
        item->SetVolume(request.volume);
    if (adjusted || louder)
        item->Update();
    if (adjusted)
        *changed = true;
    item->SetCallbackActive(false);
}

void CProgramRender::offerGeometry(CRenderItem* item, bool* changed)
{
    DrawProperties request{};
    request.videoProperty = item->Committed().videoProperty;
    request.sourceRect = item->Committed().sourceRect;
    request.destRect = item->Committed().destRect;
    request.volume = item->Committed().volume;
    const DrawProperties before = request;
    item->SetCallbackActive(true);
    if (item->InProgram() && m_callback)
        m_callback->OnRenderObjectNotify(item, 0, GetEngineClock(), &request);
    const bool rectsChanged = std::memcmp(&before.sourceRect, &request.sourceRect, sizeof(PointRect)) != 0
        || std::memcmp(&before.destRect, &request.destRect, sizeof(PointRect)) != 0;
    const bool propertyChanged = std::memcmp(&before.videoProperty, &request.videoProperty, sizeof(VIDEO_PROPERTY)) != 0;
    if (rectsChanged || propertyChanged) {
        const RENDER_ITEM_PROPERTY& r = item->Committed();
        item->SetSource(r.source, &request.sourceRect, r.destination, &request.destRect);
        item->SetVideoProperty(&request.videoProperty);
        *changed = true;
    }
    if (request.volume != before.volume)
        item->SetVolume(request.volume);
    item->Update();
    item->SetCallbackActive(false);
}

void CProgramRender::DrawItems(CRenderTarget* target, const PointRect* area, bool drawTextures,
                               const RENDER_ITEM_PROPERTY* parentProperties)
{
    for (CRenderItem* item : m_items) {
        const RENDER_ITEM_PROPERTY& r = item->Committed();
        if (!r.visible || !r.source)
            continue;
        if (target && r.destination != static_cast<IOrvaneRenderObject*>(target))
            continue;
        if (area && !rectsOverlap(r.destRect, *area))
            continue;
        if (IFileRender* file = dynamic_cast<IFileRender*>(r.source)) {
            file->Draw(item, m_syncMode ? m_clock->GetTime(false) : -1, parentProperties, target);
            continue;
        }
        RenderObjectId texture = 0;
        auto* sourceTarget = dynamic_cast<CRenderTarget*>(r.source);
        if (drawTextures && sourceTarget && sourceTarget->BindKind() == TARGET_REAL_TEXTURE)
            texture = sourceTarget->TargetTexture();
        else if (auto* debug = dynamic_cast<CRenderDebug*>(r.source))
            texture = debug->Texture();
        else
            continue;
        if (!m_renderer)
            continue;
        DrawProperties properties{};
        properties.videoProperty = r.videoProperty;
        if (parentProperties)
            properties.videoProperty.alpha *= parentProperties->videoProperty.alpha;
        properties.sourceRect = r.sourceRect;
        properties.destRect = r.destRect;
        properties.alphaChannel = r.alphaChannel;
        properties.ycStretch = r.ycStretch;
        properties.ratioEnabled = r.ratioEnabled;
        properties.ratio = r.ratio;
        properties.barColor = r.barColor;
        DrawRequest request;
        request.properties = &properties;
        m_renderer->DrawTexture(texture, &r.sourceRect, &r.destRect, &request);
    }
}

void CProgramRender::EndFrame()
{
    for (CRenderItem* item : m_items)
        if (IFileRender* file = fileRenderOf(item))
            file->EndFrame();
}
