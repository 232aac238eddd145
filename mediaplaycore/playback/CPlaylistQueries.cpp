// What the host reads of a play list: its files, the current index and
// positions, durations, the play state, the current file's video and audio
// format, load state, rates, name and statistics.
#include "playback/CPlaylist.h"

#include "comlite/OvBstr.h"
#include "comlite/OvComOut.h"
#include "engine/CEffectInstance.h"
#include "engine/PlayerCoreLog.h"
#include "playback/CFileRender.h"

#include <QString>
#include <algorithm>
#include <cwchar>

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
