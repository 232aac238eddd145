#pragma once
// A renderer that draws nothing and records every call: tests check what the
// engine asked of it. Ids are issued from 1 upward in each of the five stores
// and never reused. Header-only, for suites that link the player-core interfaces.
#include "interfaces/IVideoRender.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <map>
#include <mutex>
#include <string>
#include <vector>

class OvRecordingVideoRender : public IVideoRender {
public:
    struct Texture {
        int32_t width = 0;
        int32_t height = 0;
        int32_t kind = 0;
        int32_t format = 0;
        int uploads = 0;
    };

    // "Name(arguments)" of every call, in order.
    std::vector<std::string> calls() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    int count(const std::string& prefix) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int n = 0;
        for (const std::string& c : m_calls)
            n += c.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
        return n;
    }
    void clearCalls()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.clear();
    }
    bool hasTexture(RenderObjectId id) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_textures.count(id) != 0;
    }
    size_t textureCount() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_textures.size();
    }
    std::vector<DrawRequest> drawRequests() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_draws;
    }

    int32_t Init(HWND, int32_t, uint32_t) override { return record("Init"), 0; }
    bool Uninit() override { return record("Uninit"); }
    bool SetVerticalSync(int32_t on) override { return record("SetVerticalSync", on); }
    bool GetAntiAliasMax(int32_t* level) override { return set(level, 0), record("GetAntiAliasMax"); }
    bool SetAntiAlias(int32_t samples) override { return record("SetAntiAlias", samples); }
    bool GetAntiAlias(int32_t* level) override { return set(level, 1), record("GetAntiAlias"); }
    bool GetMaxTextureSize(int32_t* w, int32_t* h) override { return set(w, 8192), set(h, 8192), record("GetMaxTextureSize"); }
    bool CreateWarp(const wchar_t*, RenderObjectId* id) override { return issue(m_nextWarp, id), record("CreateWarp", id ? *id : 0); }
    bool RemoveWarp(RenderObjectId id) override { return record("RemoveWarp", id); }
    bool CreateDisplayTarget(HWND, RenderObjectId* id, int32_t, int32_t) override
    {
        return issue(m_nextDisplay, id), record("CreateDisplayTarget", id ? *id : 0);
    }
    bool ResetDisplayTarget(RenderObjectId id, int32_t, int32_t) override { return record("ResetDisplayTarget", id); }
    bool ReleaseDisplayTarget(RenderObjectId id) override { return record("ReleaseDisplayTarget", id); }
    bool BeginScene() override { return record("BeginScene"); }
    bool EndScene() override { return record("EndScene"); }
    bool EnableAlphaBlend(int32_t mode) override { return record("EnableAlphaBlend", mode); }
    bool SetRenderTarget(int32_t kind, RenderObjectId id) override
    {
        m_targetKind = kind;
        m_targetId = id;
        return record("SetRenderTarget", id);
    }
    bool GetRenderTarget(int32_t* kind, RenderObjectId* id) override
    {
        return set(kind, m_targetKind), set(id, m_targetId), record("GetRenderTarget");
    }
    bool SetCamera(const RenderCamera* camera) override
    {
        if (camera)
            m_camera = *camera;
        return record("SetCamera");
    }
    void GetCamera(RenderCamera* camera) override
    {
        if (camera)
            *camera = m_camera;
        record("GetCamera");
    }
    bool SetViewport(const RenderViewport* v) override
    {
        if (v)
            m_viewport = *v;
        return record("SetViewport");
    }
    bool GetViewport(RenderViewport* v) override
    {
        if (v)
            *v = m_viewport;
        return record("GetViewport");
    }
    bool SetDrawMode(int32_t mode) override { return m_drawMode = mode, record("SetDrawMode", mode); }
    bool GetDrawMode(int32_t* mode) override { return set(mode, m_drawMode), record("GetDrawMode"); }
    bool CreateTexture(int32_t w, int32_t h, int32_t kind, int32_t createNow, RenderObjectId* id) override
    {
        if (!id)
            return record("CreateTexture", 0) && false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            *id = ++m_nextTexture;
            m_textures[*id] = Texture{w, h, kind, createNow, 0};
        }
        return record("CreateTexture", *id);
    }
    bool CreateTextureFromResource(int32_t w, int32_t h, void*, int32_t, RenderObjectId* id) override
    {
        return CreateTexture(w, h, 3, 1, id);
    }
    bool CreateTextureFromFile(int32_t w, int32_t h, const wchar_t*, RenderObjectId* id) override
    {
        return CreateTexture(w, h, 4, 1, id);
    }
    bool ReleaseTexture(RenderObjectId id) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_textures.erase(id);
        }
        return record("ReleaseTexture", id);
    }
    bool GetTextureSize(RenderObjectId id, int32_t* w, int32_t* h) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_textures.find(id);
        if (it == m_textures.end())
            return false;
        set(w, it->second.width);
        set(h, it->second.height);
        return true;
    }
    int32_t GetTextureFormat(RenderObjectId id) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_textures.find(id);
        return it == m_textures.end() ? 0 : it->second.format;
    }
    int32_t UpdateTexture(AVFrame* frame, RenderObjectId, const TextureUploadParams*, RenderObjectId id) override
    {
        bool known;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_textures.find(id);
            known = it != m_textures.end();
            if (known)
                ++it->second.uploads;
        }
        if (frame)
            av_frame_unref(frame);  // taken over, as a renderer does
        record("UpdateTexture", id);
        return known ? 0 : -1;
    }
    bool CreateVideoProcessor(const VideoProcessorDesc*, RenderObjectId* id) override
    {
        return issue(m_nextProcessor, id), record("CreateVideoProcessor", id ? *id : 0);
    }
    bool ReleaseVideoProcessor(RenderObjectId id) override { return record("ReleaseVideoProcessor", id); }
    bool DrawTexture(RenderObjectId id, const PointRect*, const PointRect*, const DrawRequest* request) override
    {
        if (request) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_draws.push_back(*request);
            m_draws.back().properties = nullptr;  // points into the caller's frame
        }
        return record("DrawTexture", id);
    }
    int32_t Present(RenderObjectId id) override { return record("Present", id), PRESENT_OK; }
    bool Clear(uint32_t argb) override { return record("Clear", argb); }
    bool FillRects(const FillRect*, int32_t count, uint32_t) override { return record("FillRects", count); }
    bool DrawShape(const PointRect*, const ShapeStyle*) override { return record("DrawShape"); }
    bool DrawPolygon(const PointList*, const LineStyle*) override { return record("DrawPolygon"); }
    bool CreateFont(const wchar_t*, int32_t, int32_t, RenderObjectId* id) override
    {
        return issue(m_nextFont, id), record("CreateFont", id ? *id : 0);
    }
    bool ReleaseFont(RenderObjectId id) override { return record("ReleaseFont", id); }
    bool DrawText(RenderObjectId font, const wchar_t*, const TextPlacement*) override { return record("DrawText", font); }
    bool SetBlendMode(int32_t mode) override { return record("SetBlendMode", mode); }
    bool SaveTextureToFile(RenderObjectId id, int32_t, const PointRect*, const wchar_t*) override
    {
        return record("SaveTextureToFile", id);
    }
    bool CopyTexture(RenderObjectId source, RenderObjectId) override { return record("CopyTexture", source); }
    bool CaptureDisplayTarget(RenderObjectId target, RenderObjectId) override { return record("CaptureDisplayTarget", target); }
    bool DownloadTexture(RenderObjectId id) override { return record("DownloadTexture", id); }
    bool ReadTexture(RenderObjectId id, const int32_t*, void* buffer, int32_t, int32_t* bufferSize) override
    {
        int32_t w = 0, h = 0;
        const bool known = GetTextureSize(id, &w, &h);
        record("ReadTexture", id);
        if (!known || !buffer || !bufferSize || *bufferSize < w * h * 4)
            return false;
        std::fill_n(static_cast<uint8_t*>(buffer), static_cast<size_t>(w) * h * 4, uint8_t(0x7F));
        return true;
    }
    bool LoadSurfaceFromFile(const wchar_t*, IUnknown** s) override { return set(s, nullptr), record("LoadSurfaceFromFile") && false; }
    bool LoadSurfaceFromMemory(const void*, int32_t, IUnknown** s) override { return set(s, nullptr), record("LoadSurfaceFromMemory") && false; }
    bool CreateSurfaceFromPixels(const uint32_t*, int32_t, int32_t, int32_t, IUnknown** s) override
    {
        return set(s, nullptr), record("CreateSurfaceFromPixels") && false;
    }
    bool ReleaseObject(IUnknown* object) override
    {
        if (object)
            object->Release();
        return record("ReleaseObject") && object != nullptr;
    }
    bool ResetDevice() override { return record("ResetDevice"); }
    void* GetNativeTexture(RenderObjectId id) override { return record("GetNativeTexture", id), nullptr; }
    int32_t TestDevice() override { return record("TestDevice"), DEVICE_READY; }
    IOutEffect* CreateOutEffect(const wchar_t*) override { return record("CreateOutEffect"), nullptr; }
    bool InitDxInterop() override { return record("InitDxInterop") && false; }
    bool SetSharedDevice(IDirect3DDevice9Ex*) override { return record("SetSharedDevice") && false; }

private:
    bool record(const char* name, uint64_t arg = UINT64_MAX)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(arg == UINT64_MAX ? std::string(name) : std::string(name) + "(" + std::to_string(arg) + ")");
        return true;
    }
    template <class T, class V>
    static void set(T* out, V value)
    {
        if (out)
            *out = value;
    }
    void issue(RenderObjectId& counter, RenderObjectId* id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (id)
            *id = ++counter;
    }

    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
    std::map<RenderObjectId, Texture> m_textures;
    std::vector<DrawRequest> m_draws;
    RenderObjectId m_nextTexture = 0;
    RenderObjectId m_nextDisplay = 0;
    RenderObjectId m_nextProcessor = 0;
    RenderObjectId m_nextFont = 0;
    RenderObjectId m_nextWarp = 0;
    int32_t m_targetKind = 0;
    RenderObjectId m_targetId = 0;
    RenderCamera m_camera{};
    RenderViewport m_viewport{};
    int32_t m_drawMode = DRAW_MODE_3D;
};
