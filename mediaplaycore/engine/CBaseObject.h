#pragma once
// Base of every named, reference-counted engine object.
#include "comlite/OvComTypes.h"

#include <atomic>
#include <string>

class CBaseObject {
public:
    explicit CBaseObject(const wchar_t* className);
    virtual ~CBaseObject();

    // Drops one reference; the last one destroys the object and answers 0.
    virtual ULONG Release();
    // Adds one reference and answers the new count (at least 1).
    ULONG AddRefObject();

    int32_t RefCount() const { return m_refCount.load(); }
    const std::string& ClassName() const { return m_className; }

    // Objects alive in the process, for leak checks.
    static int32_t LiveObjectCount();

    CBaseObject(const CBaseObject&) = delete;
    CBaseObject& operator=(const CBaseObject&) = delete;

private:
    std::atomic<int32_t> m_refCount{1};
    std::atomic<bool> m_destroying{false};
    std::string m_className;
};
