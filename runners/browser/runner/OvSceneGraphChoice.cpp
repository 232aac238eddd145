#include "runner/OvSceneGraphChoice.h"

#include "office/shared/OvOfficeLogger.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace OvSceneGraphChoice {

bool isSoftwareRenderer(const QString &renderer)
{
    if (renderer.isEmpty())
        return true;
    for (const char *name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swr"}) {
        if (renderer.contains(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString openGlRenderer()
{
    QOpenGLContext context;
    if (!context.create())
        return QString();
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!context.makeCurrent(&surface))
        return QString();
    const auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    const QString renderer = name ? QString::fromLatin1(name) : QString();
    context.doneCurrent();
    return renderer;
}

void choose()
{
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        OvOfficeLogger::log("scene graph as QT_QUICK_BACKEND names it:", qgetenv("QT_QUICK_BACKEND"));
        return;
    }
    const QString renderer = openGlRenderer();
    if (!isSoftwareRenderer(renderer)) {
        OvOfficeLogger::log("pages drawn with OpenGL on", renderer);
        return;
    }
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    OvOfficeLogger::log("OpenGL rasterises in software (", renderer, "): pages drawn by the software scene graph");
}

} // namespace OvSceneGraphChoice
