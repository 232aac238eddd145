// The program's play commands: play, pause, stop, seek and close of the whole
// program, of some of its files and of some of its items, each queued to the
// render thread and carried out there.
#include "engine/CProgramRender.h"

#include "engine/CPlayStatusEvent.h"
#include "engine/CRenderItem.h"
#include "engine/CRenderTarget.h"
#include "engine/IAskedStateOwner.h"
#include "engine/OvRefHold.h"
#include "engine/PlayerCoreLog.h"

#include <strings.h>

namespace {
// Notes the state asked of each listed file as the call is made: the call may
// be held until the program's files have loaded.
void askOfFiles(const std::vector<IOrvaneMedia*>& files, int32_t state)
{
    for (IOrvaneMedia* file : files)
        if (auto* owner = dynamic_cast<IAskedStateOwner*>(file))
            owner->AskedState().askState(state);
}

std::vector<IOrvaneMedia*> copyMediaList(int32_t count, IOrvaneMedia** files)
{
    std::vector<IOrvaneMedia*> list;
    if (files && count > 0)
        list.assign(files, files + count);
    return list;
}

std::vector<CRenderItem*> renderItemsOf(IOrvaneRenderItem** items, int32_t count)
{
    std::vector<CRenderItem*> list;
    for (int32_t i = 0; items && i < count; ++i)
        if (auto* item = dynamic_cast<CRenderItem*>(items[i]))
            list.push_back(item);
    return list;
}

} // namespace

// ---- play commands ----------------------------------------------------------------------

HRESULT CProgramRender::carrying(int64_t ask, const std::function<HRESULT()>& call)
{
    m_carriedAsk = ask;
    const HRESULT answer = call();
    m_carriedAsk = 0;
    return answer;
}

void CProgramRender::noteCarried(IOrvaneMedia* media)
{
    // The program's call was asked after what the file's own queue may
    // still hold of the host's play calls, which run after it in a frame.
    if (m_carriedAsk == 0)
        return;
    if (auto* owner = dynamic_cast<IAskedStateOwner*>(media))
        owner->AskedState().programCarried(m_carriedAsk);
}

HRESULT CProgramRender::Play(int64_t execTime)
{
    qCDebug(lcPlayerCore, "CProgramRender::Play %p", static_cast<void*>(this));
    m_asked.askState(PS_PLAYING);
    const int64_t ask = m_asked.order();
    return dispatch("CProgramRender::Play", execTime, false,
                    [this, execTime, ask] { return carrying(ask, [&] { return playNow(execTime); }); });
}

HRESULT CProgramRender::GetAskedState(int32_t* state, int64_t* position, int64_t* order)
{
    return m_asked.read(state, position, order);
}

HRESULT CProgramRender::playNow(int64_t t)
{
    for (CRenderItem* item : std::vector<CRenderItem*>(m_items))
        if (IOrvaneMedia* media = mediaOf(item)) {
            noteCarried(media);
            media->Play(t);
        }
    m_clock->Start(t);
    setState(PS_PLAYING, true);
    m_reportedState.store(PS_PLAYING);
    return S_OK;
}

HRESULT CProgramRender::Pause(int64_t execTime)
{
    qCDebug(lcPlayerCore, "CProgramRender::Pause %p", static_cast<void*>(this));
    m_asked.askState(PS_PAUSED);
    const int64_t ask = m_asked.order();
    return dispatch("CProgramRender::Pause", execTime, false,
                    [this, execTime, ask] { return carrying(ask, [&] { return pauseNow(execTime); }); });
}

HRESULT CProgramRender::pauseNow(int64_t t)
{
    for (CRenderItem* item : std::vector<CRenderItem*>(m_items))
        if (IOrvaneMedia* media = mediaOf(item)) {
            noteCarried(media);
            media->Pause(t);
        }
    m_clock->Pause(t);
    setState(PS_PAUSED, true);
    m_reportedState.store(PS_PAUSED);
    return S_OK;
}

HRESULT CProgramRender::Stop(int64_t execTime)
{
    qCDebug(lcPlayerCore, "CProgramRender::Stop %p", static_cast<void*>(this));
    m_asked.askState(PS_STOPED);
    m_loadedAnswerReady.store(false);
    const int64_t ask = m_asked.order();
    return dispatch("CProgramRender::Stop", execTime, false,
                    [this, execTime, ask] { return carrying(ask, [&] { return stopNow(execTime); }); });
}

HRESULT CProgramRender::stopNow(int64_t t)
{
    if (!m_items.empty() && m_syncMode) {
        // Time-line stop: reported as stopped once the seek back to 0 has finished.
        pauseNow(t);
        beginSeek(0, t);
        setState(PS_STOPING, false);
        m_reportedState.store(PS_STOPED);
        return S_OK;
    }
    for (CRenderItem* item : std::vector<CRenderItem*>(m_items))
        if (IOrvaneMedia* media = mediaOf(item)) {
            noteCarried(media);
            media->Stop(t);
        }
    setState(PS_STOPED, true);
    m_reportedState.store(PS_PAUSED);
    m_clock->Pause(t);
    m_clock->Seek(0, t);
    return S_OK;
}

HRESULT CProgramRender::Seek(int64_t llPos, int64_t execTime)
{
    m_loadedAnswerReady.store(false);
    const int32_t sequence = ++m_seekSequence;
    return dispatch("CProgramRender::SeekHelper", execTime, false,
                    [this, llPos, sequence, execTime] { return seekHelper(llPos, sequence, execTime); });
}

void CProgramRender::beginSeek(int64_t llPos, int64_t t)
{
    const int32_t sequence = ++m_seekSequence;
    seekHelper(llPos, sequence, t);
}

HRESULT CProgramRender::seekHelper(int64_t llPos, int32_t sequence, int64_t t)
{
    if (sequence != m_seekSequence.load())
        return S_OK;  // overtaken by a newer seek
    m_completionArmed = true;
    m_clock->Pause(t);
    m_clock->Seek(llPos, t);
    PlayerCoreLog::debugLog("***********Program Seek Start, Program = %p", static_cast<void*>(this));
    if (m_items.empty()) {
        PlayerCoreLog::debugLog("***********Program Seek Finished, Program = %p", static_cast<void*>(this));
        setState(PS_SEEK_COMPLETE, true);
        return S_OK;
    }
    setState(PS_SEEKING, true);
    for (CRenderItem* item : std::vector<CRenderItem*>(m_items))
        if (IOrvaneMedia* media = mediaOf(item))
            media->Seek(llPos, t);
    m_seeking = true;
    return S_OK;
}

HRESULT CProgramRender::SeekFile(int64_t llPos, int64_t execTime, int32_t count, IOrvaneMedia** files)
{
    m_loadedAnswerReady.store(false);
    const int32_t sequence = ++m_seekSequence;
    std::vector<IOrvaneMedia*> list = copyMediaList(count, files);
    return dispatch("CProgramRender::SeekFileHelper", execTime, false, [this, llPos, sequence, execTime, list] {
        return seekFileHelper(llPos, sequence, execTime, list);
    });
}

HRESULT CProgramRender::seekFileHelper(int64_t llPos, int32_t sequence, int64_t t,
                                       const std::vector<IOrvaneMedia*>& files)
{
    if (sequence != m_seekSequence.load())
        return S_OK;
    m_completionArmed = true;
    m_clock->Pause(t);
    m_clock->Seek(llPos, t);
    PlayerCoreLog::debugLog("***********Program Seek Start, Program = %p", static_cast<void*>(this));
    if (m_items.empty()) {
        PlayerCoreLog::debugLog("***********Program Seek Finished, Program = %p", static_cast<void*>(this));
        setState(PS_SEEK_COMPLETE, true);
        return S_OK;
    }
    setState(PS_SEEKING, true);
    for (IOrvaneMedia* file : files)
        for (CRenderItem* item : itemsOfMedia(file))
            if (IOrvaneMedia* media = mediaOf(item))
                media->Seek(llPos, t);
    m_seeking = true;
    return S_OK;
}

HRESULT CProgramRender::Close()
{
    qCDebug(lcPlayerCore, "CProgramRender::Close %p", static_cast<void*>(this));
    m_loadedAnswerReady.store(false);
    m_itemsAsked.clear();
    return dispatch("CProgramRender::Close", 0, true, [this] { return closeNow(); });
}

HRESULT CProgramRender::CloseEx(int64_t)
{
    qCDebug(lcPlayerCore, "CProgramRender::CloseEx %p", static_cast<void*>(this));
    m_loadedAnswerReady.store(false);
    m_itemsAsked.clear();
    return dispatch("CProgramRender::CloseEx", 0, true, [this] { return closeNow(); });
}

HRESULT CProgramRender::closeNow()
{
    std::vector<CRenderItem*> items;
    items.swap(m_items);
    for (CRenderItem* item : items)
        item->Release();
    return S_OK;
}

void CProgramRender::forEachItemMedia(const std::vector<IOrvaneMedia*>& files,
                                      const std::function<void(IOrvaneMedia*)>& act)
{
    for (IOrvaneMedia* file : files)
        for (CRenderItem* item : itemsOfMedia(file))
            if (IOrvaneMedia* media = mediaOf(item))
                act(media);
}

HRESULT CProgramRender::dispatchFileCommand(const char* name, int32_t state, int64_t execTime, int32_t withProgram,
                                            int32_t count, IOrvaneMedia** files, FileCommandNow now)
{
    std::vector<IOrvaneMedia*> list = copyMediaList(count, files);
    // Only the files listed act: the program's own ask (that of every file
    // it holds) stays as it was.
    askOfFiles(list, state);
    return dispatch(name, execTime, false,
                    [this, now, execTime, withProgram, list] { return (this->*now)(execTime, withProgram, list); });
}

HRESULT CProgramRender::PlayFile(int64_t execTime, int32_t withProgram, int32_t count, IOrvaneMedia** files)
{
    return dispatchFileCommand("CProgramRender::PlayFile", PS_PLAYING, execTime, withProgram, count, files,
                               &CProgramRender::playFileNow);
}

HRESULT CProgramRender::playFileNow(int64_t t, int32_t withProgram, const std::vector<IOrvaneMedia*>& files)
{
    forEachItemMedia(files, [t](IOrvaneMedia* media) { media->Play(t); });
    if (withProgram) {
        m_clock->Start(t);
        setState(PS_PLAYING, true);
        m_reportedState.store(PS_PLAYING);
    }
    return S_OK;
}

HRESULT CProgramRender::PauseFile(int64_t execTime, int32_t withProgram, int32_t count, IOrvaneMedia** files)
{
    return dispatchFileCommand("CProgramRender::PauseFile", PS_PAUSED, execTime, withProgram, count, files,
                               &CProgramRender::pauseFileNow);
}

HRESULT CProgramRender::pauseFileNow(int64_t t, int32_t withProgram, const std::vector<IOrvaneMedia*>& files)
{
    forEachItemMedia(files, [t](IOrvaneMedia* media) { media->Pause(t); });
    if (withProgram) {
        m_clock->Pause(t);
        setState(PS_PAUSED, true);
        m_reportedState.store(PS_PAUSED);
    }
    return S_OK;
}

HRESULT CProgramRender::StopFile(int64_t execTime, int32_t withProgram, int32_t count, IOrvaneMedia** files)
{
    m_loadedAnswerReady.store(false);
    return dispatchFileCommand("CProgramRender::StopFile", PS_STOPED, execTime, withProgram, count, files,
                               &CProgramRender::stopFileNow);
}

HRESULT CProgramRender::stopFileNow(int64_t t, int32_t withProgram, const std::vector<IOrvaneMedia*>& files)
{
    if (withProgram) {
        m_clock->Pause(t);
        m_clock->Seek(0, t);
        setState(PS_STOPED, true);
        m_reportedState.store(PS_PAUSED);
    }
    forEachItemMedia(files, [t](IOrvaneMedia* media) { media->Stop(t); });
    return S_OK;
}

HRESULT CProgramRender::PlayEx(int32_t async, IOrvaneRenderItem** items, int32_t count, int64_t execTime)
{
    auto run = [this, held = OvHoldRefs(renderItemsOf(items, count)), execTime, ask = OvAskedPlayState::nextOrder()] {
        return carrying(ask, [&] { return playExNow(true, held, execTime); });
    };
    return dispatch("CProgramRender::PlayEx", execTime, async == 0, run);
}

HRESULT CProgramRender::PauseEx(int32_t async, IOrvaneRenderItem** items, int32_t count, int64_t execTime)
{
    auto run = [this, held = OvHoldRefs(renderItemsOf(items, count)), execTime, ask = OvAskedPlayState::nextOrder()] {
        return carrying(ask, [&] { return playExNow(false, held, execTime); });
    };
    return dispatch("CProgramRender::PauseEx", execTime, async == 0, run);
}

HRESULT CProgramRender::playExNow(bool play, const std::vector<std::shared_ptr<CRenderItem>>& items, int64_t t)
{
    for (const auto& item : items)
        item->SetVisible(1);
    return play ? playNow(t) : pauseNow(t);
}
