#include "comlite/OvComTypes.h"

#include <cctype>
#include <cstdio>

void OvGuidToText(const GUID& g, char out[39])
{
    std::snprintf(out, 39, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  g.Data1, g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3],
                  g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
}

namespace {
bool readHexField(const char*& p, int digits, uint64_t* value)
{
    uint64_t v = 0;
    for (int i = 0; i < digits; ++i, ++p) {
        const char c = *p;
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
        v = v * 16 + static_cast<uint64_t>(std::isdigit(static_cast<unsigned char>(c))
                                               ? c - '0'
                                               : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10);
    }
    *value = v;
    return true;
}

bool expectChar(const char*& p, char c)
{
    if (*p != c)
        return false;
    ++p;
    return true;
}
} // namespace

bool OvGuidFromText(const char* text, GUID* guid)
{
    if (!text || !guid)
        return false;
    const char* p = text;
    const bool braced = *p == '{';
    if (braced)
        ++p;
    uint64_t d1, d2, d3, b[8];
    if (!readHexField(p, 8, &d1) || !expectChar(p, '-') || !readHexField(p, 4, &d2)
        || !expectChar(p, '-') || !readHexField(p, 4, &d3) || !expectChar(p, '-')
        || !readHexField(p, 2, &b[0]) || !readHexField(p, 2, &b[1]) || !expectChar(p, '-'))
        return false;
    for (int i = 2; i < 8; ++i)
        if (!readHexField(p, 2, &b[i]))
            return false;
    if (braced && !expectChar(p, '}'))
        return false;
    if (*p != '\0')
        return false;
    guid->Data1 = static_cast<uint32_t>(d1);
    guid->Data2 = static_cast<uint16_t>(d2);
    guid->Data3 = static_cast<uint16_t>(d3);
    for (int i = 0; i < 8; ++i)
        guid->Data4[i] = static_cast<uint8_t>(b[i]);
    return true;
}
