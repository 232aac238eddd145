#include "engine/OvRendererChoice.h"

#include "engine/OvGlPaintLibrary.h"
#include "engine/PlayerCoreLog.h"

std::shared_ptr<IVideoRender> OvRendererChoice::create(int32_t kind, const Maker& software)
{
    if (kind == 0 || kind == kDirect3D9Ex)
        return software ? software(kind) : nullptr;
    if (kind != kOpenGl)
        return nullptr;
    if (std::shared_ptr<IVideoRender> renderer = OvGlPaintLibrary::instance().createRenderer())
        return renderer;
    QString reason;
    OvGlPaintLibrary::instance().available(&reason);
    PlayerCoreLog::errorLog("The OpenGL renderer (GlPaint) is not available (%s): drawing with the software "
                            "Direct3D device instead",
                            qPrintable(reason));
    return software ? software(kDirect3D9Ex) : nullptr;
}
