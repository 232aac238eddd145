#include "spout/OvSpoutLibrary.h"

#include <algorithm>
#include <cstring>
#include <new>

OvSpoutLibrary* GetSpout()
{
    return new (std::nothrow) OvSpoutLibrary();
}

int32_t OvSpoutLibrary::senderCount()
{
    m_senderNames = OvSpoutReceiver::senderNames();
    std::sort(m_senderNames.begin(), m_senderNames.end());
    return static_cast<int32_t>(m_senderNames.size());
}

bool OvSpoutLibrary::senderName(int32_t index, char* name, int32_t bufferSize) const
{
    if (!name || bufferSize <= 0)
        return false;
    name[0] = '\0';
    if (index < 0 || static_cast<size_t>(index) >= m_senderNames.size())
        return false;
    const std::string& found = m_senderNames[static_cast<size_t>(index)];
    if (found.size() >= static_cast<size_t>(bufferSize))
        return false;
    std::memcpy(name, found.c_str(), found.size() + 1);
    return true;
}

bool OvSpoutLibrary::senderInfo(const char* name, uint32_t* width, uint32_t* height, uintptr_t* shareHandle,
                                uint32_t* format)
{
    OvSpoutReceiver::SenderInfo info;
    const bool found = name && OvSpoutReceiver::senderInfo(name, &info);
    if (width)
        *width = info.width;
    if (height)
        *height = info.height;
    if (shareHandle)
        *shareHandle = 0;
    if (format)
        *format = info.format;
    return found;
}

bool OvSpoutLibrary::handOverDirect3D9(void*, void*)
{
    m_error = "Direct3D 9 texture sharing is not available; pictures travel through shared memory";
    return false;
}

bool OvSpoutLibrary::createReceiver(const char* name, uint32_t* width, uint32_t* height, bool)
{
    if (!name || !*name || !width || !height)
        return false;
    m_receiverName = name;
    OvSpoutReceiver::SenderInfo info;
    if (OvSpoutReceiver::senderInfo(m_receiverName, &info)) {
        *width = info.width;
        *height = info.height;
    }
    return true;
}

bool OvSpoutLibrary::receiveIntoTexture(const char*, void*, uint32_t, uint32_t)
{
    return false;
}

bool OvSpoutLibrary::receiveIntoMemory(const char* name, uint32_t* width, uint32_t* height, uint8_t* pixels,
                                       uint32_t format, bool invert, uint32_t)
{
    const std::string sender = name && *name ? std::string(name) : m_receiverName;
    return m_receiver.receive(sender, pixels, width, height, format, invert) == OvSpoutReceiver::Result::Picture;
}

void OvSpoutLibrary::releaseReceiver()
{
    m_receiver.release();
    m_receiverName.clear();
}

bool OvSpoutLibrary::createSender(const char* name, uint32_t width, uint32_t height, uint32_t)
{
    if (m_sender.create(name ? name : "", width, height))
        return true;
    m_error = m_sender.lastError();
    return false;
}

bool OvSpoutLibrary::sendImage(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t format, bool invert,
                               uint32_t stride)
{
    return m_sender.send(pixels, width, height, format, invert, stride);
}

void OvSpoutLibrary::releaseSender(uint32_t)
{
    m_sender.release();
}

void OvSpoutLibrary::release()
{
    releaseReceiver();
    releaseSender(0);
    delete this;
}
