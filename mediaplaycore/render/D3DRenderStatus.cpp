#include "render/D3DRenderStatus.h"

Q_LOGGING_CATEGORY(lcD3DRender, "orvane.render.d3d9")

void D3DRenderStatus::setSink(Sink sink)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sink = std::move(sink);
}

bool D3DRenderStatus::reportOnce(int32_t code, const std::string& key, const std::string& text)
{
    Sink sink;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_seen.insert({code, key}).second)
            return false;
        sink = m_sink;
    }
    qCWarning(lcD3DRender).noquote() << QString::fromStdString(text);
    if (sink)
        sink(code, text);
    return true;
}

void D3DRenderStatus::forget(int32_t code, const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seen.erase({code, key});
}
