#pragma once
// Whether this process can draw through the OpenGL renderer at all: a
// display, a GL context with what the renderer needs, and its main program
// compiling. Makes and drops a context of its own on the calling thread.
#include <string>

class GlProbe {
public:
    static bool canRender(std::string* reason);
};
