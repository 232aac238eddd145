#include "comlite/OvBstr.h"
#include "comlite/OvComPtr.h"
#include "comlite/OvDispatchImpl.h"
#include "comlite/OvRefCount.h"

#include <gtest/gtest.h>

#include <cwchar>

TEST(ComliteResults, CodesHaveThePlatformValues)
{
    EXPECT_EQ(static_cast<uint32_t>(E_FAIL), 0x80004005u);
    EXPECT_EQ(static_cast<uint32_t>(E_NOTIMPL), 0x80004001u);
    EXPECT_EQ(static_cast<uint32_t>(E_NOINTERFACE), 0x80004002u);
    EXPECT_EQ(static_cast<uint32_t>(E_POINTER), 0x80004003u);
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
    EXPECT_TRUE(FAILED(E_FAIL));
}

TEST(ComliteGuid, TextRoundTrip)
{
    GUID g{};
    ASSERT_TRUE(OvGuidFromText("{88B8BD51-5F4F-472D-9BE5-5E239C532800}", &g));
    EXPECT_EQ(g.Data1, 0x88B8BD51u);
    EXPECT_EQ(g.Data2, 0x5F4F);
    EXPECT_EQ(g.Data4[7], 0x00);
    char text[39];
    OvGuidToText(g, text);
    EXPECT_STREQ(text, "{88B8BD51-5F4F-472D-9BE5-5E239C532800}");
    GUID bare{};
    ASSERT_TRUE(OvGuidFromText("88b8bd51-5f4f-472d-9be5-5e239c532800", &bare));
    EXPECT_EQ(g, bare);
}

TEST(ComliteGuid, RejectsMalformedText)
{
    GUID g{};
    for (const char* bad : {"", "{88B8BD51-5F4F-472D-9BE5-5E239C532800", "{88B8BD51-5F4F-472D-9BE5-5E239C53280}",
                            "{88B8BD51-5F4F-472D-9BE5-5E239C5328000}", "{X8B8BD51-5F4F-472D-9BE5-5E239C532800}"})
        EXPECT_FALSE(OvGuidFromText(bad, &g)) << bad;
    EXPECT_FALSE(OvGuidFromText(nullptr, &g));
}

TEST(ComliteBstr, AllocKeepsLengthAndText)
{
    BSTR s = SysAllocString(L"Orvane");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SysStringLen(s), 6u);
    EXPECT_EQ(std::wcscmp(s, L"Orvane"), 0);
    SysFreeString(s);

    const wchar_t withZero[] = {L'a', L'\0', L'b'};
    BSTR z = SysAllocStringLen(withZero, 3);
    EXPECT_EQ(SysStringLen(z), 3u);
    EXPECT_EQ(z[2], L'b');
    EXPECT_EQ(z[3], L'\0');
    SysFreeString(z);

    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
}

namespace {
struct ITestDual : IDispatch {
    virtual HRESULT Own() = 0;
};

class TestDual final : public OvDispatchImpl<ITestDual> {
public:
    explicit TestDual(int* deleted) : m_deleted(deleted) {}
    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return m_ref.increment(); }
    ULONG Release() override
    {
        const ULONG n = m_ref.decrement();
        if (n == 0) {
            ++*m_deleted;
            delete this;
        }
        return n;
    }
    HRESULT Own() override { return S_OK; }

private:
    OvRefCount m_ref;
    int* m_deleted;
};
} // namespace

TEST(ComliteDispatch, AutomationSlotsAnswerNotImplemented)
{
    int deleted = 0;
    auto p = OvComPtr<TestDual>::adopt(new TestDual(&deleted));
    UINT count = 7;
    EXPECT_EQ(p->GetTypeInfoCount(&count), E_NOTIMPL);
    EXPECT_EQ(count, 0u);
    ITypeInfo* info = reinterpret_cast<ITypeInfo*>(1);
    EXPECT_EQ(p->GetTypeInfo(0, 0, &info), E_NOTIMPL);
    EXPECT_EQ(info, nullptr);
    EXPECT_EQ(p->GetIDsOfNames(IID_IUnknown, nullptr, 0, 0, nullptr), E_NOTIMPL);
    EXPECT_EQ(p->Invoke(0, IID_IUnknown, 0, 0, nullptr, nullptr, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(p->Own(), S_OK);
}

TEST(ComliteComPtr, ReleasesExactlyOnce)
{
    int deleted = 0;
    {
        auto a = OvComPtr<TestDual>::adopt(new TestDual(&deleted));
        OvComPtr<TestDual> b = a;
        OvComPtr<TestDual> c = std::move(b);
        EXPECT_FALSE(b);
        a.reset();
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 1);
}
