#include "engine/CRenderDebug.h"

CRenderDebug::CRenderDebug() : CBaseObject(L"RenderDebug"), m_pendingName(L"RenderDebug"), m_committedName(L"RenderDebug")
{
}

CRenderDebug::~CRenderDebug()
{
    if (m_pendingObject)
        m_pendingObject->Release();
    if (m_committedObject)
        m_committedObject->Release();
}

HRESULT CRenderDebug::QueryInterface(REFIID, void** ppv)
{
    if (ppv)
        *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT CRenderDebug::SetName(const wchar_t* name)
{
    return WriteLocked([&] { m_pendingName = name ? name : L""; });
}

HRESULT CRenderDebug::SetObject(IOrvaneRenderObject* object)
{
    return WriteLocked([&] {
        if (object == m_pendingObject)
            return;
        if (object)
            object->AddRef();
        if (m_pendingObject)
            m_pendingObject->Release();
        m_pendingObject = object;
    });
}

bool CRenderDebug::Update()
{
    if (!TryBeginRead())
        return false;
    if (m_pendingObject)
        m_pendingObject->AddRef();
    if (m_committedObject)
        m_committedObject->Release();
    m_committedObject = m_pendingObject;
    m_committedName = m_pendingName;
    EndRead();
    return true;
}
