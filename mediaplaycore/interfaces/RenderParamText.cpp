#include "interfaces/RenderParamText.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace {
const char* skipSpaces(const char* p, const char* end)
{
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v'))
        ++p;
    return p;
}
}

double RenderParamText::toDouble(const std::string& text)
{
    const char* end = text.data() + text.size();
    const char* p = skipSpaces(text.data(), end);
    if (p < end && *p == '+')
        ++p;
    double value = 0.0;
    const auto result = std::from_chars(p, end, value, std::chars_format::general);
    return result.ec == std::errc() ? value : 0.0;
}

int64_t RenderParamText::toInt64(const std::string& text)
{
    const char* end = text.data() + text.size();
    const char* p = skipSpaces(text.data(), end);
    if (p < end && *p == '+')
        ++p;
    int64_t value = 0;
    const auto result = std::from_chars(p, end, value, 10);
    if (result.ec == std::errc::result_out_of_range)
        return (p < end && *p == '-') ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return result.ec == std::errc() ? value : 0;
}

int32_t RenderParamText::toInt(const std::string& text)
{
    const int64_t v = toInt64(text);
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

bool RenderParamText::toBool(const std::string& text)
{
    return text == "true";
}

std::string RenderParamText::fromDouble(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    if (result.ec != std::errc())
        return "0.000000";
    return std::string(buffer, result.ptr);
}
