#include "comlite/OvBstr.h"

#include <cstdlib>
#include <cwchar>
#include <limits>

namespace {
// The length (in characters) is stored in front of the first character, as
// the platform's strings do, so SysStringLen works for embedded zeros too.
struct BstrHeader {
    uint64_t length;
};

BstrHeader* headerOf(BSTR text)
{
    return reinterpret_cast<BstrHeader*>(reinterpret_cast<char*>(text) - sizeof(BstrHeader));
}
} // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
    const size_t maxChars = (std::numeric_limits<size_t>::max() - sizeof(BstrHeader)) / sizeof(OLECHAR) - 1;
    if (static_cast<size_t>(length) > maxChars)  // only reachable where size_t is 32 bits
        return nullptr;
    void* block = std::malloc(sizeof(BstrHeader) + (static_cast<size_t>(length) + 1) * sizeof(OLECHAR));
    if (!block)
        return nullptr;
    auto* header = static_cast<BstrHeader*>(block);
    header->length = length;
    BSTR result = reinterpret_cast<BSTR>(header + 1);
    if (text)
        std::wmemcpy(result, text, length);
    else
        std::wmemset(result, L'\0', length);
    result[length] = L'\0';
    return result;
}

BSTR SysAllocString(const OLECHAR* text)
{
    if (!text)
        return nullptr;
    return SysAllocStringLen(text, static_cast<UINT>(std::wcslen(text)));
}

void SysFreeString(BSTR text)
{
    if (text)
        std::free(headerOf(text));
}

UINT SysStringLen(BSTR text)
{
    return text ? static_cast<UINT>(headerOf(text)->length) : 0;
}
