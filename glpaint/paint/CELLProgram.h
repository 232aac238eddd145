#pragma once
// One compiled GLSL program: its vertex shader, fragment shader and program
// names (-1 where absent).
#include <GL/glew.h>

#include <string>

struct CELLProgram {
    GLint _vHandle = -1;
    GLint _pHandle = -1;
    GLint _program = -1;

    // Compiles both texts and links them. On failure everything made is
    // deleted, the names go back to -1 and log holds the compiler's or
    // linker's message.
    bool build(const std::string& vertexText, const std::string& fragmentText, std::string* log);
    void destroy();
    bool isBuilt() const { return _program >= 0; }
};
