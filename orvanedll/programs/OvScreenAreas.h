#pragma once
// The screens and outputs of the displays area as a W6 window of a virtual
// item needs them: the canvas area of the screen the item shows, and the
// areas of the monitor manager's outputs; and as a stage's real-texture route
// needs them: the output order and the shaping of the screen a rectangle
// belongs to. The displays area installs itself; until then no screen is
// known, such a window is not cut and no rectangle counts as a screen's.
#include "shell/OvInstalledSeam.h"

#include "interfaces/PlayerTypes.h"

#include <QList>
#include <QString>

class OvRenderRectBase;
class OvRenderRectOwner;

class OvScreenAreas : public OvInstalledSeam<OvScreenAreas>
{
public:
    virtual ~OvScreenAreas() = default;
    // The canvas area of the screen with the GUID; false when there is none.
    virtual bool screenArea(const QString &screenId, PointRect *area) const;
    // The output areas, in the monitor manager's order.
    virtual QList<PointRect> outputAreas() const;
    // The areas of the open outputs that show something and whose first
    // rectangle overlaps the area (by more than an edge): the screens a
    // canvas editor centres a rectangle on.
    virtual QList<PointRect> openOutputAreasUnder(const PointRect &area) const;
    // The output order of the screen that owns a rectangle; -1 when the
    // owner is not a screen.
    virtual int screenOrder(const OvRenderRectOwner *owner) const;
    // Gives `copy` the warp, LED shape or scaling of the screen that owns
    // `shown` (a real-texture route's copy of a screen's rectangle).
    virtual void carryScreenShaping(OvRenderRectBase *shown, OvRenderRectBase *copy) const;
};
