#include "paint/GlProbe.h"

#include "paint/COpenGlPaint.h"

bool GlProbe::canRender(std::string* reason)
{
    COpenGlPaint renderer;
    const int32_t result = renderer.Init(0, 0, 0);
    if (result != 0) {
        *reason = result == GL_INIT_NO_VECTOR ? "the vector layer's program does not build"
                                              : "no GL context with GLSL ES 3.00 and framebuffer objects";
        return false;
    }
    CELLEffectMgr* main = renderer.effectFor("main");
    const bool built = main && main->useTechnique("high") && main->active()->isBuilt();
    if (main)
        main->end();
    if (!built) {
        *reason = "the main program does not build: " + (main ? main->lastBuildLog() : std::string("no text"));
        return false;
    }
    reason->clear();
    return true;
}
