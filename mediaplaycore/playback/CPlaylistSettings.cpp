// Settings the host gives a play list, handed on to every file: audio
// property and volume, decoding, streams, preview, audio device bindings,
// and replacing a file's path or preview picture.
#include "playback/CPlaylist.h"

#include "comlite/OvComOut.h"
#include "engine/CEffectInstance.h"
#include "playback/CFileRender.h"

#include <cstring>
#include <cwchar>

namespace {
constexpr size_t kChannelMapFloats = 32 * 32;  // 4096 bytes

} // namespace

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
