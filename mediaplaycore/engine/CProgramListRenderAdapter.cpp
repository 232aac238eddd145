// The display adapters the renderer may run on, and choosing one: the render
// thread starts on it and SetAdapter waits for the renderer's report.
#include "engine/CProgramListRender.h"

#include "engine/CRenderFrame.h"
#include "engine/CRenderTargetCapture.h"
#include "engine/OvEngineClock.h"
#include "engine/OvRendererFactory.h"
#include "engine/PTPClock.h"
#include "engine/PlayerCoreLog.h"

#include <chrono>

namespace {
// Longest wait of SetAdapter for the renderer to report; only a renderer that
// hangs in its initialisation reaches it.
constexpr int kStartReportLimitMs = 60000;

} // namespace

HRESULT CProgramListRender::GetAdapterCount(int32_t* count)
{
    if (!count)
        return E_FAIL;
    const auto& query = OvRendererFactory::instance().adapterCount;
    *count = query ? query() : 0;
    return S_OK;
}

HRESULT CProgramListRender::GetAdapterInfo(int32_t index, ADAPTER_INFO* info)
{
    int32_t count = 0;
    GetAdapterCount(&count);
    if (!info || index < 0 || index > count - 1)
        return E_FAIL;
    const auto& query = OvRendererFactory::instance().adapterInfo;
    return query && query(index, info) ? S_OK : E_FAIL;
}

HRESULT CProgramListRender::GetAdapter(int32_t* adapter)
{
    if (!adapter)
        return E_FAIL;
    *adapter = m_adapterIndex.load();
    return S_OK;
}

HRESULT CProgramListRender::SetAdapter(int32_t adapter, int32_t window)
{
    if (m_started || IsRunning())
        return E_FAIL;
    const int32_t count = m_adapterCount.load();
    m_adapterIndex.store(adapter > count - 1 || adapter < 0 ? 0 : adapter);
    m_window.store(window);
    if (!m_renderer && count > 0) {
        const auto& create = OvRendererFactory::instance().createRenderer;
        if (create)
            m_renderer = create(m_renderKind.load());
    }
    if (!m_renderer) {
        PlayerCoreLog::errorLog("SetAdapter: no renderer for render kind %d (%d adapters)", m_renderKind.load(), count);
        return E_FAIL;
    }
    {
        std::lock_guard<std::mutex> lock(m_startMutex);
        m_startState = START_PENDING;
    }
    m_stop.store(false);
    m_timing->Rearm();
    if (!Start("MainLoopRender")) {
        PlayerCoreLog::errorLog("SetAdapter: the render thread could not be started");
        return E_FAIL;
    }
    std::unique_lock<std::mutex> lock(m_startMutex);
    const bool reported = m_startSignal.wait_for(lock, std::chrono::milliseconds(kStartReportLimitMs),
                                                 [this] { return m_startState != START_PENDING; });
    if (reported && m_startState == START_SUCCEEDED) {
        m_started = true;
        return S_OK;
    }
    lock.unlock();
    if (!reported)
        PlayerCoreLog::errorLog("SetAdapter: the renderer did not report within %d ms", kStartReportLimitMs);
    m_stop.store(true);
    m_timing->Wake();
    Wait();
    return E_FAIL;
}
