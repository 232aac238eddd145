#include "shell/OvUpdateManager.h"

#include "signature/OvInstallerSignature.h"
#include "shell/OvLogCategories.h"
#include "shell/OvShellMessageIds.h"

#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "process/OvProcessLauncher.h"
#include "smalldialogs/OvProductInfo.h"
#include "smalldialogs/OvUpdateWidget.h"
#include "safefile/OvSafeFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <sys/syscall.h>
#include <unistd.h>

const QString OvUpdateManager::applicationId = QStringLiteral("OrvaneY4");
const QString OvUpdateManager::publisherKeySetting = QStringLiteral("UpdatePublisherKey");
const QString OvUpdateManager::folderPrefix = QStringLiteral("OrvaneUpdate-");
QString OvUpdateManager::programVersion()
{
    return OvProductInfo::current().version;
}

UpdateInfo UpdateInfo::fromJson(const QJsonObject &answer)
{
    UpdateInfo info;
    info.code = answer.value(QStringLiteral("code")).toInt();
    info.message = answer.value(QStringLiteral("message")).toString();
    info.appid = answer.value(QStringLiteral("appid")).toString();
    info.appname = answer.value(QStringLiteral("appname")).toString();
    info.version = answer.value(QStringLiteral("version")).toString();
    info.description = answer.value(QStringLiteral("description")).toString();
    info.url = answer.value(QStringLiteral("url")).toString();
    info.must = answer.value(QStringLiteral("must")).toBool();
    const QJsonValue features = answer.value(QStringLiteral("features"));
    if (features.isArray()) {
        for (const QJsonValue &feature : features.toArray())
            info.features.append(feature.toVariant().toString());
    }
    info.signature = QByteArray::fromBase64(answer.value(QStringLiteral("signature")).toString().trimmed().toLatin1(),
                                            QByteArray::AbortOnBase64DecodingErrors);
    return info;
}

namespace {

QWidget *messageParent()
{
    // The main window when there is one; the box is modal to it.
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget *top : tops) {
        if (top->inherits("QMainWindow") && top->isVisible())
            return top;
    }
    return nullptr;
}

const QString kOwnerFile = QStringLiteral("owner.pid");

// The process named in a folder's owner file, or 0.
qint64 folderOwner(const QString &folder)
{
    QFile file(folder + QLatin1Char('/') + kOwnerFile);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.read(32).trimmed().toLongLong();
}

bool processRuns(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

void writeFolderOwner(const QString &folder, qint64 pid)
{
    QString error;
    if (!OvSafeFile::write(folder + QLatin1Char('/') + kOwnerFile, QByteArray::number(pid), &error))
        qCWarning(orvaneCategory).noquote() << "Cannot record the owner of the update folder:" << error;
}

} // namespace

OvUpdateManager::OvUpdateManager()
    : checker(new OvHttpRequest(this))
{
    startInstaller = [](const QString &path, qint64 *pid) {
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return OvProcessLauncher::startDetached(path, {}, pid);
    };
    ask = [](const QString &title, const QString &text) {
        return OvTipDlg::question(messageParent(), title, text, OvFrameDialog::StandardButtons(
                                      OvFrameDialog::Yes | OvFrameDialog::No))
            == OvFrameDialog::Yes;
    };
    tell = [](const QString &title, const QString &text) {
        OvTipDlg::warning(messageParent(), title, text, OvFrameDialog::Ok);
    };
    OvUpdateService::setInstance(this);
    if (OvMsgEngine *bus = OvMsgEngine::instance()) {
        bus->subscribe(this, OvShellMsg::UpdateDownloadStart);
        bus->subscribe(this, OvShellMsg::UpdateDownloadStop);
    }
    removeLeftoverFolders();
}

OvUpdateManager::~OvUpdateManager()
{
    // A running installer keeps its folder (its owner file names it); the
    // next start removes it once the installer has ended.
    if (!installerWatch)
        removeDownloadFolder();
}

OvConfiger *OvUpdateManager::settings() const
{
    return settingsStore ? settingsStore : OvConfiger::instance();
}

void OvUpdateManager::checkForUpdate()
{
    checkForUpdate(settings()->stringValue(QStringLiteral("UpdateServer")));
}

void OvUpdateManager::checkForUpdate(int)
{
    checkForUpdate();
}

void OvUpdateManager::progress(int &health, int &percent) const
{
    health = status;
    percent = percentage;
}

void OvUpdateManager::checkForUpdate(const QString &serviceAddress)
{
    status = 1;
    checkedAddress = serviceAddress.trimmed();
    checker->disconnect(this);
    connect(checker, &OvHttpRequest::sendRequestJsonObject, this, &OvUpdateManager::onAnswer);
    connect(checker, &OvHttpRequest::noUpdate, this, &OvUpdateManager::slotNoNeedUpdate);
    connect(checker, &OvHttpRequest::error, this, &OvUpdateManager::slotError);
    if (serviceAddress.trimmed().isEmpty()) {
        qCWarning(orvaneCategory) << "No update service address set (\"UpdateServer\")";
        slotError(OvHttpRequest::NoAddress);
        return;
    }
    checker->checkUpdate(serviceAddress, applicationId, programVersion());
}

void OvUpdateManager::sendCheckEnded()
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendSignal(OvShellMsg::UpdateCheckEnded, false);
}

QString OvUpdateManager::checkFailureText(int kind, const QString &address)
{
    switch (kind) {
    case OvHttpRequest::NoAddress:
        return tr("没有设置升级服务器（设置项 UpdateServer），无法检测更新。");
    case OvHttpRequest::AddressRefused:
        return tr("升级服务器地址 %1 不可用：只允许 HTTPS 地址。").arg(address);
    case OvHttpRequest::BadAnswer:
        return tr("升级服务器 %1 的回答无法识别，请稍后重试。").arg(address);
    default:
        return tr("检测更新失败，请检测网络是否正常，然后重试！");
    }
}

void OvUpdateManager::slotError(int kind)
{
    status = 0;
    tell(tr("检测更新"), checkFailureText(kind, checkedAddress));
    sendCheckEnded();
}

void OvUpdateManager::slotNoNeedUpdate()
{
    tell(tr("检测更新"), tr("当前版本是最新版本，不需要升级！"));
    sendCheckEnded();
}

void OvUpdateManager::onAnswer(const QJsonObject &answer)
{
    info = UpdateInfo::fromJson(answer);
    sendCheckEnded();
    if (!ask(tr("检测更新"), tr("检测到软件新版本%1，是否要升级?").arg(info.version)))
        return;
    if (saveProject)
        saveProject();
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessageTo(OvShellMsg::UpdateDownloadStart, std::any(), this, false);
}

QString OvUpdateManager::safeInstallerName(const QUrl &url)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,127}$"));
    const QString name = url.fileName();
    if (!plain.match(name).hasMatch() || name.contains(QLatin1String("..")))
        return QString();
    return name;
}

void OvUpdateManager::fail(const QString &why, const QString &forOperator)
{
    failure = forOperator;
    qCWarning(orvaneCategory) << "Update download failed:" << why;
    if (downloader)
        downloader->reset();
    removeDownloadFolder();
    status = 0;
    emit downloadFailed();
}

bool OvUpdateManager::makeDownloadFolder()
{
    removeDownloadFolder();
    QTemporaryDir made(QDir::tempPath() + QLatin1Char('/') + folderPrefix + QStringLiteral("XXXXXX"));
    if (!made.isValid())
        return false;
    made.setAutoRemove(false);
    folder = made.path();
    writeFolderOwner(folder, QCoreApplication::applicationPid());
    return true;
}

void OvUpdateManager::removeDownloadFolder()
{
    if (installerWatch) {
        // This may run inside the notifier's own signal: it goes later.
        installerWatch->setEnabled(false);
        ::close(int(installerWatch->socket()));
        installerWatch->deleteLater();
        installerWatch = nullptr;
    }
    if (folder.isEmpty())
        return;
    if (!QDir(folder).removeRecursively())
        qCWarning(orvaneCategory) << "Cannot remove the update folder" << folder;
    folder.clear();
}

void OvUpdateManager::removeFolderAfter(qint64 pid)
{
    // A process that is not our child can still be watched through a pidfd,
    // which becomes readable when the process ends.
    const int pidFd = pid > 0 ? int(::syscall(SYS_pidfd_open, pid_t(pid), 0)) : -1;
    if (pidFd < 0) {
        removeDownloadFolder();
        return;
    }
    writeFolderOwner(folder, pid);
    installerWatch = new QSocketNotifier(pidFd, QSocketNotifier::Read, this);
    connect(installerWatch, &QSocketNotifier::activated, this, [this] { removeDownloadFolder(); });
}

void OvUpdateManager::removeLeftoverFolders()
{
    const QFileInfoList found = QDir(QDir::tempPath())
                                    .entryInfoList({folderPrefix + QLatin1Char('*')},
                                                   QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &info : found) {
        if (info.isSymLink() || info.ownerId() != ::getuid() || processRuns(folderOwner(info.filePath())))
            continue;
        qCDebug(orvaneCategory) << "Removing a left-over update folder" << info.filePath();
        QDir(info.filePath()).removeRecursively();
    }
}

void OvUpdateManager::beginDownload()
{
    status = 1;
    failure.clear();
    percentage = 0;
    const QUrl url(info.url);
    if (info.url.isEmpty() || !url.isValid()) {
        fail(QStringLiteral("no download address"), tr("升级服务器没有给出下载地址。"));
        return;
    }
    const QString name = safeInstallerName(url);
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || name.isEmpty()) {
        fail(QStringLiteral("unsafe download address (HTTPS and a plain file name only) ") + url.toString(),
             tr("升级包的下载地址不安全（只允许 HTTPS 和普通文件名），未下载。"));
        return;
    }
    if (!downloader) {
        downloader = new OvHttpDownloader(this);
        connect(downloader, &OvHttpDownloader::signalReplyFinished, this, &OvUpdateManager::onDownloadFinished);
        connect(downloader, &OvHttpDownloader::signalDownloadError, this, &OvUpdateManager::onDownloadError);
        connect(downloader, &OvHttpDownloader::signalDownloadProcess, this, &OvUpdateManager::onDownloadProgress);
    }
    downloader->reset();
    downloader->setMaxBytes(maxDownloadBytes);
    if (!makeDownloadFolder()) {
        fail(QStringLiteral("no private temporary folder"));
        return;
    }
    installer = QDir::toNativeSeparators(folder + QLatin1Char('/') + name);
    downloader->startDownload(url, installer);
}

void OvUpdateManager::stopDownload()
{
    if (downloader)
        downloader->reset();
    removeDownloadFolder();
}

void OvUpdateManager::onDownloadProgress(qint64 received, qint64 total)
{
    // 100 % is reported only once the installer has been verified.
    if (total != 0)
        percentage = int(qMin<qint64>(99, received * 100 / total));
}

void OvUpdateManager::onDownloadError()
{
    fail(QStringLiteral("transfer error"));
}

void OvUpdateManager::onDownloadFinished(int statusCode)
{
    if (statusCode != 200) {
        fail(QStringLiteral("HTTP status %1").arg(statusCode), tr("升级包下载失败（服务器回答 HTTP %1）。").arg(statusCode));
        return;
    }
    if (downloader)
        downloader->reset();
    QString why;
    if (!OvInstallerSignature::verify(installer, info.signature, settings()->stringValue(publisherKeySetting), &why)) {
        qCWarning(orvaneCategory).noquote() << "Installer refused:" << why << "-" << installer;
        fail(QStringLiteral("installer refused: ") + why, tr("升级包的签名校验未通过，未安装。"));
        return;
    }
    percentage = 100;
    qint64 pid = 0;
    if (!startInstaller(installer, &pid)) {
        fail(QStringLiteral("the installer could not be started"), tr("升级包无法启动。"));
        return;
    }
    emit installerStarted(installer);
    removeFolderAfter(pid);
}

void OvUpdateManager::runProgressDialog()
{
    auto *body = new OvUpdateWidget;
    OvFrameDialog dialog(tr("在线升级"), body, OvFrameDialog::NoButton, messageParent());
    dialog.setMargin(0, 0, 0, 0);
    dialog.setStandardGuardian([this](OvFrameDialog::StandardButton) {
        stopDownload();
        return false;
    });
    dialog.exec();
}

void OvUpdateManager::customEvent(QEvent *event)
{
    switch (int(event->type())) {
    case OvShellMsg::UpdateDownloadStart:
        beginDownload();
        if (showDialog)
            runProgressDialog();
        break;
    case OvShellMsg::UpdateDownloadStop:
        // A stop after the installer was verified changes nothing.
        if (percentage < 100)
            stopDownload();
        break;
    default:
        QObject::customEvent(event);
    }
}
