#pragma once
// What the performance texts read from the layers above the foundation: the
// media manager's player-core objects with the media items that made them,
// the program manager, the resource-use detector and the player object. The
// application installs one set at start-up; tests hand in their own.
#include <QList>
#include <QString>

#include <functional>

class OvConfiger;
struct IOrvaneMedia;
struct IOrvanePlaylist;
struct IVideoPlayerCOM;

// One user of a player-core object (a program file item or another item).
struct OvPerformanceMediaUser
{
    QString guid;              // safe-object id text
    bool isProgramFile = false;
};

// One player-core object held by the media manager, with its media item.
struct OvPerformanceMediaObject
{
    IOrvaneMedia *media = nullptr;        // the player-core object
    IOrvanePlaylist *playlist = nullptr;  // the same object when it is a play list
    bool hasItem = false;                 // a media item made it
    quint32 mediaType = 0;                // the item's media type bits
    QString itemGuid;
    QString itemName;
    QString itemPath;
    bool singleCore = false;              // one object shared by all the item's users
    bool alwaysOpen = false;              // the item's "bAlwaysOpen" setting
    QList<OvPerformanceMediaUser> users;  // in the item's order
};

struct OvPerformanceSources
{
    // Pointers stay valid while the caller's call runs.
    std::function<QList<OvPerformanceMediaObject>()> mediaObjects;
    std::function<int()> totalProgramFileCount;
    std::function<int()> cpuUsage;
    std::function<int()> gpuUsage;
    std::function<IVideoPlayerCOM *()> player;
    // Settings store; null means the process-wide one.
    OvConfiger *configer = nullptr;
};
