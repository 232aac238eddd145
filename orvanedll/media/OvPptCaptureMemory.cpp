#include "media/OvPptCaptureMemory.h"

#include "media/OvMediaLog.h"

OvPptCaptureMemory::OvPptCaptureMemory(const QString &name)
{
    m_memory.setNativeKey(name);
}

OvPptCaptureMemory::~OvPptCaptureMemory()
{
    m_reader.reset();
    if (m_memory.isAttached())
        m_memory.detach();
}

bool OvPptCaptureMemory::attach()
{
    if (!m_memory.attach(QSharedMemory::ReadWrite)) {
        qCWarning(lcMedia, "capture memory %s not attached: %s", qPrintable(m_memory.nativeKey()),
                  qPrintable(m_memory.errorString()));
        return false;
    }
    if (m_memory.size() < OvPptFrameReader::headerBytes) {
        qCWarning(lcMedia, "capture memory %s is too small", qPrintable(m_memory.nativeKey()));
        m_memory.detach();
        return false;
    }
    OvPptFrameReader::Block block;
    block.data = static_cast<unsigned char *>(m_memory.data());
    block.size = m_memory.size();
    block.lock = [this] { m_memory.lock(); };
    block.unlock = [this] { m_memory.unlock(); };
    m_reader = std::make_unique<OvPptFrameReader>(block);
    return true;
}
