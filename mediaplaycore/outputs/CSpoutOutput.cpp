#include "outputs/CSpoutOutput.h"

#include "outputs/OutputsLog.h"
#include "spout/OvSpoutLibrary.h"
#include "spout/OvSpoutSender.h"

#include <QString>

namespace {
constexpr uint32_t kGlBgra = 0x80E1;
} // namespace

CSpoutOutput::CSpoutOutput(CRenderTargetCapture* capture)
    : CCaptureOutput(L"SpoutOutput", capture, L"SpoutOutput")
{
}

CSpoutOutput::~CSpoutOutput()
{
    shutDown();
}

bool CSpoutOutput::openSender(const std::wstring& name, int32_t width, int32_t height)
{
    const QByteArray local = QString::fromStdWString(name).toLocal8Bit();
    if (local.size() > static_cast<int>(OvSpoutSender::kMaxNameBytes)) {
        qCWarning(lcOutputs, "Spout output: the sender name is longer than %d bytes, not started",
                  static_cast<int>(OvSpoutSender::kMaxNameBytes));
        return false;
    }
    if (width <= 0 || height <= 0) {
        qCWarning(lcOutputs, "Spout output: no picture size set, not started");
        return false;
    }
    m_library = GetSpout();
    if (!m_library || !m_library->createSender(local.constData(), static_cast<uint32_t>(width),
                                               static_cast<uint32_t>(height), 0)) {
        qCWarning(lcOutputs, "Spout output: the sender \"%s\" could not be created: %s, not started",
                  local.constData(), m_library ? m_library->lastError().c_str() : "no library");
        closeSender();
        return false;
    }
    return true;
}

void CSpoutOutput::sendPicture(const uint8_t* pixels, int32_t width, int32_t height, int32_t stride)
{
    // Each picture goes at its own size: a size change while running must not
    // send a buffer read at the old one.
    m_library->sendImage(pixels, static_cast<uint32_t>(width), static_cast<uint32_t>(height), kGlBgra, false,
                         static_cast<uint32_t>(stride));
}

void CSpoutOutput::closeSender()
{
    if (!m_library)
        return;
    m_library->releaseSender(0);
    m_library->release();
    m_library = nullptr;
}
