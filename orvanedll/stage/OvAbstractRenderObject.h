#pragma once
// The base of the objects that wrap one render target of the player core
// (canvases, real textures, render windows): the ones render rectangles
// draw into. It holds the object's name and two optional callbacks, one for
// objects and one for rectangles attached to it; the render target itself
// belongs to the derived class.
#include <QString>

#include <functional>

struct IOrvaneRenderObject;
class OvRenderRectBase;

class OvAbstractRenderObject
{
public:
    using ObjectCallback = std::function<void(void *)>;
    using RectAttachedCallback = std::function<void(OvRenderRectBase *)>;

    virtual ~OvAbstractRenderObject();

    // The object's render target in the player core, or null.
    virtual IOrvaneRenderObject *renderObject() = 0;
    // What the object is, for those that take only some kinds (frames go
    // into canvases and windows) without reaching the kinds' code.
    enum Kind { OtherKind, CanvasKind, WindowKind };
    virtual Kind kind() const { return OtherKind; }
    // Removes the render target from the player and releases it.
    virtual void releaseCore() = 0;

    // Names the render target too, when there is one.
    virtual void setName(const QString &name);
    virtual QString name() const;
    virtual void setObjectCallback(ObjectCallback callback);
    virtual void setRectAttachedCallback(RectAttachedCallback callback);
    virtual void notifyObject(void *object);
    // A rectangle drawing into this object was made (its constructor calls this).
    virtual void notifyRectAttached(OvRenderRectBase *rect);

private:
    QString m_name;
    ObjectCallback m_objectCallback;
    RectAttachedCallback m_rectCallback;
};
