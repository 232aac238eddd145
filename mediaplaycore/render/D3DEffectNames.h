#pragma once
// Effect names and the resources their texts live in: "main" is 301, the
// named picture effects 302 to 341 (exact, case-sensitive names).
#include <string>

class D3DEffectNames {
public:
    static constexpr int kMainResource = 301;
    // 0 for a name that is no effect.
    static int resourceFor(const std::wstring& name);
};
