#pragma once
// The online update: asks the update service whether a newer version exists,
// tells the user, and on consent saves the open project, downloads the
// installer with a progress dialog, verifies it and starts it.
//
// Safety of the download: the answer and the installer travel over HTTPS
// only, and a download over the size limit is abandoned. The installer goes
// into a private temporary folder (mode 0700) under a file name taken from
// the URL only when that name is plain ("[A-Za-z0-9._-]", not starting with a
// dot); it is started only when its detached Ed25519 signature (the answer's
// "signature", Base64) verifies against the publisher key of the settings
// ("UpdatePublisherKey"). The folder is removed in every outcome: at once on
// failure or cancel, and once the started installer has ended. A folder left
// by a program that ended first is removed at the next start, unless the
// process named in its "owner.pid" still runs.
//
// Bus messages: 2201 starts the download (sent to itself), 2203 stops it
// (from the progress dialog), 2204 is sent when a check has ended. The
// manager is the dialogs' update service (OvUpdateService) while it lives.
#include "shell/OvHttpDownloader.h"
#include "shell/OvHttpRequest.h"
#include "singleton/Instance.h"
#include "smalldialogs/OvUpdateService.h"

#include <QJsonObject>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class OvConfiger;
class QSocketNotifier;

struct UpdateInfo
{
    int code = 0;
    QString message;
    QString appid;
    QString appname;
    QString version;
    QString description;
    QString url;
    bool must = false;
    QStringList features;
    QByteArray signature;   // detached Ed25519 signature of the installer

    static UpdateInfo fromJson(const QJsonObject &answer);
};

class OvUpdateManager : public QObject, public OvUpdateService, public Instance<OvUpdateManager>
{
    Q_OBJECT
public:
    static const QString applicationId;   // "OrvaneY4"
    // The running program's version (the product information's).
    static QString programVersion();

    // Starts the installer; gives the process id when it is known.
    using InstallerStarter = std::function<bool(const QString &path, qint64 *pid)>;
    using ProjectSaver = std::function<void()>;
    using Asker = std::function<bool(const QString &title, const QString &text)>;
    using Teller = std::function<void(const QString &title, const QString &text)>;

    bool deleteAtRelease = true;

    OvUpdateManager();
    ~OvUpdateManager() override;

    static OvUpdateManager *instance() { return Instance<OvUpdateManager>::instance(); }

    // One check against the service address of the setting "UpdateServer".
    void checkForUpdate();
    // The about dialog's start of a check (the flag is not used).
    void checkForUpdate(int flag) override;
    void progress(int &health, int &percent) const override;
    QString failureText() const override { return failure; }
    // The operator's text for a failed check (OvHttpRequest::ErrorKind).
    static QString checkFailureText(int kind, const QString &address);
    void checkForUpdate(const QString &serviceAddress);
    // (status: 1 good, 0 failed; percentage 0-100) for the progress dialog.
    std::pair<int, int> progress() const { return {status, percentage}; }

    // Steps of the download without the dialog: starts the transfer (or
    // fails at once for an empty or unsafe URL).
    void beginDownload();
    void stopDownload();
    const UpdateInfo &updateInfo() const { return info; }
    void setUpdateInfo(const UpdateInfo &newInfo) { info = newInfo; }
    QString installerPath() const { return installer; }
    OvHttpRequest *request() const { return checker; }

    // The private folder of the current download (empty when there is none).
    QString downloadFolder() const { return folder; }

    // The plain file name of the URL's path, or empty when it is not safe.
    static QString safeInstallerName(const QUrl &url);
    static const QString publisherKeySetting;   // "UpdatePublisherKey"
    static const QString folderPrefix;          // "OrvaneUpdate-"

    // The settings the service address and the publisher key come from
    // (the process-wide store unless set).
    void setSettings(OvConfiger *store) { settingsStore = store; }
    void setMaxDownloadBytes(qint64 bytes) { maxDownloadBytes = bytes; }

    // Replaceable parts (the defaults: the project subsystem's save hook, the
    // program's message boxes, and a detached start of the installer).
    void setInstallerStarter(InstallerStarter starter) { startInstaller = std::move(starter); }
    void setProjectSaver(ProjectSaver saver) { saveProject = std::move(saver); }
    void setAsker(Asker asker) { ask = std::move(asker); }
    void setTeller(Teller teller) { tell = std::move(teller); }
    // Whether the progress dialog is shown on 2201 (off for tests).
    void setShowProgressDialog(bool show) { showDialog = show; }

Q_SIGNALS:
    void installerStarted(const QString &path);
    void downloadFailed();

public Q_SLOTS:
    void slotNoNeedUpdate();
    void slotError(int kind);
    void onDownloadFinished(int statusCode);
    void onDownloadProgress(qint64 received, qint64 total);
    void onDownloadError();

protected:
    void customEvent(QEvent *event) override;

private:
    void onAnswer(const QJsonObject &answer);
    // `why` goes to the log; `forOperator`, when given, replaces the
    // network text of the progress dialog.
    void fail(const QString &why, const QString &forOperator = QString());
    OvConfiger *settings() const;
    bool makeDownloadFolder();
    void removeDownloadFolder();
    // Removes the folder once the process has ended.
    void removeFolderAfter(qint64 pid);
    static void removeLeftoverFolders();
    void runProgressDialog();
    void sendCheckEnded();

    OvHttpRequest *checker;
    OvHttpDownloader *downloader = nullptr;
    // The address of the running check, named in its failure text.
    QString checkedAddress;
    // Why the last download failed, when the network is not the reason.
    QString failure;
    QString folder;
    QSocketNotifier *installerWatch = nullptr;
    OvConfiger *settingsStore = nullptr;
    qint64 maxDownloadBytes = OvHttpDownloader::defaultMaxBytes;
    UpdateInfo info;
    QString installer;
    int percentage = 0;
    int status = 1;
    bool showDialog = true;
    InstallerStarter startInstaller;
    ProjectSaver saveProject;
    Asker ask;
    Teller tell;
};
