#pragma once
// The screens and outputs of the displays area as a W6 window of a virtual
// item needs them: the canvas area of the screen the item shows, and the
// areas of the monitor manager's outputs. The displays area installs itself;
// until then no screen is known and such a window is not cut.
#include "shell/OvInstalledSeam.h"

#include "interfaces/PlayerTypes.h"

#include <QList>
#include <QString>

class OvScreenAreas : public OvInstalledSeam<OvScreenAreas>
{
public:
    virtual ~OvScreenAreas() = default;
    // The canvas area of the screen with the GUID; false when there is none.
    virtual bool screenArea(const QString &screenId, PointRect *area) const;
    // The output areas, in the monitor manager's order.
    virtual QList<PointRect> outputAreas() const;
};
