#pragma once
// The parameters of the "Fragment" output effect, as every renderer that
// draws it takes them: named texts, integers as decimal integers, the scale
// and colour as decimal numbers; other names are ignored.
#include <cstdint>

struct OutFragmentSettings {
    int fragments = 10;
    int distance = 0;  // replaced by a quarter of the picture's width at each render
    int rotation = 0;  // degrees
    int rotationX = 90;
    int rotationY = 0;
    int rotationZ = 0;
    float scale = 0.5f;
    float color = 0.5f;

    void set(const wchar_t* name, const wchar_t* value);
};
