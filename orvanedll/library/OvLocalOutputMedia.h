#pragma once
// The media a display station needs: the media items that the pre-plans
// place on the screens its own outputs show. The station counts (and fetches)
// only those files of its master's project.
//
// The displays area installs the screens seam; until then no output is
// known and nothing is needed. Main thread only.
#include "shell/OvInstalledSeam.h"

#include "interfaces/PlayerTypes.h"

#include <QList>

class OvMediaItemBase;

// The canvas rectangles of the screens that the station's own outputs (the
// ones that exist and are not remote) show.
class OvLocalOutputScreens : public OvInstalledSeam<OvLocalOutputScreens>
{
public:
    virtual ~OvLocalOutputScreens() = default;
    virtual QList<PointRect> shownScreenRects() const { return {}; }
};

class OvLocalOutputMedia
{
public:
    // Each needed item once, in no particular order. A placed file whose
    // media item is not registered gives a null entry; callers skip them.
    static QList<OvMediaItemBase *> mediaOnLocalOutputs();
    // Whether a file placed at the position shows on the screen: touching
    // its edge does not count.
    static bool showsOn(const PointRect &position, const PointRect &screen);
};
