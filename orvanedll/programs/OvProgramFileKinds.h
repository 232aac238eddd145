#pragma once
// Makes the program file of the right kind for a record read from a pack:
// the kind follows the media type, the media item is the live item the
// record names, and a core object that is already open for the file (a
// cached pre-plan's) is shared rather than opened again. Installed as the
// layers' file maker when the library loads.
#include "programs/st_ProgramFileInfoStru.h"

#include <functional>
#include <memory>

struct IOrvaneMedia;
struct IOrvaneRenderObject;
class OvMediaItemBase;
class OvProgramFileItem;

class OvProgramFileKinds
{
public:
    // A file record of a media item: the kind's file taking a core of it,
    // sharing `sharedCore` when it is set. Null media: a plain file.
    static std::shared_ptr<OvProgramFileItem> makeFile(const st_ProgramFileInfoStru &record, OvMediaItemBase *media,
                                                       IOrvaneRenderObject *sharedCore);
    // The layers' maker: finds the media item by the record's resource id.
    static std::shared_ptr<OvProgramFileItem> makeFromRecord(const st_ProgramFileInfoStru &record,
                                                             IOrvaneMedia *sharedCore, bool create);

    // A core object already open for the file (by its GUID and its media
    // item), or null. The pre-plan cacher installs one.
    using OpenCoreFinder = std::function<IOrvaneRenderObject *(const st_ProgramFileInfoStru &record)>;
    static void setOpenCoreFinder(OpenCoreFinder finder);
};
