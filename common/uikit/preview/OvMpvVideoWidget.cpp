#include "preview/OvMpvVideoWidget.h"

#include "logging/OvLogging.h"
#include "preview/OvMpvPlayer.h"

#include <QOpenGLContext>
#include <mpv/render_gl.h>

namespace {
void *glProcAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(QByteArray(name))) : nullptr;
}

void renderUpdateWanted(void *widget)
{
    // Called on an mpv thread.
    QMetaObject::invokeMethod(static_cast<QObject *>(widget), "onRenderUpdate", Qt::QueuedConnection);
}
}

OvMpvVideoWidget::OvMpvVideoWidget(QWidget *parent) : QOpenGLWidget(parent) {}

OvMpvVideoWidget::~OvMpvVideoWidget()
{
    detach();
}

void OvMpvVideoWidget::attach(OvMpvPlayer *p)
{
    player = p;
    if (context() && context()->isValid())
        createRenderContext();
}

void OvMpvVideoWidget::detach()
{
    if (renderContext) {
        makeCurrent();
        mpv_render_context_set_update_callback(renderContext, nullptr, nullptr);
        mpv_render_context_free(renderContext);
        renderContext = nullptr;
        doneCurrent();
    }
    player = nullptr;
}

void OvMpvVideoWidget::initializeGL()
{
    createRenderContext();
}

void OvMpvVideoWidget::createRenderContext()
{
    if (renderContext || !player || !player->isValid()
        || player->options().videoOutput != QLatin1String("libmpv"))
        return;
    makeCurrent();
    mpv_opengl_init_params glInit{&glProcAddress, nullptr};
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_create(&renderContext, player->handle(), params) < 0) {
        qCWarning(lcOrvane) << "The preview could not create its video render context";
        renderContext = nullptr;
        return;
    }
    mpv_render_context_set_update_callback(renderContext, &renderUpdateWanted, this);
    emit renderContextReady();
}

void OvMpvVideoWidget::paintGL()
{
    if (!renderContext)
        return;
    const qreal ratio = devicePixelRatioF();
    mpv_opengl_fbo fbo{int(defaultFramebufferObject()), int(width() * ratio), int(height() * ratio), 0};
    int flipY = 1;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(renderContext, params);
}

void OvMpvVideoWidget::onRenderUpdate()
{
    if (renderContext && (mpv_render_context_update(renderContext) & MPV_RENDER_UPDATE_FRAME))
        update();
}
