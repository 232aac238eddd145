#pragma once
// The two checks around every GL call of the renderer: pending errors are
// drained before the call and the call's own errors are read after it. Both
// only log (at most a few lines per call site, then one in a thousand); an
// error never changes what an operation returns.
#include <GL/glew.h>

#include <atomic>
#include <cstdint>

namespace GlErrors {

struct CallSite {
    const char* call;
    const char* file;
    int line;
    std::atomic<uint32_t> errors{0};
};

// Reads errors left by earlier calls until none is left.
void drain();
// Reads the errors of the call just made; always true.
bool check(CallSite& site);

// Total number of GL errors seen in this process (for tests).
uint64_t errorCount();

template <class F>
auto checked(CallSite& site, F&& call)
{
    drain();
    auto result = call();
    check(site);
    return result;
}

} // namespace GlErrors

// Runs a GL call between the two checks: GL_CALL(glBindTexture(GL_TEXTURE_2D, id));
#define GL_CALL(call)                                                         \
    do {                                                                      \
        static GlErrors::CallSite glCallSite_{#call, __FILE__, __LINE__, {}}; \
        GlErrors::drain();                                                    \
        call;                                                                 \
        GlErrors::check(glCallSite_);                                         \
    } while (0)

// The same for a call whose result is used: GLint l = GL_VALUE(glGetUniformLocation(p, n));
#define GL_VALUE(call)                                                                \
    ([&]() {                                                                          \
        static GlErrors::CallSite glCallSite_{#call, __FILE__, __LINE__, {}};         \
        return GlErrors::checked(glCallSite_, [&]() { return call; });                \
    }())
