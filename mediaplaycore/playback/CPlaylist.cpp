// The play list's host side: the thread rule, its bookkeeping, adding and
// removing files, and switch effects.
#include "playback/CPlaylist.h"

#include "comlite/OvComOut.h"
#include "engine/CEffectInstance.h"
#include "engine/CPlayStatusEvent.h"
#include "engine/OvThreadId.h"
#include "engine/PlayerCoreLog.h"
#include "playback/CFileRender.h"

#include <algorithm>
#include <cwchar>

CPlaylist::CPlaylist(const OvMediaRenderConfig& config)
    : CBaseObject(L"PlayList"), m_renderer(config.renderer), m_files(config.files)
{
    m_ownerThread.store(config.renderThreadId);
}

CPlaylist::~CPlaylist()
{
    // Nothing else can reach the list now, so its files are handed back here.
    clearEntries();
    releaseRetired();
    m_calls.abandonPending();
}

HRESULT CPlaylist::QueryInterface(REFIID, void** ppv)
{
    // Callers reach the interfaces through the object's type.
    return ovPutOut(ppv, static_cast<void*>(nullptr)) == S_OK ? E_NOINTERFACE : E_POINTER;
}

// ---- thread rule ---------------------------------------------------------------------------

bool CPlaylist::onOwnerThread() const
{
    return OvCurrentThreadId() == m_ownerThread.load();
}

HRESULT CPlaylist::marshal(const char* name, int64_t dueTime, bool wait, std::function<HRESULT()> call)
{
    if (onOwnerThread()) {
        catchUp();
        return call();
    }
    if (!m_alive.load())
        return S_FALSE;
    if (wait) {
        // Detached between the look above and the queueing, the list would
        // never run the call: look again once it is queued.
        return m_calls.callAndWaitWhile(std::move(call), name, dueTime, [this] { return m_alive.load(); });
    }
    m_calls.post([call = std::move(call)] { call(); }, name, dueTime, false);
    return S_OK;
}

void CPlaylist::catchUp()
{
    if (m_draining || !m_calls.hasPending())
        return;
    drainCalls();
}

void CPlaylist::drainCalls()
{
    m_draining = true;
    m_calls.processCalls();
    m_draining = false;
}

void CPlaylist::SetAttached(bool attached)
{
    m_alive.store(attached);
    if (!attached)
        m_calls.abandonPending();
}

HRESULT CPlaylist::SetOwnerThread(uint32_t threadId)
{
    m_ownerThread.store(threadId);
    return S_OK;
}

HRESULT CPlaylist::ProcessCalls(bool* hadCalls)
{
    // Files dropped in an earlier frame go now: the engine no longer holds
    // them in the lists it walks.
    releaseRetired();
    const bool had = m_calls.hasPending();
    if (hadCalls)
        *hadCalls = had;
    if (had && !m_draining)
        drainCalls();
    return S_OK;
}

void CPlaylist::deliver(int32_t kind, int32_t key)
{
    PLAYLIST_EVENT_DETAIL detail{kind, static_cast<IOrvanePlaylist*>(this), key};
    if (CPlayStatusEvent* events = CPlayStatusEvent::instance())
        events->postEvent({kind, STATUS_KIND_PLAYLIST, static_cast<int64_t>(reinterpret_cast<intptr_t>(&detail)), 0},
                          false);
}

// ---- list bookkeeping ----------------------------------------------------------------------

void CPlaylist::setPositions(int32_t current, int32_t next, int32_t last)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_current = current;
    m_next = next;
    m_last = last;
}

bool CPlaylist::valid(int32_t position) const
{
    return position >= 0 && position < static_cast<int32_t>(m_entries.size());
}

int32_t CPlaylist::positionOfKey(int32_t key) const
{
    auto it = m_keys.find(key);
    return it != m_keys.end() && valid(it->second) ? it->second : -1;
}

int32_t CPlaylist::keyAt(int32_t position) const
{
    return valid(position) ? m_entries[size_t(position)].key : -1;
}

CFileRender* CPlaylist::FileAt(int32_t position) const
{
    return valid(position) ? m_entries[size_t(position)].file : nullptr;
}

bool CPlaylist::IsOpenedAt(int32_t position) const
{
    return valid(position) && m_entries[size_t(position)].opened;
}

int64_t CPlaylist::lengthOf(const Entry& entry) const
{
    if (entry.duration >= 0)
        return entry.duration;
    int64_t own = 0;
    return entry.file->GetDuration(&own) == S_OK ? std::max<int64_t>(own, 0) : 0;
}

int64_t CPlaylist::totalDuration() const
{
    int64_t sum = 0;
    for (const Entry& entry : m_entries)
        sum += lengthOf(entry);
    return sum;
}

int64_t CPlaylist::loopLength() const
{
    return m_itemProperty.playtime >= 1 ? m_itemProperty.playtime : totalDuration();
}

std::pair<int32_t, int64_t> CPlaylist::mapPosition(int64_t position) const
{
    int64_t p = std::max<int64_t>(position, 0);
    const int64_t loop = loopLength();
    if (loop > 0 && p >= loop)
        p %= loop;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const int64_t length = lengthOf(m_entries[i]);
        if (length >= p)
            return {static_cast<int32_t>(i), p};
        p -= length;
    }
    return {0, 0};
}

int64_t CPlaylist::durationBefore(int32_t position) const
{
    int64_t sum = 0;
    for (int32_t i = 0; i < position && valid(i); ++i)
        sum += lengthOf(m_entries[size_t(i)]);
    return sum;
}

// ---- adding files --------------------------------------------------------------------------

HRESULT CPlaylist::AddFile(IOrvaneFile* file, int32_t* index)
{
    const PLAY_PROPERTY none{};
    return InsertFile(file, &none, index);
}

HRESULT CPlaylist::InsertFile(IOrvaneFile* file, const PLAY_PROPERTY* property, int32_t* index)
{
    auto* render = dynamic_cast<CFileRender*>(file);
    if (!render || !index)
        return S_FALSE;
    const PLAY_PROPERTY copy = property ? *property : PLAY_PROPERTY{};
    const int32_t key = *index;
    return marshal("CPlaylist::InsertFile", 0, true, [=] { return insertEntry(render, copy, key, false); });
}

HRESULT CPlaylist::insertEntry(CFileRender* file, const PLAY_PROPERTY& property, int32_t key, bool madeHere)
{
    std::vector<Entry> one;
    one.push_back(takeEntry(file, property, key, madeHere));
    appendEntries(one);
    return S_OK;
}

CPlaylist::Entry CPlaylist::takeEntry(CFileRender* file, const PLAY_PROPERTY& property, int32_t key, bool madeHere)
{
    if (m_keys.count(key))
        removeEntry(key);
    Entry entry;
    entry.file = file;
    file->AddRef();
    file->SetHeldByPlaylist(true);
    entry.property = property;
    entry.duration = property.playMode == 1 ? property.playtime : property.playCount * property.playtime;
    entry.key = key;
    entry.madeHere = madeHere;
    file->EnableAudio(m_audioEnabled.load());
    file->EnableVideo(m_videoEnabled.load());
    return entry;
}

void CPlaylist::appendEntries(std::vector<Entry>& entries)
{
    // Under one lock: a reader on another thread finds all or none of them.
    std::lock_guard<std::mutex> hold(m_lock);
    for (Entry& entry : entries) {
        const int32_t key = entry.key;
        m_entries.push_back(std::move(entry));
        m_keys[key] = static_cast<int32_t>(m_entries.size()) - 1;
    }
}

HRESULT CPlaylist::AddFilePath(const wchar_t* path, const PLAY_PROPERTY* property, int32_t* index,
                               IOrvaneFile** out)
{
    if (!path || !index)
        return S_FALSE;
    if (!m_files)
        return S_FALSE;
    IOrvaneFile* file = nullptr;
    const HRESULT made = m_files->CreateFile(&file);
    if (FAILED(made) || !file)
        return FAILED(made) ? made : E_FAIL;
    file->SetName(path);
    auto* render = dynamic_cast<CFileRender*>(file);
    const PLAY_PROPERTY copy = property ? *property : PLAY_PROPERTY{};
    const int32_t key = *index;
    const HRESULT added = render ? marshal("CPlaylist::InsertFile", 0, true,
                                           [=] { return insertEntry(render, copy, key, true); })
                                 : S_FALSE;
    if (added != S_OK)
        m_files->RemoveFile(file);
    if (out)
        *out = added == S_OK ? file : nullptr;
    file->Release();  // the entry and the engine hold their own
    return added;
}

HRESULT CPlaylist::AddMultiFilePathWithPlayProperty(const wchar_t** paths, const PLAY_PROPERTY* properties,
                                                    int32_t previewMode, const wchar_t** picturePaths,
                                                    int32_t* keys, IOrvaneFile** files, int32_t count)
{
    if (count < 0 || (count > 0 && (!paths || !properties || !keys || !files)))
        return E_POINTER;
    if (!m_files)
        return S_FALSE;
    std::vector<CFileRender*> made;
    for (int32_t i = 0; i < count; ++i) {
        IOrvaneFile* file = nullptr;
        const HRESULT result = m_files->CreateFile(&file);
        auto* render = dynamic_cast<CFileRender*>(file);
        if (FAILED(result) || !render) {
            if (file)
                file->Release();
            for (CFileRender* earlier : made)
                earlier->Release();
            return FAILED(result) ? result : E_FAIL;
        }
        file->SetName(paths[i] ? paths[i] : L"");
        file->SetVideoPreviewMode(previewMode);
        if (picturePaths && picturePaths[i])
            file->SetVideoPreviewPicPath(picturePaths[i]);
        files[i] = file;
        made.push_back(render);
    }
    m_previewMode.store(previewMode);
    if (!m_alive.load() && !onOwnerThread()) {
        for (CFileRender* file : made)
            file->Release();
        return S_FALSE;
    }
    // Not waited for: the host's window would wait for the render thread's
    // next frame. The files go in whole and in their order at the list's next
    // drain, ahead of every call posted after this one (their switch effects,
    // play, seek); until then the list counts the files it had. The call
    // keeps the references the files were made with until it ran, or until
    // it is dropped with a list that leaves the engine first.
    auto batch = std::make_shared<MadeFiles>();
    batch->files = std::move(made);
    batch->properties.assign(properties, properties + count);
    batch->keys.assign(keys, keys + count);
    return marshal("CPlaylist::AddMultiFilePathWithPlayProperty", 0, false, [this, batch] {
        std::vector<Entry> taken;
        for (size_t i = 0; i < batch->files.size(); ++i) {
            // A key given twice keeps its last file, as one by one.
            for (Entry& earlier : taken)
                if (earlier.key == batch->keys[i] && earlier.file)
                    retire(earlier, true);
            taken.push_back(takeEntry(batch->files[i], batch->properties[i], batch->keys[i], true));
        }
        taken.erase(std::remove_if(taken.begin(), taken.end(), [](const Entry& entry) { return !entry.file; }),
                    taken.end());
        appendEntries(taken);
        return S_OK;
    });
}

CPlaylist::MadeFiles::~MadeFiles()
{
    for (CFileRender* file : files)
        file->Release();
}

HRESULT CPlaylist::SetFilePlayProperty(int32_t index, const PLAY_PROPERTY* property)
{
    if (!property)
        return E_POINTER;
    const PLAY_PROPERTY copy = *property;
    return marshal("CPlaylist::SetFilePlayProperty", 0, false, [=] {
        const int32_t position = positionOfKey(index);
        if (position < 0)
            return S_FALSE;
        std::lock_guard<std::mutex> hold(m_lock);
        m_entries[size_t(position)].property = copy;
        return S_OK;
    });
}

// ---- switch effects ------------------------------------------------------------------------

HRESULT CPlaylist::SetFileSwitchEffect(int32_t index, const wchar_t* name, int32_t bEffectIn, int32_t duration,
                                       IOrvaneEffectInstance** out)
{
    std::shared_ptr<SwitchEffect> effect;
    if (out) {
        auto* instance = new CEffectInstance(name ? name : L"", m_renderer);
        instance->SetParam(L"effectIn", EFFECT_PARAM_BOOL, bEffectIn ? L"true" : L"false");
        instance->AddRef();
        *out = instance;
        effect = SwitchEffect::Named(instance, duration);
    } else {
        effect = SwitchEffect::FromName(name, duration);
    }
    const bool entering = bEffectIn != 0;
    return marshal("CPlaylist::SetFileSwitchEffect", 0, false, [this, index, entering, effect] {
        setSwitchEffect(index, entering, effect);
        return S_OK;
    });
}

void CPlaylist::setSwitchEffect(int32_t key, bool entering, std::shared_ptr<SwitchEffect> effect)
{
    const int32_t position = positionOfKey(key);
    if (position < 0)
        return;
    m_entries[size_t(position)].effects[entering ? kSwitchEffectIn : kSwitchEffectOut] = std::move(effect);
}

HRESULT CPlaylist::SetFileSwitchEffectRandom(int32_t index, int32_t bEffectIn, int32_t duration)
{
    return SetFileSwitchEffect(index, L"random", bEffectIn, duration, nullptr);
}

HRESULT CPlaylist::SetFileSwitchEffectFade(int32_t index, int32_t bEffectIn, int32_t duration)
{
    return SetFileSwitchEffect(index, L"fade", bEffectIn, duration, nullptr);
}

void CPlaylist::SetEffectClock(SwitchEffectClock clock)
{
    m_effectClock = std::move(clock);
}

SwitchEffectHost CPlaylist::effectHost() const
{
    return SwitchEffectHost{m_renderer, m_effectClock};
}

// ---- removing files ------------------------------------------------------------------------

HRESULT CPlaylist::RemoveFile(int32_t index)
{
    return marshal("CPlaylist::RemoveFile", 0, true, [this, index] { return removeEntry(index); });
}

// An entry's file is closed and handed back to the engine when the list made
// it; the list's reference goes at the next frame (see ProcessCalls).
void CPlaylist::retire(Entry& entry, bool handBack)
{
    entry.file->Close();
    entry.file->SetHeldByPlaylist(false);
    if (handBack && m_files)
        m_files->RemoveFile(entry.file);
    m_retired.push_back(entry.file);
    entry.file = nullptr;
}

void CPlaylist::releaseRetired()
{
    std::vector<CFileRender*> taken;
    taken.swap(m_retired);
    for (CFileRender* file : taken)
        file->Release();
}

HRESULT CPlaylist::removeEntry(int32_t key)
{
    auto it = m_keys.find(key);
    if (it == m_keys.end())
        return S_FALSE;
    const int32_t removed = it->second;
    Entry entry;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_keys.erase(it);
        if (!valid(removed))
            return S_FALSE;
        entry = std::move(m_entries[size_t(removed)]);
        m_entries.erase(m_entries.begin() + removed);
        for (auto& mapped : m_keys)
            if (mapped.second > removed)
                --mapped.second;
        // C, N and L keep naming the same files; one that named the removed
        // file names nothing now.
        auto shift = [removed](int32_t& position) {
            if (position == removed)
                position = -1;
            else if (position > removed)
                --position;
        };
        const bool wasCurrent = m_current == removed;
        const bool wasNext = m_next == removed;
        shift(m_current);
        shift(m_next);
        shift(m_last);
        if (wasCurrent) {
            m_effect.reset();
            m_drawnThisFrame = false;
        }
        if (wasNext) {
            m_switchPending = false;
            m_seekIssued = false;
            m_pendingSeek = -1;
        }
        if (m_range.active && m_range.targetPosition >= removed && m_range.targetPosition > 0)
            --m_range.targetPosition;
    }
    retire(entry, entry.madeHere);
    return S_OK;
}

HRESULT CPlaylist::Clear()
{
    if (!m_files)
        return S_FALSE;
    return marshal("CPlaylist::Clear", 0, true, [this] { return clearEntries(); });
}

HRESULT CPlaylist::clearEntries()
{
    std::vector<Entry> taken;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        taken.swap(m_entries);
        m_keys.clear();
        m_current = m_next = m_last = -1;
    }
    m_effect.reset();
    m_switchPending = m_seekIssued = m_endReached = false;
    m_drawnThisFrame = false;
    m_pendingSeek = -1;
    for (Entry& entry : taken)
        retire(entry, true);
    return S_OK;
}
