#pragma once
// Sends the captured picture as an NDI source under the published name. The
// sender clocks video, so the send call itself paces the pictures.
#include "ndi/OvNdiTypes.h"
#include "outputs/CCaptureOutput.h"

class CNdiOutput final : public CCaptureOutput {
public:
    explicit CNdiOutput(CRenderTargetCapture* capture);

    // The description every picture is sent with (its size, data and FourCC set per picture).
    const NDIlib_video_frame_v2_t& FrameDescription() const { return m_frame; }

private:
    ~CNdiOutput() override;

    bool openSender(const std::wstring& name, int32_t width, int32_t height) override;
    void sendPicture(const uint8_t* pixels, int32_t width, int32_t height, int32_t stride) override;
    void closeSender() override;

    NDIlib_send_instance_t m_sender = nullptr;
    bool m_initialised = false;
    NDIlib_video_frame_v2_t m_frame;
};
