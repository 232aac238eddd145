#pragma once
// The render object that puts the player core's picture on screen: a render
// target bound to the native window of a widget. Canvases are shown in it
// through rectangles whose destination is the window. It keeps, per canvas,
// the real texture through which a cut or a fade draws that canvas, and hands
// the target's output options on to the player.
//
// Main thread only.
#include "stage/OvAbstractRenderObject.h"

#include <QMap>
#include <QSize>

#include <cstdint>
#include <functional>

struct IOrvaneRenderTarget;
class OvRenderRealTexture;
class QObject;
class QWidget;

class OvRenderWindow : public OvAbstractRenderObject
{
public:
    // A null widget leaves the target unbound.
    explicit OvRenderWindow(QWidget *widget);
    // Deletes the real textures still held, with their rectangles and
    // targets, then every rectangle drawn into the window.
    ~OvRenderWindow() override;

    IOrvaneRenderObject *renderObject() override;
    Kind kind() const override { return WindowKind; }
    void releaseCore() override;
    // Lets go of the target without waiting for the render thread (see
    // OvWindowTargetHandOver): its real textures and the rectangles drawn
    // into it go at once, `gone` runs once nothing is presented to the
    // widget's window any more, and only then may the window be destroyed.
    // Nothing runs once `owner` is gone.
    void handOver(QObject *owner, std::function<void()> gone);

    virtual void setOutputFlag(bool on) { m_outputFlag = on; }
    virtual bool outputFlag() const { return m_outputFlag; }
    virtual void setFPS(bool on);
    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return m_visible; }
    virtual void setWaterMark(bool on);
    virtual void setPreventCrash(bool on);
    virtual void setSyncTimestamp(bool on);
    // 0 off; 1 on with the line direction; any other value on without it.
    virtual void setTestOutput(int mode);
    virtual void setCaptureToMobile(bool on);
    virtual void setBackColor(uint32_t argb);
    uint32_t backColor() const { return m_backColor; }
    // Sizes the target and stretches the real textures' pictures over the
    // new size (the textures keep theirs).
    virtual void resize(int width, int height);
    virtual bool setSpliceMode(int rows, int columns);
    // Only for rectangles drawn into this window; -1 otherwise.
    virtual bool setRectLayer(OvRenderRectBase *rect, int layer);
    virtual int rectLayer(OvRenderRectBase *rect);
    virtual QSize size() const { return m_size; }

    // The texture for the canvas's render target, made at the window's size
    // on first request; null for a null key or when the core refuses one.
    OvRenderRealTexture *realTextureFor(IOrvaneRenderObject *canvasTarget);
    OvRenderRealTexture *realTextureOf(IOrvaneRenderObject *canvasTarget) const;
    void removeRealTexture(IOrvaneRenderObject *canvasTarget);
    int realTextureCount() const { return m_realTextures.size(); }
    // A canvas's target goes: every window deletes the real texture it kept
    // for it, with its route, instead of keeping a window-sized texture of a
    // canvas that no longer is (and handing it to a new canvas at the same
    // address).
    static void forgetCanvasTarget(IOrvaneRenderObject *canvasTarget);
    QWidget *widget() const { return m_widget; }

private:
    bool drawsHere(OvRenderRectBase *rect) const;
    void deleteRealTextures();
    void removeRectsDrawnHere();

    IOrvaneRenderTarget *m_target = nullptr;
    QMap<IOrvaneRenderObject *, OvRenderRealTexture *> m_realTextures;
    QWidget *m_widget = nullptr;
    bool m_visible = true;
    uint32_t m_backColor = 0xFF000000u;
    QSize m_size{0, 0};
    bool m_outputFlag = false;
};
