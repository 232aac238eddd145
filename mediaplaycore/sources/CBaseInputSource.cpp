#include "sources/CBaseInputSource.h"

#include "engine/OvThreadId.h"
#include "engine/PlayerCoreLog.h"
#include "interfaces/IVideoRender.h"


CBaseInputSource::CBaseInputSource() : CBaseObject(L"CBaseInputSource") {}

CBaseInputSource::~CBaseInputSource() = default;

void CBaseInputSource::ResetState()
{
    m_owner = nullptr;
    m_hook = nullptr;
    m_playProperty = PLAY_PROPERTY{};
    m_hardwareDecoding.store(true);
    m_state.store(PS_READY);
    m_opened.store(false);
    m_running.store(true);
    m_seekRequested.store(false);
    m_seekPosition.store(0);
    m_endOfStream.store(false);
    m_currentPosition.store(0);
    m_openThreadId = 0;
    m_playThreadId = 0;
}

bool CBaseInputSource::CheckThread(uint32_t expected, const char* operation)
{
    if (expected == 0 || OvCurrentThreadId() == expected)
        return true;
    // Engine threads never show boxes: the mismatch is logged and the call still runs.
    PlayerCoreLog::errorLog("%s called on thread %u, expected thread %u", operation, OvCurrentThreadId(), expected);
    log("%s: wrong calling thread", operation);
    return false;
}

CBaseInputSource* CBaseInputSource::finishClone(CBaseInputSource* clone, bool opened)
{
    if (!opened) {
        clone->Close();
        clone->Release();
        return nullptr;
    }
    clone->SetHook(m_hook);
    const PLAY_PROPERTY property = m_playProperty;
    clone->SetPlayProperty(&property);
    return clone;
}

bool CBaseInputSource::IsOpened()
{
    return m_opened.load();
}

void CBaseInputSource::Abort()
{
    m_running.store(false);
}

void CBaseInputSource::Seek(int64_t position)
{
    log("CBaseInputSource::Seek %lld", static_cast<long long>(position));
    m_seekPosition.store(position);
    m_seekRequested.store(true);
}

int64_t CBaseInputSource::GetCurrentPosition()
{
    return m_currentPosition.load();
}

int32_t CBaseInputSource::GetState()
{
    return m_state.load();
}

void CBaseInputSource::SetOwner(void* owner)
{
    m_owner = owner;
}

void* CBaseInputSource::GetOwner()
{
    return m_owner;
}

void CBaseInputSource::GetBufferedBytes(int32_t* videoBytes, int32_t* audioBytes)
{
    if (videoBytes)
        *videoBytes = -1;
    if (audioBytes)
        *audioBytes = -1;
}

bool CBaseInputSource::IsBufferReady()
{
    return false;
}

void CBaseInputSource::SetHook(void* hook)
{
    m_hook = hook;
}

void CBaseInputSource::SetPlayProperty(const PLAY_PROPERTY* property)
{
    if (property)
        m_playProperty = *property;
}

void CBaseInputSource::EnableStream(bool, bool) {}

void CBaseInputSource::SetHardwareDecoding(int32_t enable)
{
    m_hardwareDecoding.store(enable != 0);
}

void CBaseInputSource::OnDeviceLost() {}

void CBaseInputSource::OnDeviceReset() {}

void CBaseInputSource::SetLoopCount(int32_t) {}

bool CBaseInputSource::IsEndOfStream()
{
    return m_endOfStream.load();
}

bool CBaseInputSource::IsStarved()
{
    return false;
}

int32_t CBaseInputSource::SetStream(int32_t)
{
    return 0;
}

int32_t CBaseInputSource::GetStream(int32_t* videoIndex, int32_t* audioIndex)
{
    if (videoIndex)
        *videoIndex = 0;
    if (audioIndex)
        *audioIndex = -1;
    return 0;
}

void CBaseInputSource::StartReadingAhead() {}

std::wstring CBaseInputSource::GetStatistics()
{
    return {};
}

void CBaseInputSource::SetThreads(uint32_t openThreadId, uint32_t playThreadId)
{
    m_openThreadId = openThreadId;
    m_playThreadId = playThreadId;
}

void CBaseInputSource::SetRenderer(std::shared_ptr<IVideoRender> renderer)
{
    m_renderer = std::move(renderer);
}
