#pragma once
// The process-wide object behind the provider's slot 8: the closures that the
// main window's initialisation runs once, and the makers of every media kind
// (record, item from a data pack, program file), keyed by media type.
//
// Created on first use (the media kinds' load-time registrations make it) and
// deleted at release with the other singletons, taking the makers with it.
// The makers are written only while the library loads and only read after
// that, so readers on any thread need no lock.
#include "datapack/OvDataPack.h"
#include "singleton/Instance.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

struct st_MediaInfoStru;
class OvMediaItemBase;
class OvProgramFileItemBase;
class QPixmap;

class OvGlobalInitializer : public QObject, public Instance<OvGlobalInitializer>
{
    Q_OBJECT
public:
    using Initializer = std::function<void()>;
    using RecordMaker = std::function<std::shared_ptr<st_MediaInfoStru>()>;
    using ItemMaker = std::function<OvMediaItemBase *(OvDataPack)>;
    using ProgramFileMaker = std::function<OvProgramFileItemBase *(const QString &, OvMediaItemBase *)>;

    bool deleteAtRelease = true;

    // Null once released. In the whole library the provider is made first,
    // so that it outlives this object at release.
    static OvGlobalInitializer *instance();

    void addInitializer(Initializer initializer);
    // Runs the closures in the order they were added.
    void runInitializers();

    // Global mute and volume on this station only (sync word 0), as a loaded
    // project and the black switch set them. The value is applied through the
    // global-control commands; without them in the build it is still stored.
    static void setMuteUnsynced(bool mute);
    static void setVolumeUnsynced(int volume);

    // A name-to-picture table as argument `index` of a command's pack: the
    // key "_key<index>" holds the index of a new child, which holds one
    // grandchild per entry in name order with the name under "_key0" and the
    // picture under "_key1".
    static void packPictureTable(OvDataPack &pack, int index, const QMap<QString, QPixmap> &table);
    // The table back; entries without a text name or a picture are skipped.
    static QMap<QString, QPixmap> unpackPictureTable(const OvDataPack &pack, int index);

    QMap<int, RecordMaker> &recordMakers() { return m_recordMakers; }
    QMap<int, ItemMaker> &itemMakers() { return m_itemMakers; }
    QMap<int, ProgramFileMaker> &programFileMakers() { return m_programFileMakers; }

private:
    std::vector<Initializer> m_initializers;
    QMap<int, RecordMaker> m_recordMakers;
    QMap<int, ItemMaker> m_itemMakers;
    QMap<int, ProgramFileMaker> m_programFileMakers;
};
