#pragma once
// Owning pointer to a COM-style interface: Release on destruction.
#include "comlite/IUnknown.h"

#include <utility>

template <class T>
class OvComPtr {
public:
    OvComPtr() = default;
    // Takes over a reference the caller already owns (e.g. from a create call).
    static OvComPtr adopt(T* p)
    {
        OvComPtr r;
        r.m_p = p;
        return r;
    }
    OvComPtr(const OvComPtr& o) : m_p(o.m_p)
    {
        if (m_p)
            m_p->AddRef();
    }
    OvComPtr(OvComPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    OvComPtr& operator=(OvComPtr o) noexcept
    {
        std::swap(m_p, o.m_p);
        return *this;
    }
    ~OvComPtr() { reset(); }

    void reset()
    {
        if (T* p = std::exchange(m_p, nullptr))
            p->Release();
    }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // Out-parameter form for create calls: releases what it held first.
    T** put()
    {
        reset();
        return &m_p;
    }
    T* detach() { return std::exchange(m_p, nullptr); }

private:
    T* m_p = nullptr;
};
