#pragma once
// The GLSL texts compiled into the library (shaders/*.glsl), by file name
// without its suffix.
#include <string>

class GlShaderTexts {
public:
    // The text, or an empty one when no file of that name exists.
    static const std::string& text(const std::string& name);
};
