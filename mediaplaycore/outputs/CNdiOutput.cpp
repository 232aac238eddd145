#include "outputs/CNdiOutput.h"

#include "ndi/OvNdiApi.h"
#include "outputs/OutputsLog.h"

#include <QString>

#include <limits>

CNdiOutput::CNdiOutput(CRenderTargetCapture* capture) : CCaptureOutput(L"NdiOutput", capture, L"NdiOutput")
{
    m_frame.FourCC = NDIlib_FourCC_type_UYVY;
    m_frame.frame_rate_N = 30000;
    m_frame.frame_rate_D = 1001;
    m_frame.picture_aspect_ratio = 0;
    m_frame.frame_format_type = NDIlib_frame_format_type_progressive;
    m_frame.timecode = std::numeric_limits<int64_t>::max();  // NDI synthesises it
    m_frame.line_stride_in_bytes = 0;
}

CNdiOutput::~CNdiOutput()
{
    shutDown();
}

bool CNdiOutput::openSender(const std::wstring& name, int32_t, int32_t)
{
    if (!m_initialised) {
        if (!NDIlib_initialize()) {
            qCWarning(lcOutputs, "NDI output: the NDI library could not be initialised, not started");
            return false;
        }
        m_initialised = true;
    }
    if (m_sender)
        return true;
    const QByteArray utf8 = QString::fromStdWString(name).toUtf8();
    NDIlib_send_create_t settings;
    settings.p_ndi_name = utf8.constData();
    settings.clock_video = true;
    settings.clock_audio = true;
    m_sender = NDIlib_send_create(&settings);
    if (!m_sender) {
        qCWarning(lcOutputs, "NDI output: the source \"%s\" could not be created, not started", utf8.constData());
        closeSender();
        return false;
    }
    return true;
}

void CNdiOutput::sendPicture(const uint8_t* pixels, int32_t width, int32_t height, int32_t stride)
{
    m_frame.xres = width;
    m_frame.yres = height;
    // The send only reads the picture (and is done with it when it returns).
    m_frame.p_data = const_cast<uint8_t*>(pixels);
    m_frame.line_stride_in_bytes = stride;
    m_frame.FourCC = NDIlib_FourCC_type_BGRX;
    NDIlib_send_send_video_v2(m_sender, &m_frame);
}

void CNdiOutput::closeSender()
{
    if (m_sender)
        NDIlib_send_destroy(m_sender);
    m_sender = nullptr;
    if (m_initialised)
        NDIlib_destroy();
    m_initialised = false;
}
