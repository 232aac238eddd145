#include "engine/CBaseObject.h"

#include <QString>

namespace {
std::atomic<int32_t> g_liveObjects{0};
}

CBaseObject::CBaseObject(const wchar_t* className)
{
    if (className)
        m_className = QString::fromWCharArray(className).toStdString();
    ++g_liveObjects;
}

CBaseObject::~CBaseObject()
{
    --g_liveObjects;
}

ULONG CBaseObject::Release()
{
    const int32_t now = --m_refCount;
    if (m_destroying.load())
        return 0;  // released from inside the destructor: never a second destruction
    if (now > 0)
        return static_cast<ULONG>(now);
    // Back to 1 so that AddRef/Release pairs made during destruction stay balanced.
    m_refCount.store(1);
    m_destroying.store(true);
    delete this;
    return 0;
}

ULONG CBaseObject::AddRefObject()
{
    const int32_t now = ++m_refCount;
    return now < 1 ? 1u : static_cast<ULONG>(now);
}

int32_t CBaseObject::LiveObjectCount()
{
    return g_liveObjects.load();
}
