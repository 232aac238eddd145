#pragma once
// A debug overlay: shows the play statistics of one media as text.
#include "engine/CBaseObject.h"
#include "engine/CCriticalData.h"
#include "interfaces/IOrvaneRenderDebug.h"
#include "interfaces/RenderTypes.h"

#include <string>

class CRenderDebug : public IOrvaneRenderDebug, public CCriticalData, public CBaseObject {
public:
    CRenderDebug();

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return AddRefObject(); }
    ULONG Release() override { return CBaseObject::Release(); }

    HRESULT SetName(const wchar_t* name) override;
    HRESULT SetObject(IOrvaneRenderObject* object) override;

    // Engine side (render thread).
    bool Update() override;
    IOrvaneRenderObject* CommittedObject() const { return m_committedObject; }
    const std::wstring& CommittedName() const { return m_committedName; }
    RenderObjectId Texture() const { return m_texture; }
    void SetTexture(RenderObjectId id) { m_texture = id; }

private:
    ~CRenderDebug() override;

    std::wstring m_pendingName;
    IOrvaneRenderObject* m_pendingObject = nullptr;
    std::wstring m_committedName;
    IOrvaneRenderObject* m_committedObject = nullptr;
    RenderObjectId m_texture = 0;
};
