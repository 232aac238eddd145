#pragma once
// Player-core objects for tests: every slot answers E_NOTIMPL except the
// reference counting; a test derives and overrides the few calls it needs.
// Objects start with one reference and delete themselves at zero.
#include "interfaces/IOrvaneFile.h"
#include "interfaces/IOrvanePlaylist.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "support/OvStubMediaSlots.h"
#include "support/OvStubPlayerSlots.h"

#include <atomic>

// IUnknown with a real reference count, over any interface.
template <class Interface>
class OvPerfStubUnknown : public Interface
{
public:
    virtual ~OvPerfStubUnknown() = default;
    HRESULT QueryInterface(REFIID, void **ppv) override
    {
        if (ppv)
            *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }
    ULONG refCount() const { return m_refs; }

private:
    std::atomic<ULONG> m_refs{1};
};

// Files and play lists with a real reference count.
using OvPerfStubFile = OvTest::StubFileSlots<OvPerfStubUnknown<IOrvaneFile>>;
using OvPerfStubPlaylist = OvTest::StubPlaylistSlots<OvPerfStubUnknown<IOrvanePlaylist>>;

class OvPerfStubPlayer : public OvPerfStubUnknown<OvTest::StubPlayerSlots>
{
};
