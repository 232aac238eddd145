#pragma once
// The one place that creates, opens, saves, exports and closes projects. It
// holds at most one OvProject, the current one, answers what the rest of the
// program asks about it, and installs those answers into the shell's and the
// media library's seams when it is made. Main thread only.
#include "datapack/OvDataPack.h"

#include <QImage>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

class OvProject;
struct OvProjectOpening;

class OvProjectManager : public QObject
{
    Q_OBJECT
public:
    bool deleteAtRelease = true;

    OvProjectManager();
    ~OvProjectManager() override;
    static OvProjectManager *instance();

    // Waiting for "station idle" before a save, save as, export or close.
    static inline int idleWaitMs = 20000;

    // Creating or opening a project first saves the open one: when that
    // fails the open project stays, the operator is told why, and false is
    // returned.
    bool createProject(const QString &mainPath, const QString &templateName);
    bool openProjectFile(const QString &mainPath);
    // The two halves of those, for a caller that lets the window draw and
    // answer between them: the first checks, saves and closes the open
    // project (null when it refused, the open project staying), the second
    // makes and loads the new one.
    std::shared_ptr<OvProjectOpening> leaveForNewProject(const QString &mainPath, const QString &templateName);
    std::shared_ptr<OvProjectOpening> leaveForProjectFile(const QString &mainPath);
    bool finishOpening(const OvProjectOpening &opening);
    // A synchronisation pack a peer sent: its outputs and media paths are made
    // this station's own before it opens.
    bool openProjectPack(const OvDataPack &syncPack, bool keep);
    // Sends the open project to the stations; false when it did not start
    // or timed out.
    bool syncToStations(const QStringList &stations);
    bool saveProject();
    bool savePack(const QString &mainPath, const OvDataPack &root);
    bool saveProjectAs(const QString &newMainPath);
    // Whether the main file must be saved under another name, and that name.
    std::pair<bool, QString> saveTarget() const;
    static std::pair<bool, QString> saveTargetOf(const QString &mainPath);
    // Why the last save, save as or export failed: the file and the system's
    // reason. Empty after one that wrote, or had nothing to write.
    QString lastSaveError() const { return m_saveError; }
    // Tells the operator (box, status bar and log) that the last save
    // failed, why, and what that means (`consequence`).
    void tellSaveFailed(const QString &title, const QString &consequence = QString()) const;
    // A close whose save failed keeps the project open, says why and
    // returns false.
    bool closeWithPrompt(bool ask);
    void closeProject();
    bool writeProjectFile(const QString &targetFolder, const OvDataPack &root);
    // Writes the crash copy of the open project now.
    bool writeRecoveryCopy();

    static OvDataPack readProjectXml(const QString &mainPath);
    static QMap<QString, QString> readHeaderAttributes(const QString &mainPath);
    // The data folder of a GUID in the application data folder, made when
    // missing; empty for a text that is no GUID.
    static QString dataFolderOf(const QString &guid);
    static QImage projectCover(const QString &mainPath);
    static void deleteProject(const QString &mainPath);
    static QString sideFilePath(const QString &mainPath);
    static QString legacySideFilePath(const QString &mainPath, const QString &guid);
    static void relativiseMediaPaths(OvDataPack &root, const QString &folder);
    static QString productName();
    static QImage coverOf(const QStringList &mediaPaths);

    bool isProjectOpen() const;
    bool isProjectInTransition() const;
    bool isProjectModified() const;
    int projectState() const;
    QString projectGuid() const;
    QString projectPath() const;
    QString projectDataPath() const;
    // Where the open project's media may be read from: the main file's
    // folder, the data folder and the folders of the media library's files;
    // empty while there is no project.
    QStringList mediaFolders() const;
    OvDataPack projectPack() const;
    QPixmap projectImage(const QString &key) const;
    void setProjectImage(const QString &key, const QPixmap &picture);
    void removeProjectImage(const QString &key);

    OvProject *currentProject() const { return m_project; }

private:
    // The address that outputs of this station carry in a master's pack.
    static QString referenceAddress();
    void dropProject();
    // Saves the open project before another replaces it; false, told, when
    // its changes could not be written.
    bool saveBeforeLeaving(const QString &operation);
    // Saves and closes the open project; false, told, when the save failed.
    bool leaveOpenProject(const QString &operation);
    static void waitForIdleStation(const QString &operation);
    void makeProject(const QString &guid, const QString &mainPath, const QString &dataFolder, int type);
    void installSeams();
    void removeSeams();

    OvProject *m_project = nullptr;
    QString m_saveError;
};
