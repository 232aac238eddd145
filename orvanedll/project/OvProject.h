#pragma once
// The one open project of the program: its identity (GUID), main file, data
// folder with its backup folder, the pictures kept with it, the pack of the
// last load or save and of the last automatic backup, and its state. The
// content lives in the managers; the project gathers their packs into the
// root pack "Project" and hands each manager its child back on load.
// Main thread only.
#include "project/OvCrashRecovery.h"

#include "datapack/OvDataPack.h"
#include "safeobject/OvSafeObject.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <memory>

class QTimer;
struct OvProjectData;

class OvProject : public QObject, public OvSafeObject
{
    Q_OBJECT
public:
    enum State { None = 0, Loading = 1, Open = 2, Closing = 3 };
    // Media kinds kept in files (video, audio, picture, office, sequences).
    static constexpr int fileKindsMask = 0x1000E047;
    // Media kinds whose thumbnails make the cover.
    static constexpr int coverKindsMask = 0x1005;

    OvProject(const QString &guid, const QString &mainPath, const QString &dataFolder, int projectType,
              QObject *manager);
    ~OvProject() override;

    QString guid() const { return safeId(); }
    QString mainPath() const { return m_mainPath; }
    void setMainPath(const QString &path) { m_mainPath = path; }
    QString dataFolder() const { return m_dataFolder; }
    QString backupFolder() const { return OvCrashRecovery::backupFolderOf(m_dataFolder); }
    int projectType() const { return m_projectType; }
    int state() const { return m_state; }
    OvDataPack savedPack() const { return m_savedPack; }
    void setSavedPack(const OvDataPack &pack) { m_savedPack = pack; }
    OvDataPack backupPack() const { return m_backupPack; }
    const QMap<QString, QPixmap> &images() const { return m_images; }

    // New project from a template; nothing is written until the first save.
    void open(const QString &templateName);
    // Reads the main file through the upgrade and loads it; false when the
    // upgrade refused the file. A record the upgrade already made of the
    // file is loaded as it is.
    bool openFromFile(std::shared_ptr<OvProjectData> checked = nullptr);
    // A pack a peer sent: loads (or reloads in place) and writes the main file.
    void openFromPack(const OvDataPack &root, const QMap<QString, QPixmap> &images, bool reloadInPlace);
    void loadPack(bool fromPeer);
    void reloadPack();
    void close();

    OvDataPack toDataPack() const;
    // The pack that carries this project to peer stations (its file
    // identities, published output addresses, pictures and pre-plan caches).
    OvDataPack toSyncPack() const;
    // The "syncid" of the pack last loaded; a new GUID when it has none.
    QString syncId() const;
    // Sender paths of the media files a peer's pack named that are missing here.
    QStringList missingFiles() const;
    // Writes the main file and its pictures: an empty folder means the main
    // path in the data folder; else an empty path means "Project.y4" in the
    // folder. False, with the old files left, when the main file could not
    // be written; `error` then says which file and why.
    bool writeMainFile(const OvDataPack &root, const QString &folder, const QString &path, QString *error = nullptr);
    // New identity and data folder, then written under the new path; on a
    // failure the project keeps its old identity and paths.
    bool saveAs(const QString &newMainPath, QString *error = nullptr);
    void recordRecent();
    void dropBackupFolder();
    // The automatic backup: writes the crash copy when the root pack changed
    // since the last one. False when nothing was written.
    bool runBackup();

    QPixmap image(const QString &key) const { return m_images.value(key); }
    void setImage(const QString &key, const QPixmap &picture) { m_images.insert(key, picture); }
    void removeImage(const QString &key) { m_images.remove(key); }

    // The state of the current project, for readers on any thread.
    static int publishedState() { return published.load(); }
    static void publishState(int state) { published.store(state); }

    // The serialization map from its stream bytes; empty when damaged.
    static QVariantMap readSerializationMap(const QByteArray &bytes);

    // Every "file" pack of the kinds in the mask and every "playlistItem"
    // below the root's "Medialibs" and "AudioPlay".
    static void forEachMediaPack(const OvDataPack &root, int typeMask, const std::function<void(OvDataPack &)> &action);
    // Every pack holding a path to a media file of the project's own: the
    // library's files of the file kinds and the entries of its play lists.
    static void forEachMediaPathPack(const OvDataPack &root, const std::function<void(OvDataPack &)> &action);

private Q_SLOTS:
    void onBackupTimer();

protected:
    void customEvent(QEvent *event) override;

private:
    void setState(int state);
    void setDataFolder(const QString &folder) { m_dataFolder = folder; }
    void startBackupTimer();
    void loadChildren(const OvDataPack &root, bool reload, bool fromPeer);
    void applySound(const OvDataPack &root);
    void takePeersBlackOutput();
    void readSerialization(const OvDataPack &child);
    OvDataPack serializationPack() const;
    bool writeFiles(const OvDataPack &root, const QString &folder, const QString &target, QString *error) const;
    void writeThumbnail(const OvDataPack &root, const QString &folder) const;
    void onSettingsChanged(const QStringList &keys);

    QString m_mainPath;
    QString m_dataFolder;
    QTimer *m_backupTimer = nullptr;
    OvDataPack m_savedPack = OvDataPack::nullHandle();
    OvDataPack m_backupPack = OvDataPack::nullHandle();
    QMap<QString, QPixmap> m_images;
    // The pictures as last written into m_picturesFolder, by cache key.
    mutable QHash<QString, qint64> m_writtenPictures;
    mutable QString m_picturesFolder;
    int m_projectType = 0;
    int m_state = None;
    static std::atomic<int> published;

    friend class OvProjectManager;
};
