#pragma once
// A canvas: the player core's drawing surface of a stage on which one
// program's media rectangles are placed. Outputs, screens and views show it
// through rectangles from the canvas to their windows, which the canvas owns.
// The stage that received the canvas first deletes it; further stages only
// show it.
//
// During a cut or a fade to black the stage redirects the canvas's picture
// in a window through the window's real texture, so that the whole picture
// can be faded or cut as one rectangle, and later restores the direct route.
//
// Main thread only; commands reach the canvas by GUID through its safe-object
// part.
#include "stage/OvAbstractRenderObject.h"

#include "media/OvRenderRectOwner.h"
#include "safeobject/OvSafeObject.h"

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>

struct IOrvaneRenderTarget;
class OvProgramItem;
class OvRenderWindow;
class OvStageItem;

class OvCanvasItem : public OvAbstractRenderObject, public OvRenderRectOwner, public OvSafeObject
{
public:
    // Bus message posted when the canvas was shown or hidden in one window.
    enum Message { MsgVisibleInWindow = 1018 };

    OvCanvasItem(const QString &guid, const QString &name, int width, int height);
    ~OvCanvasItem() override;

    IOrvaneRenderObject *renderObject() override;
    Kind kind() const override { return CanvasKind; }
    void releaseCore() override;
    // Makes the render target when there is none.
    void createCore();
    // The canvas's render target, which the program's render items draw onto
    // (null when the core refused it).
    virtual IOrvaneRenderTarget *coreTarget() const { return m_target; }

    QSize size() const { return QSize(m_width, m_height); }
    void setBackColor(const QColor &color);
    QColor backColor() const { return m_backColor; }

    OvProgramItem *program() const { return m_program; }
    void setProgram(OvProgramItem *program) { m_program = program; }
    OvStageItem *firstStage() const { return m_firstStage; }
    void setFirstStage(OvStageItem *stage) { m_firstStage = stage; }
    // The stage that deletes the canvas: the first one it was put on.
    virtual OvStageItem *stage() const { return m_firstStage; }
    QList<OvStageItem *> otherStages() const { return m_otherStages; }
    void addStage(OvStageItem *stage);
    void removeStage(OvStageItem *stage);

    // Shows or hides every rectangle that draws the canvas, wherever it draws.
    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return m_visible; }
    void setVisibleIn(OvRenderWindow *window, bool visible);
    bool isVisibleIn(OvRenderWindow *window) const;
    // Whether the canvas's rectangle in the window is highlighted (drawn
    // whole); false when it has none there.
    bool isHighLightIn(OvRenderWindow *window) const;

    // Every registered rectangle whose source is the canvas.
    QList<OvRenderRectBase *> sourceRects() const;
    // The windows the canvas is drawn into (those of the rectangles the
    // filter accepts, when it is set), each once, ordered by address.
    QList<OvRenderWindow *> renderWindows(const std::function<bool(OvRenderRectBase *)> &filter = {}) const;
    // Draws the canvas into the window through the window's real texture
    // and hides the direct rectangles; returns the texture's rectangle in
    // the window (null without window, target or texture). Callers freeze
    // the player's render around it.
    OvRenderRectBase *routeThroughRealTexture(OvRenderWindow *window, bool visible);
    // Shows the direct rectangles again (or leaves them hidden) and deletes
    // the window's texture for the canvas with its rectangles.
    void restoreDirectRoute(OvRenderWindow *window, bool visible);

protected:
    // A stand-in canvas of a test: no render target of its own.
    OvCanvasItem();

private:
    QList<OvRenderRectBase *> rectsInto(OvRenderWindow *window) const;
    OvRenderRectBase *ownRectIn(OvRenderWindow *window) const;
    void refreshProgramFrames();

    int m_width = 0;
    int m_height = 0;
    QColor m_backColor{0, 0, 0, 255};
    IOrvaneRenderTarget *m_target = nullptr;
    OvProgramItem *m_program = nullptr;
    OvStageItem *m_firstStage = nullptr;
    QList<OvStageItem *> m_otherStages;
    bool m_visible = true;
};
