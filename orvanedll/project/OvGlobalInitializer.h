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

    QMap<int, RecordMaker> &recordMakers() { return m_recordMakers; }
    QMap<int, ItemMaker> &itemMakers() { return m_itemMakers; }
    QMap<int, ProgramFileMaker> &programFileMakers() { return m_programFileMakers; }

private:
    std::vector<Initializer> m_initializers;
    QMap<int, RecordMaker> m_recordMakers;
    QMap<int, ItemMaker> m_itemMakers;
    QMap<int, ProgramFileMaker> m_programFileMakers;
};
