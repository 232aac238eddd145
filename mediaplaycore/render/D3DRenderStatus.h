#pragma once
// Problems of the Direct3D renderer that must not stop the render thread:
// each is logged once per object and key, and handed to the status sink the
// engine installs (the render thread never shows a message box).
#include <QLoggingCategory>

#include <functional>
#include <mutex>
#include <set>
#include <string>

Q_DECLARE_LOGGING_CATEGORY(lcD3DRender)

// Codes passed to the status sink.
enum D3DRenderStatusCode : int32_t {
    RENDER_STATUS_SWAP_CHAIN_FAILED = 1,
    RENDER_STATUS_EFFECT_FAILED = 2,
    RENDER_STATUS_PARAMETER_UNKNOWN = 3,
    RENDER_STATUS_WARP_UNAVAILABLE = 4,
    RENDER_STATUS_DEVICE_FAILED = 5,
};

class D3DRenderStatus {
public:
    using Sink = std::function<void(int32_t code, const std::string& text)>;

    void setSink(Sink sink);
    // Logs and reports the first time a (code, key) pair is seen; later
    // reports of the same pair are dropped. Returns true when reported.
    bool reportOnce(int32_t code, const std::string& key, const std::string& text);
    // Forgets the keys of one object (e.g. a warp that was removed).
    void forget(int32_t code, const std::string& key);

private:
    std::mutex m_mutex;
    Sink m_sink;
    std::set<std::pair<int32_t, std::string>> m_seen;
};
