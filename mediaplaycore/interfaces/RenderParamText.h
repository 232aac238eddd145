#pragma once
// Effect parameter values as texts, read and written the same way whatever
// the process locale (a decimal point, never a comma).
#include <cstdint>
#include <string>

class RenderParamText {
public:
    // Leading spaces are skipped and reading stops at the first character
    // that does not belong to the number; nothing readable gives 0.
    static double toDouble(const std::string& text);
    static int64_t toInt64(const std::string& text);
    static int32_t toInt(const std::string& text);
    // "true" exactly; every other text is false.
    static bool toBool(const std::string& text);
    // Six decimals, as "%f" gives in the C locale: 1920 -> "1920.000000".
    static std::string fromDouble(double value);
};
