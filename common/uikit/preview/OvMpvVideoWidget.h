#pragma once
// Draws the picture of an OvMpvPlayer through mpv's OpenGL render API. The
// render context is made when the widget's GL context is, and only for the
// "libmpv" video output; it is freed before the player goes.
#include <QOpenGLWidget>
#include <QPointer>

struct mpv_render_context;
class OvMpvPlayer;

class OvMpvVideoWidget : public QOpenGLWidget
{
    Q_OBJECT
public:
    explicit OvMpvVideoWidget(QWidget *parent = nullptr);
    ~OvMpvVideoWidget() override;

    void attach(OvMpvPlayer *player);
    void detach();
    bool hasRenderContext() const { return renderContext != nullptr; }

signals:
    // The render context is made: mpv may open a file for this widget now
    // (one opened before finds no video output and fails).
    void renderContextReady();

protected:
    void initializeGL() override;
    void paintGL() override;

private slots:
    void onRenderUpdate();

private:
    void createRenderContext();

    QPointer<OvMpvPlayer> player;
    mpv_render_context *renderContext = nullptr;
};
