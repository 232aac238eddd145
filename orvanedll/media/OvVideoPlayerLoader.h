#pragma once
// The player binding as the media items reach it: the one player object of
// the player core. The binding installs itself here once it has loaded and
// started the player core; until then there is no player object, and items
// that need one make no core objects.
#include "shell/OvInstalledSeam.h"

#include "interfaces/IVideoPlayerCOM.h"

class OvVideoPlayerLoader : public OvInstalledSeam<OvVideoPlayerLoader>
{
public:
    static OvVideoPlayerLoader *instance() { return shared(); }

    virtual ~OvVideoPlayerLoader();
    // The player object, or null.
    virtual IVideoPlayerCOM *player();
    // The player core's media-information reader, or null.
    virtual GetFileInfoFn fileInfoReader();
};
