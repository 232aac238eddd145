#pragma once
// Where the background-audio player takes its stand-alone players and its
// media information: the player core's CreatePlayer and GetFileInfo exports,
// found in the library the player binding loads. Tests put their own in.
#include "interfaces/IVideoPlayerCOM.h"

#include <functional>

struct IBasePlayer;

class OvAudioPlayerCore
{
public:
    using Create = std::function<IBasePlayer *()>;
    using Clock = std::function<qint64()>;

    // A new stand-alone player (one reference), or null without a core.
    static IBasePlayer *createPlayer();
    static GetFileInfoFn fileInfoReader();
    // Milliseconds of a steady clock.
    static qint64 now();

    // Null (or an empty function) puts back the player core's own.
    static void setCreate(Create create);
    static void setFileInfoReader(GetFileInfoFn reader);
    static void setClock(Clock clock);
};
