// The play list's host side: the thread rule, adding and removing files,
// switch effects, settings handed to every file, and the getters.
#include "playback/CPlaylist.h"

#include "comlite/OvBstr.h"
#include "comlite/OvComOut.h"
#include "engine/CEffectInstance.h"
#include "engine/CPlayStatusEvent.h"
#include "engine/OvThreadId.h"
#include "engine/PlayerCoreLog.h"
#include "playback/CFileRender.h"

#include <QString>
#include <algorithm>
#include <cstring>
#include <cwchar>

namespace {
constexpr size_t kChannelMapFloats = 32 * 32;  // 4096 bytes
} // namespace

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
    if (onOwnerThread())
        return call();
    if (!m_alive.load())
        return S_FALSE;
    if (wait)
        return m_calls.callAndWait(std::move(call), name, dueTime);
    m_calls.post([call = std::move(call)] { call(); }, name, dueTime, false);
    return S_OK;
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
    if (had)
        m_calls.processCalls();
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
    std::lock_guard<std::mutex> hold(m_lock);
    m_entries.push_back(std::move(entry));
    m_keys[key] = static_cast<int32_t>(m_entries.size()) - 1;
    return S_OK;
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
    std::vector<PLAY_PROPERTY> props(properties, properties + count);
    std::vector<int32_t> keyList(keys, keys + count);
    const HRESULT result = m_alive.load() || onOwnerThread()
        ? marshal("CPlaylist::AddMultiFilePathWithPlayProperty", 0, true,
                  [&] {
                      for (int32_t i = 0; i < count; ++i)
                          insertEntry(made[size_t(i)], props[size_t(i)], keyList[size_t(i)], true);
                      return S_OK;
                  })
        : S_FALSE;
    // The entries and the engine hold their own references; the caller's
    // pointers are borrowed from them.
    for (CFileRender* file : made)
        file->Release();
    return result;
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

// ---- getters -------------------------------------------------------------------------------

// Files are asked outside the list lock, holding a reference of their own:
// a file may wait for the render thread, which takes the lock.
CPlaylist::HeldFile::~HeldFile()
{
    if (file)
        file->Release();
}

CPlaylist::HeldFile CPlaylist::holdFile(Pick pick, int64_t* durationBefore) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    int32_t position = pick == Pick::First ? 0 : m_current;
    if (pick == Pick::CurrentOrFirst && !valid(position))
        position = 0;
    return holdLocked(position, durationBefore);
}

CPlaylist::HeldFile CPlaylist::holdLocked(int32_t position, int64_t* durationBefore) const
{
    HeldFile held;
    if (!valid(position))
        return held;
    held.file = m_entries[size_t(position)].file;
    held.file->AddRef();
    if (durationBefore)
        *durationBefore = this->durationBefore(position);
    return held;
}

HRESULT CPlaylist::GetFileCount(int32_t* count)
{
    std::lock_guard<std::mutex> hold(m_lock);
    return ovPutOut(count, static_cast<int32_t>(m_entries.size()));
}

HRESULT CPlaylist::GetFile(int32_t index, IOrvaneFile** file)
{
    if (!file)
        return E_POINTER;
    std::lock_guard<std::mutex> hold(m_lock);
    const int32_t position = positionOfKey(index);
    if (position < 0)
        return S_FALSE;
    CFileRender* found = m_entries[size_t(position)].file;
    found->AddRef();
    *file = found;
    return S_OK;
}

HRESULT CPlaylist::GetCurrentIndex(int32_t* index)
{
    std::lock_guard<std::mutex> hold(m_lock);
    return ovPutOut(index, keyAt(m_current));
}

HRESULT CPlaylist::GetFilePosition(int32_t index, int64_t* position)
{
    if (!position)
        return E_POINTER;
    HeldFile held;
    {
        // Only the current file has a position of its own.
        std::lock_guard<std::mutex> hold(m_lock);
        const int32_t at = positionOfKey(index);
        if (at < 0)
            return E_FAIL;
        if (at == m_current)
            held = holdLocked(at);
    }
    *position = 0;
    if (held.file && held.file->GetCurrentPosition(position) != S_OK)
        *position = 0;
    return S_OK;
}

HRESULT CPlaylist::GetFilePlayProperty(int32_t index, PLAY_PROPERTY* property)
{
    if (!property)
        return E_POINTER;
    std::lock_guard<std::mutex> hold(m_lock);
    const int32_t at = positionOfKey(index);
    if (at < 0)
        return S_FALSE;
    *property = m_entries[size_t(at)].property;
    return S_OK;
}

HRESULT CPlaylist::GetDuration(int64_t* duration)
{
    std::lock_guard<std::mutex> hold(m_lock);
    return ovPutOut(duration, totalDuration());
}

HRESULT CPlaylist::GetCurrentPosition(int64_t* position)
{
    if (!position)
        return E_POINTER;
    if (status() == PS_PLAY_COMPLETE) {
        std::lock_guard<std::mutex> hold(m_lock);
        *position = totalDuration();
        return S_OK;
    }
    int64_t before = 0;
    const HeldFile held = holdFile(Pick::Current, &before);
    int64_t own = 0;
    if (held.file && held.file->GetCurrentPosition(&own) != S_OK)
        own = 0;
    *position = held.file ? before + own : 0;
    return S_OK;
}

HRESULT CPlaylist::GetPlayStatus(int32_t* state)
{
    return ovPutOut(state, status());
}

HRESULT CPlaylist::GetVideoSize(int32_t* width, int32_t* height, int32_t* aspect)
{
    const HeldFile held = holdFile(Pick::CurrentOrFirst);
    return held.file ? held.file->GetVideoSize(width, height, aspect) : S_FALSE;
}

HRESULT CPlaylist::GetAudioFormat(int32_t* channels, int32_t* sampleRate, float* bits)
{
    const HeldFile held = holdFile(Pick::First);
    return held.file ? held.file->GetAudioFormat(channels, sampleRate, bits) : S_FALSE;
}

HRESULT CPlaylist::IsLoaded(int32_t* loaded)
{
    const HeldFile held = holdFile(Pick::CurrentOrFirst);
    return held.file ? held.file->IsLoaded(loaded) : ovPutOut(loaded, 1);
}

HRESULT CPlaylist::GetRenderRate(int32_t* measured, float* nominal)
{
    if (!measured || !nominal)
        return E_POINTER;
    *measured = 0;
    *nominal = 0.0f;
    const HeldFile held = holdFile(Pick::Current);
    return held.file ? held.file->GetRenderRate(measured, nominal) : S_OK;
}

HRESULT CPlaylist::GetVideoPreviewMode(int32_t* mode)
{
    return ovPutOut(mode, m_previewMode.load());
}

HRESULT CPlaylist::GetAudioProperty(int32_t* property)
{
    return ovPutOut(property, m_audioProperty.load());
}

HRESULT CPlaylist::SetName(const wchar_t* name)
{
    const std::wstring copy = name ? name : L"";
    return marshal("CPlaylist::SetName", 0, false, [this, copy] {
        std::lock_guard<std::mutex> hold(m_nameLock);
        m_name = copy;
        return S_OK;
    });
}

HRESULT CPlaylist::GetName(BSTR* name)
{
    if (!name)
        return E_POINTER;
    std::lock_guard<std::mutex> hold(m_nameLock);
    *name = SysAllocString(m_name.c_str());
    return S_OK;
}

bool CPlaylist::IsSync()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return std::all_of(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.file->IsSync(); });
}

bool CPlaylist::IsAudioOnly()
{
    return valid(m_current) && m_entries[size_t(m_current)].file->IsAudioOnly();
}

HRESULT CPlaylist::GetPlayLength(int64_t* ms)
{
    if (!ms)
        return E_POINTER;
    std::lock_guard<std::mutex> hold(m_lock);
    int64_t sum = 0;
    for (const Entry& entry : m_entries)
        sum += entry.property.playtime;
    *ms = sum;
    return S_OK;
}

std::wstring CPlaylist::statisticsText() const
{
    char text[512];
    int32_t count = 0, c = -1, n = -1, l = -1;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        count = static_cast<int32_t>(m_entries.size());
        c = m_current;
        n = m_next;
        l = m_last;
    }
    std::snprintf(text, sizeof text,
                  "%-15s = %d\r\n%-15s = %d/%d/%d\r\n%-15s = %d/%d/%d\r\n%-15s = %d\r\n\r\n", "FileCount", count,
                  "Index C/N/L", c, n, l, "Status", status(), m_switchPending ? 1 : 0, m_seekIssued ? 1 : 0,
                  "previewMode", m_previewMode.load());
    return QString::fromLatin1(text).toStdWString();
}

HRESULT CPlaylist::GetStatistics(BSTR* text)
{
    if (!text)
        return E_POINTER;
    std::wstring all = statisticsText();
    const HeldFile held = holdFile(Pick::Current);
    BSTR own = nullptr;
    if (held.file && held.file->GetStatistics(&own) == S_OK && own) {
        all += own;
        SysFreeString(own);
    }
    *text = SysAllocString(all.c_str());
    return S_OK;
}

// ---- settings handed to every file ----------------------------------------------------------

HRESULT CPlaylist::SetAudioProperty(AUDIO_PROPERTY property)
{
    return marshal("CPlaylist::SetAudioProperty", 0, false, [this, property] {
        m_audioProperty.store(property);
        forEachFile([property](CFileRender* f) { f->SetAudioProperty(property); });
        return S_OK;
    });
}

HRESULT CPlaylist::SetHardwareDecoding(int32_t enable)
{
    return marshal("CPlaylist::SetHardwareDecoding", 0, false, [this, enable] {
        forEachFile([enable](CFileRender* f) { f->SetHardwareDecoding(enable); });
        return S_OK;
    });
}

HRESULT CPlaylist::EnableStream(int32_t bVideo, int32_t bAudio)
{
    EnableVideo(bVideo != 0);
    EnableAudio(bAudio != 0);
    return S_OK;
}

HRESULT CPlaylist::AudioPropChangeByProgram(int32_t value)
{
    return marshal("CPlaylist::AudioPropChangeByProgram", 0, false, [this, value] {
        forEachFile([value](CFileRender* f) { f->AudioPropChangeByProgram(value); });
        return S_OK;
    });
}

HRESULT CPlaylist::SetVideoPreviewMode(int32_t mode)
{
    return marshal("CPlaylist::SetVideoPreviewMode", 0, false, [this, mode] {
        forEachFile([mode](CFileRender* f) { f->SetVideoPreviewModeForPlayList(mode, true); });
        return S_OK;
    });
}

HRESULT CPlaylist::SetVideoRenderOption(int32_t option)
{
    return marshal("CPlaylist::SetVideoRenderOption", 0, false, [this, option] {
        forEachFile([option](CFileRender* f) { f->SetVideoRenderOption(option); });
        return S_OK;
    });
}

HRESULT CPlaylist::GetAudioVolume(int32_t* volume)
{
    return ovPutOut(volume, m_volume.load());
}

HRESULT CPlaylist::SetAudioVolume(int32_t volume)
{
    return marshal("CPlaylist::SetAudioVolume", 0, false, [this, volume] {
        m_volume.store(volume);
        forEachFile([volume](CFileRender* f) { f->SetAudioVolume(volume); });
        return S_OK;
    });
}

void CPlaylist::EnableAudio(bool enable)
{
    marshal("CPlaylist::EnableAudio", 0, false, [this, enable] {
        m_audioEnabled.store(enable);
        forEachFile([enable](CFileRender* f) { f->EnableAudio(enable); });
        return S_OK;
    });
}

void CPlaylist::EnableVideo(bool enable)
{
    marshal("CPlaylist::EnableVideo", 0, false, [this, enable] {
        m_videoEnabled.store(enable);
        forEachFile([enable](CFileRender* f) { f->EnableVideo(enable); });
        return S_OK;
    });
}

void CPlaylist::PassFlag(bool flag)
{
    forEachFile([flag](CFileRender* f) { f->PassFlag(flag); });
}

void CPlaylist::Attach(std::shared_ptr<IVideoRender> renderer, CAudioMixer*)
{
    m_renderer = std::move(renderer);
}

HRESULT CPlaylist::BindAudioDevice(int32_t device, const float* weights)
{
    std::vector<float> map(kChannelMapFloats, 0.0f);
    if (weights)
        std::memcpy(map.data(), weights, kChannelMapFloats * sizeof(float));
    return marshal("CPlaylist::BindAudioDevice", 0, false, [this, device, map] {
        m_audioDevice = device;
        m_channelMap = map;
        return S_OK;
    });
}

HRESULT CPlaylist::CancelBindAudioDevice()
{
    return marshal("CPlaylist::CancelBindAudioDevice", 0, false, [this] {
        m_audioDevice = static_cast<int32_t>(0x80000000u);
        m_channelMap.clear();
        return S_OK;
    });
}

HRESULT CPlaylist::ReplaceFile(const wchar_t* newPath, const wchar_t* oldPath)
{
    if (!newPath || !oldPath)
        return E_POINTER;
    const std::wstring to(newPath), from(oldPath);
    return marshal("CPlaylist::ReplaceFile", 0, true, [this, to, from] {
        closeAllFiles();
        forEachFile([&](CFileRender* f) {
            if (f->Name() == from)
                f->SetName(to.c_str());
        });
        return S_OK;
    });
}

HRESULT CPlaylist::SetVideoPreviewPicPath(IOrvaneFile* file, const wchar_t* path)
{
    const std::wstring copy = path ? path : L"";
    return marshal("CPlaylist::SetVideoPreviewPicPath", 0, false, [this, file, copy] {
        forEachFile([&](CFileRender* f) {
            if (static_cast<IOrvaneFile*>(f) == file)
                f->SetVideoPreviewPicPath(copy.c_str());
        });
        return S_OK;
    });
}
