// The program's settings (duration, volume, enable, loop, sync, its items'
// visibility, progress taken from another program) and whether its items
// have loaded.
#include "engine/CProgramRender.h"

#include "engine/CRenderItem.h"
#include "engine/CRenderTarget.h"
#include "engine/PlayerCoreLog.h"

#include <algorithm>
#include <strings.h>

// ---- settings ---------------------------------------------------------------------------

HRESULT CProgramRender::GetDuration(int64_t* duration)
{
    if (duration)
        *duration = m_duration.load();
    return S_OK;
}

HRESULT CProgramRender::SetDuration(int64_t llDuration)
{
    qCDebug(lcPlayerCore, "CProgramRender::SetDuration llDuration[%lld]", static_cast<long long>(llDuration));
    m_duration.store(llDuration);
    m_durationFixed.store(true);
    return S_OK;
}

HRESULT CProgramRender::GetProgress(int64_t* progress)
{
    if (progress)
        *progress = m_progress.load();
    return S_OK;
}

HRESULT CProgramRender::SetAudioVolume(int32_t iVolum)
{
    return dispatch("CProgramRender::SetAudioVolume", 0, false, [this, iVolum] { return setVolumeNow(iVolum); });
}

HRESULT CProgramRender::setVolumeNow(int32_t volume)
{
    m_volume = volume;
    for (CRenderItem* item : m_items)
        if (IFileRender* file = fileRenderOf(item))
            file->SetAudioVolume(volume);
    return S_OK;
}

HRESULT CProgramRender::SetEnable(int32_t Enable)
{
    return dispatch("CProgramRender::SetEnable", 0, true, [this, Enable] { return setEnableNow(Enable); });
}

HRESULT CProgramRender::setEnableNow(int32_t enable)
{
    m_enabled = enable != 0;
    for (CRenderItem* item : m_items)
        if (IFileRender* file = fileRenderOf(item)) {
            file->EnableAudio(m_enabled);
            file->EnableVideo(m_enabled);
        }
    return S_OK;
}

HRESULT CProgramRender::SetLoop(int32_t loop)
{
    m_loopFlag.store(loop);
    return S_OK;
}

HRESULT CProgramRender::SetSyncMode(int32_t Sync)
{
    return dispatch("CProgramRender::SetSyncMode", 0, false, [this, Sync] {
        m_syncMode = Sync != 0;
        return S_OK;
    });
}

HRESULT CProgramRender::SetRenderItemsEnable(int32_t Enable)
{
    return dispatch("CProgramRender::SetRenderItemsEnable", 0, true, [this, Enable] { return itemsVisibleNow(Enable); });
}

HRESULT CProgramRender::itemsVisibleNow(int32_t enable)
{
    for (CRenderItem* item : m_items)
        item->SetVisible(enable);
    return S_OK;
}

HRESULT CProgramRender::SyncPlayProgress(IOrvaneProgram* other)
{
    return dispatch("CProgramRender::SyncPlayProgress", 0, true, [this, other] { return syncProgressNow(other); });
}

HRESULT CProgramRender::syncProgressNow(IOrvaneProgram* other)
{
    const int64_t p = std::min(m_duration.load(), m_clock->GetTime(false));
    if (auto* target = dynamic_cast<CProgramRender*>(other))
        target->m_clock->Seek(p, 0);
    return S_OK;
}

// ---- loading ----------------------------------------------------------------------------

bool CProgramRender::areItemsLoaded()
{
    for (CRenderItem* item : m_items) {
        IOrvaneMedia* media = dynamic_cast<IOrvaneMedia*>(item->Committed().source);
        if (!media)
            continue;
        int32_t loaded = 0;
        media->IsLoaded(&loaded);
        if (!loaded)
            return false;
    }
    return true;
}

HRESULT CProgramRender::IsLoaded(int32_t* loaded)
{
    if (onRenderThread())
        return isLoadedNow(loaded);
    if (!loaded)
        return E_POINTER;
    *loaded = 0;
    if (m_loadedAnswerReady.load()) {
        *loaded = m_loadedAnswer.load() > 0 ? 1 : 0;
        m_loadedAnswerReady.store(false);
    } else if (m_loadedAnswer.load() != 0) {
        m_loadedAnswer.store(0);
        post(
            [this] {
                isLoadedNow(nullptr);
                m_loadedAskedAgain = m_loadedAnswer.load() < 0;
            },
            "CProgramRender::IsLoaded", 0, false);
    } else if (m_itemsAsked.loadedAhead()) {
        // The check runs in the next frame, which starts these files with
        // the pictures they have decoded already: its answer is given now,
        // so that a start the caller agrees on lands in that frame too.
        *loaded = 1;
    }
    return S_OK;
}

HRESULT CProgramRender::isLoadedNow(int32_t* loaded)
{
    const bool all = areItemsLoaded();
    m_loadedAnswer.store(all ? 1 : -1);
    if (loaded)
        *loaded = all ? 1 : 0;
    m_loadedAnswerReady.store(true);
    return S_OK;
}
