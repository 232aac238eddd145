#pragma once
// The player binding as the media items reach it: the one player object of
// the player core. The binding installs itself here once it has loaded and
// started the player core; until then there is no player object, and items
// that need one make no core objects.
#include "shell/OvInstalledSeam.h"

#include "interfaces/IVideoPlayerCOM.h"

#include <QSize>

class OvVideoPlayerLoader : public OvInstalledSeam<OvVideoPlayerLoader>
{
public:
    static OvVideoPlayerLoader *instance() { return shared(); }

    virtual ~OvVideoPlayerLoader();
    // The player object, or null.
    virtual IVideoPlayerCOM *player();
    // The player core's media-information reader, or null.
    virtual GetFileInfoFn fileInfoReader();
    // The size of the display pictures are made for (the widest output):
    // the primary screen's, 1920 x 1080 without one.
    virtual QSize displaySize();
    // The player core's one-frame snapshot writer, or null.
    virtual SaveVideoSnapshotFn snapshotWriter();
    // The start time of a change that every station makes on the same frame
    // boundary (milliseconds on the player clock), `count` frames ahead; 0
    // for at once.
    virtual qint64 queryRenderStat(quint16 count);
    // The largest texture the adapter in use takes.
    virtual QSize maxTextureSize();
};
