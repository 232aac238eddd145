#pragma once
// Reference-counted base of every object the software device hands out. The
// creator's reference is the first; the object deletes itself on the last
// Release. Only IUnknown is answered by QueryInterface.
#include "comlite/IUnknown.h"
#include "comlite/OvRefCount.h"

template <class Interface>
class D3D9Object : public Interface {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown) {
            *ppv = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return m_refs.increment(); }
    ULONG Release() override
    {
        const ULONG left = m_refs.decrement();
        if (left == 0)
            delete this;
        return left;
    }
    int32_t refCount() const { return m_refs.value(); }

protected:
    virtual ~D3D9Object() = default;

private:
    OvRefCount m_refs;
};

// The root interface every device object derives from (IUnknown with a
// virtual destructor for the software objects).
struct D3D9Unknown : IUnknown {
    virtual ~D3D9Unknown() = default;
};
