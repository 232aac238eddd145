#include "project/OvProject.h"

#include "project/OvGlobalInitializer.h"

#include "project/OvProjectFile.h"
#include "project/OvProjectManager.h"
#include "project/OvProjectParts.h"
#include "project/OvProjectRecorder.h"
#include "project/OvProjectUpgrade.h"
#include "project/OvTemplateManager.h"

#include "datapack/PackSeeker.h"
#include "dialogs/OvTipDlg.h"
#include "library/OvMediaLibraryManager.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "programs/OvStationWaits.h"
#include "safefile/OvOrderedWriter.h"
#include "safefile/OvSafeFile.h"
#include "safeobject/OvGuid.h"
#include "shell/OvUserOperations.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace {

OvConfiger *settings()
{
    return OvConfiger::instance();
}

void send(QObject *sender, int id)
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendSignal(sender, id, false);
}

void sendGuid(QObject *sender, int id, const QString &guid)
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(sender, id, guid, false);
}

bool roleIntersects(int bits)
{
    return (settings()->getConfigInt(QStringLiteral("OrvaneDeviceRole")) & bits) != 0;
}

bool isDisplayStation()
{
    return settings()->stringValue(QStringLiteral("ExeName")) == QLatin1String("Display");
}

} // namespace

OvProject::OvProject(const QString &guid, const QString &mainPath, const QString &dataFolder, int projectType,
                     QObject *manager)
    : QObject(manager), m_mainPath(mainPath), m_dataFolder(dataFolder), m_projectType(projectType)
{
    setSafeId(guid);
    m_backupTimer = new QTimer(this);
    connect(m_backupTimer, &QTimer::timeout, this, &OvProject::onBackupTimer);
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->subscribe(this, 1102);
}

OvProject::~OvProject()
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->unsubscribe(this, 1102);
}

std::atomic<int> OvProject::published{OvProject::None};

void OvProject::setState(int state)
{
    m_state = state;
    publishState(state);
}

void OvProject::startBackupTimer()
{
    if (!settings()->getConfigBool(QStringLiteral("AutoBackup")))
        return;
    const int minutes = qMax(1, settings()->getConfigInt(QStringLiteral("AutoBackupInterval")));
    m_backupTimer->start(minutes * 60000);
}

// The state says loading before the notice goes out: the window turns events
// at it, and what comes then (a controlling station's command) is held for
// the project instead of being dropped as if none were coming.
void OvProject::open(const QString &templateName)
{
    setState(Loading);
    send(this, 1151);
    OvProjectParts &parts = OvProjectParts::shared();
    // The template's output layout, or default outputs where it has none.
    const OvDataPack layout = OvTemplateManager::instance()->templateInfo(templateName).layout;
    parts.start(QStringLiteral("MonitorLayout"), layout.isEmpty() ? OvDataPack() : layout);
    // The default groups make the default pre-plans the stages open next:
    // a new project has a current program on both stages, as a loaded one.
    if (OvMediaLibraryManager *library = OvMediaLibraryManager::library())
        library->makeDefaultGroups(true);
    parts.start(QStringLiteral("Programs"), OvDataPack());
    setState(Open);
    send(this, 1158);
    startBackupTimer();
}

bool OvProject::openFromFile(std::shared_ptr<OvProjectData> checked)
{
    const std::shared_ptr<OvProjectData> data =
        checked ? std::move(checked) : OvProjectUpgrade::instance()->checkAndUpgrade(m_mainPath);
    if (!data)
        return false;
    m_savedPack = data->pack;
    m_images = data->images;
    loadPack(false);
    recordRecent();
    return true;
}

void OvProject::openFromPack(const OvDataPack &root, const QMap<QString, QPixmap> &images, bool reloadInPlace)
{
    m_savedPack = root;
    m_images = images;
    if (reloadInPlace)
        reloadPack();
    else
        loadPack(true);
    if (writeMainFile(m_savedPack, QString(), QString()))
        recordRecent();
}

void OvProject::loadPack(bool fromPeer)
{
    setState(Loading);
    send(this, 1153);
    if (OvMediaLibraryManager *library = OvMediaLibraryManager::library())
        library->makeDefaultGroups(false);
    loadChildren(m_savedPack, false, fromPeer);
    applySound(m_savedPack);
    if (fromPeer)
        takePeersBlackOutput();
    setState(Open);
    send(this, 1158);
    startBackupTimer();
}

// A peer's project brings its black output: the outputs switch through the
// facade's black switch, not only the setting that says they are black.
void OvProject::takePeersBlackOutput()
{
    const bool black = m_savedPack.value(QStringLiteral("black")).toBool();
    if (black != settings()->getConfigBool(QStringLiteral("RT_BlackOutput")))
        OvUserOperations::shared()->setBlackOutput(black);
}

void OvProject::reloadPack()
{
    setState(Loading);
    send(this, 1153);
    loadChildren(m_savedPack, true, true);
    applySound(m_savedPack);
    takePeersBlackOutput();
    setState(Open);
    send(this, 1158);
    startBackupTimer();
}

void OvProject::loadChildren(const OvDataPack &root, bool reload, bool fromPeer)
{
    Q_UNUSED(fromPeer)
    OvProjectParts &parts = OvProjectParts::shared();
    // Children are taken by name: the upgrade puts them in their order, and
    // a name cannot hand a manager another manager's pack.
    const auto deliver = [&](const char *name) {
        const QString key = QLatin1String(name);
        parts.load(key, root.child(key), reload);
    };
    const auto keepOnly = [&](const char *name) { parts.keep(QLatin1String(name), root.child(QLatin1String(name))); };
    if (!reload) {
        deliver("MonitorLayout");
        deliver("Medialibs");
        deliver("PrePlanLib");
        deliver("ProgramLib");
        deliver("SubProgramLib");
        deliver("TmpLib");
    } else {
        keepOnly("MonitorLayout");
        deliver("Medialibs");
        deliver("PrePlanLib");
        deliver("TmpLib");
        keepOnly("ProgramLib");
        keepOnly("SubProgramLib");
    }
    deliver("Programs");
    roleIntersects(0x6) ? deliver("ScheduledTasks") : keepOnly("ScheduledTasks");
    reload ? keepOnly("VideoRecord") : deliver("VideoRecord");
    readSerialization(root.child(QStringLiteral("Serialization")));
    isDisplayStation() ? keepOnly("TimeCode") : deliver("TimeCode");
    (!reload && roleIntersects(0xE)) ? deliver("AudioPlay") : keepOnly("AudioPlay");
}

void OvProject::applySound(const OvDataPack &root)
{
    // Applied here only: the sound of a loaded project is not relayed to peers.
    OvGlobalInitializer::setVolumeUnsynced(root.value(QStringLiteral("volume")).toInt());
    OvGlobalInitializer::setMuteUnsynced(root.value(QStringLiteral("mute")).toBool());
}

// The map of the special items' own data, as Qt streams a map of variants;
// every value is a byte array. It comes from the file, so it is read entry by
// entry and a value of any other type ends it: a hostile container count
// never reaches Qt's readers.
QVariantMap OvProject::readSerializationMap(const QByteArray &bytes)
{
    QVariantMap map;
    QDataStream stream(bytes);
    quint32 count = 0;
    stream >> count;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QString key;
        quint32 type = 0;
        qint8 isNull = 0;
        stream >> key >> type >> isNull;
        if (type != QMetaType::QByteArray)
            return {};
        QByteArray value;
        stream >> value;
        map.insert(key, value);
    }
    return stream.status() == QDataStream::Ok ? map : QVariantMap();
}

void OvProject::readSerialization(const OvDataPack &child)
{
    QVariantMap map = readSerializationMap(QByteArray::fromBase64(child.valueText(QStringLiteral("data")).toLocal8Bit()));
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendPointer(this, 1630, &map, false);
}

OvDataPack OvProject::serializationPack() const
{
    QVariantMap map;
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendPointer(const_cast<OvProject *>(this), 1629, &map, false);
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << map;
    OvDataPack pack;
    pack.setName(QStringLiteral("Serialization"));
    pack.setValue(QStringLiteral("data"), QString::fromLocal8Bit(bytes.toBase64()));
    return pack;
}

void OvProject::close()
{
    if (m_state != Open)
        return;
    if (settings()->getConfigBool(QStringLiteral("RT_BlackOutput"))) {
        settings()->setConfigValue(QStringLiteral("RT_BlackOutput"), false);
        if (OvMsgEngine *bus = OvMsgEngine::instance())
            bus->sendMessage(this, 2110, false, false);
    }
    setState(Closing);
    // A close during a switch would leave the stage half switched.
    OvStationWaits::waitHere(OvStationWaits::SwitchIdle, {}, OvProjectManager::idleWaitMs, tr("关闭工程"));
    sendGuid(this, 1159, guid());
    OvProjectParts &parts = OvProjectParts::shared();
    for (const QString &name : OvProjectParts::childNames())
        parts.clear(name);
    sendGuid(this, 1160, guid());
    setState(None);
    if (settings()->getConfigBool(QStringLiteral("AutoBackup"))) {
        m_backupTimer->stop();
        dropBackupFolder();
    }
}

OvDataPack OvProject::toDataPack() const
{
    OvConfiger *store = settings();
    OvDataPack root;
    root.setName(QStringLiteral("Project"));
    root.setValue(QStringLiteral("product"), OvProjectManager::productName());
    root.setValue(QStringLiteral("version"), QStringLiteral("5.1.0.22789"));
    root.setValue(QStringLiteral("project_version"), OvProjectUpgrade::instance()->currentVersionText());
    root.setValue(QStringLiteral("guid"), guid());
    root.setValue(QStringLiteral("project_type"), m_projectType);
    root.setValue(QStringLiteral("productMajorCode"), 1);
    root.setValue(QStringLiteral("productMinorCode"), 5);
    root.setValue(QStringLiteral("mute"), store->getConfigBool(QStringLiteral("Mute")));
    root.setValue(QStringLiteral("volume"), store->getConfigInt(QStringLiteral("Volume")));
    root.setValue(QStringLiteral("black"), store->getConfigBool(QStringLiteral("RT_BlackOutput")));
    root.setRuntimeValue(QStringLiteral("optSymbol"), store->getConfigBool(QStringLiteral("ImageOptimize")));
    root.setRuntimeValue(QStringLiteral("optWidth"), store->getConfigInt(QStringLiteral("ImageOptimizeWidth")));
    root.setRuntimeValue(QStringLiteral("optHeight"), store->getConfigInt(QStringLiteral("ImageOptimizeHeight")));
    const OvProjectParts &parts = OvProjectParts::shared();
    for (const QString &name : OvProjectParts::childNames())
        root.appendChild(name == QLatin1String("Serialization") ? serializationPack() : parts.pack(name));
    return root;
}

bool OvProject::writeMainFile(const OvDataPack &root, const QString &folder, const QString &path, QString *error)
{
    QString writeFolder = folder;
    QString target = path;
    if (folder.isEmpty()) {
        target = m_mainPath;
        writeFolder = m_dataFolder;
    } else if (path.isEmpty()) {
        target = folder + QLatin1Char('/') + OvProjectFile::mainFileName;
    }
    QString problem;
    const bool written = writeFiles(root, writeFolder, target, &problem);
    if (!written) {
        qWarning().noquote() << "Project not written:" << problem;
        if (error)
            *error = problem;
        return false;
    }
    if (OvProjectRecorder *recorder = OvProjectRecorder::instance())
        recorder->save();
    return true;
}

namespace {

// Runs the writes on the ordered writer thread, behind what it holds, while
// the window's event loop turns (its user input waits): the syncs to disk of
// a save held the window for a second on a busy disk. Off the window's
// thread the writes run in place.
void writeWhileTurning(const std::function<void()> &writes)
{
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread()) {
        writes();
        return;
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    QPointer<QCoreApplication> application(QCoreApplication::instance());
    OvOrderedWriter::shared().post([writes, done, application] {
        writes();
        done->store(true);
        // Wakes the waiting loop.
        if (application)
            QMetaObject::invokeMethod(application.data(), [] {}, Qt::QueuedConnection);
    });
    QTimer tick;
    tick.start(20);
    while (!done->load())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
}

} // namespace

// The document is made, and its size checked, before anything is written;
// the pictures go first and the main file last, so that until the new main
// file is in place the old one finds every picture it names. Each file is
// written whole or not at all.
bool OvProject::writeFiles(const OvDataPack &root, const QString &folder, const QString &target, QString *error) const
{
    QByteArray document;
    QString problem;
    if (!OvProjectFile::renderDocument(root, document, &problem)) {
        *error = QStringLiteral("cannot save %1: %2").arg(target, problem);
        return false;
    }
    if (!OvSafeFile::makeFolder(folder, error))
        return false;
    if (folder != m_picturesFolder) {
        m_writtenPictures.clear();
        m_picturesFolder = folder;
    }
    // The pictures as they are now: the window's loop turns while they are
    // written, and a pre-plan's picture taken meanwhile must still count as
    // unsaved afterwards.
    const QMap<QString, QPixmap> savedImages = m_images;
    const QMap<QString, QImage> pictures = OvProjectFile::picturesToWrite(folder, savedImages, &m_writtenPictures);
    bool written = false;
    writeWhileTurning([&] {
        written = OvProjectFile::writePictureImages(folder, pictures, &problem)
                  && OvProjectFile::writeDocumentBytes(target, document, &problem);
    });
    if (!written) {
        if (error)
            *error = problem;
        return false;
    }
    OvProjectFile::notePicturesWritten(savedImages, pictures, &m_writtenPictures);
    OvProjectFile::removeOtherPictures(folder, m_images);
    writeThumbnail(root, folder);
    return true;
}

void OvProject::writeThumbnail(const OvDataPack &root, const QString &folder) const
{
    QStringList paths;
    forEachMediaPack(root, coverKindsMask,
                     [&paths](OvDataPack &media) { paths.append(media.valueText(QStringLiteral("path"))); });
    const QImage cover = OvProjectManager::coverOf(paths);
    if (cover.isNull())
        return;
    // The cover only shows the project on the start page: it is written
    // after the save, off the window's thread (its sync to disk held the
    // window as long as the main file's); a failure keeps the old cover
    // whole and is logged.
    const QString target = folder + QLatin1Char('/') + OvProjectFile::coverName;
    OvOrderedWriter::shared().post([target, cover] {
        QString error;
        if (!OvProjectFile::writeJpeg(target, cover, &error))
            qWarning().noquote() << "Project cover not written:" << error;
    });
}

bool OvProject::saveAs(const QString &newMainPath, QString *error)
{
    const QString oldGuid = guid(), oldPath = m_mainPath, oldFolder = m_dataFolder;
    const int oldType = m_projectType;
    const QString newGuid = createGuid();
    setSafeId(newGuid);
    m_projectType = 0;
    m_dataFolder = OvProjectManager::dataFolderOf(newGuid);
    m_mainPath = newMainPath;
    const OvDataPack root = toDataPack();
    if (!writeMainFile(root, QString(), QString(), error)) {
        setSafeId(oldGuid);
        m_projectType = oldType;
        m_dataFolder = oldFolder;
        m_mainPath = oldPath;
        return false;
    }
    m_savedPack = root;
    m_backupPack = OvDataPack::nullHandle();
    recordRecent();
    return true;
}

void OvProject::recordRecent()
{
    const QString name = m_mainPath.mid(OvProjectFile::lastSeparator(m_mainPath) + 1);
    if (OvProjectRecorder *recorder = OvProjectRecorder::instance())
        recorder->addRecent(
        {name, m_mainPath, QString(), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))});
}

void OvProject::dropBackupFolder()
{
    QDir(backupFolder()).removeRecursively();
}

bool OvProject::runBackup()
{
    const OvDataPack root = toDataPack();
    if (m_backupPack.isValid() && root.compare(m_backupPack))
        return false;
    if (!QDir().mkpath(backupFolder()))
        return false;
    if (!writeMainFile(root, backupFolder(), backupFolder() + QLatin1Char('/') + OvProjectFile::crashCopyName))
        return false;
    m_backupPack = root;
    return true;
}

void OvProject::onBackupTimer()
{
    if (m_state != Open)
        return;
    // The facade puts the backup off while a switch runs; without it the
    // backup is written at once.
    if (OvUserOperations::isInstalled())
        OvUserOperations::shared()->backupProject(guid());
    else
        runBackup();
}

void OvProject::onSettingsChanged(const QStringList &keys)
{
    if (!keys.contains(QStringLiteral("AutoBackup")) && !keys.contains(QStringLiteral("AutoBackupInterval")))
        return;
    if (settings()->getConfigBool(QStringLiteral("AutoBackup"))) {
        startBackupTimer();
        return;
    }
    // Switching the backups off only stops them: the copies already written
    // are the operator's to remove (a peer's setting must not delete them).
    m_backupPack = OvDataPack::nullHandle();
    m_backupTimer->stop();
}

void OvProject::customEvent(QEvent *event)
{
    if (int(event->type()) != 1102)
        return;
    if (const auto *message = dynamic_cast<OvAnyDataEvent *>(event))
        if (const auto *keys = message->valueAs<QStringList>())
            onSettingsChanged(*keys);
}

void OvProject::forEachMediaPack(const OvDataPack &root, int typeMask, const std::function<void(OvDataPack &)> &action)
{
    PackSeeker(root)
        .children()
        .byName(QStringList{QStringLiteral("Medialibs"), QStringLiteral("AudioPlay")})
        .descendants(false)
        .filter([typeMask](const OvDataPack &pack) {
            if (pack.name() == QLatin1String("playlistItem"))
                return true;
            return pack.name() == QLatin1String("file") && (pack.value(QStringLiteral("type")).toInt() & typeMask);
        })
        .forEach([&action](OvDataPack pack) { action(pack); });
}

void OvProject::forEachMediaPathPack(const OvDataPack &root, const std::function<void(OvDataPack &)> &action)
{
    forEachMediaPack(root, fileKindsMask, action);
    // A play list plays its entries by GUID, but each entry carries its
    // file's path too: a packed project must not name the folder it left.
    PackSeeker(root)
        .children()
        .byName(QStringLiteral("Medialibs"))
        .descendants(false)
        .filter([](const OvDataPack &pack) {
            return pack.name() == QLatin1String("file") && pack.parent().name() == QLatin1String("playlist");
        })
        .forEach([&action](OvDataPack pack) { action(pack); });
}
