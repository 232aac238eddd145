#pragma once
// The one set of recording and push settings of the open project. The
// project stores it as its child "VideoRecord" (pack on save, unpack on
// load); the make-video page changes the shared record in place. It records
// nothing itself. Main thread only.
#include "features/record/st_VideoRecordStru.h"

#include "datapack/OvDataPack.h"
#include "singleton/Instance.h"

#include <QObject>

#include <memory>

class OvVideoRecordManager : public QObject, public Instance<OvVideoRecordManager>
{
public:
    bool deleteAtRelease = true;

    OvVideoRecordManager();

    // A new owner of the one record.
    std::shared_ptr<st_VideoRecordStru> recordParam() const { return record; }
    // "VideoRecord" with the 19 fields in ascending key order, no children.
    OvDataPack pack() const;
    // Every field from the pack; a missing key gives an empty text, 0 or
    // false (only "rtmp" falls back to "rtmp://").
    void unpack(const OvDataPack &pack, bool loadFlag = false);

    // The output folder of a fresh record: the "ProjectPath" setting, else
    // the desktop folder, in native separators.
    static QString initialFolder();
    // Installs the manager as the project's part "VideoRecord".
    static void installProjectPart();

private:
    std::shared_ptr<st_VideoRecordStru> record;
};
