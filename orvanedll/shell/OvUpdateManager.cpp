#include "shell/OvUpdateManager.h"

#include "smalldialogs/OvProductInfo.h"

#include "shell/OvLogCategories.h"
#include "shell/OvShellMessageIds.h"

#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "process/OvProcessLauncher.h"
#include "smalldialogs/OvProductInfo.h"
#include "smalldialogs/OvUpdateWidget.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

const QString OvUpdateManager::applicationId = QStringLiteral("OrvaneY4");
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
    info.sha256 = answer.value(QStringLiteral("sha256")).toString().trimmed().toLower();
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

} // namespace

OvUpdateManager::OvUpdateManager()
    : checker(new OvHttpRequest(this))
{
    startInstaller = [](const QString &path) {
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return OvProcessLauncher::startDetached(QStringLiteral("xdg-open"), {path});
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
}

OvUpdateManager::~OvUpdateManager() = default;

void OvUpdateManager::checkForUpdate()
{
    checkForUpdate(OvConfiger::instance()->stringValue(QStringLiteral("UpdateServer")));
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
    checker->disconnect(this);
    connect(checker, &OvHttpRequest::sendRequestJsonObject, this, &OvUpdateManager::onAnswer);
    connect(checker, &OvHttpRequest::noUpdate, this, &OvUpdateManager::slotNoNeedUpdate);
    connect(checker, &OvHttpRequest::error, this, &OvUpdateManager::slotError);
    if (serviceAddress.trimmed().isEmpty()) {
        qCWarning(orvaneCategory) << "No update service address set (\"UpdateServer\")";
        slotError(0);
        return;
    }
    checker->checkUpdate(serviceAddress, applicationId, programVersion());
}

void OvUpdateManager::sendCheckEnded()
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendSignal(OvShellMsg::UpdateCheckEnded, false);
}

void OvUpdateManager::slotError(int)
{
    status = 0;
    tell(tr("检测更新"), tr("检测更新失败，请检测网络是否正常，然后重试！"));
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

bool OvUpdateManager::checksumMatches(const QString &path, const QString &hexDigest)
{
    if (hexDigest.size() != 64)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return false;
    return hash.result().toHex() == hexDigest.toLatin1().toLower();
}

void OvUpdateManager::fail(const QString &why)
{
    qCWarning(orvaneCategory) << "Update download failed:" << why;
    status = 0;
    emit downloadFailed();
}

void OvUpdateManager::beginDownload()
{
    status = 1;
    percentage = 0;
    const QUrl url(info.url);
    if (info.url.isEmpty() || !url.isValid()) {
        fail(QStringLiteral("no download address"));
        return;
    }
    const QString scheme = url.scheme().toLower();
    const QString name = safeInstallerName(url);
    if ((scheme != QLatin1String("https") && scheme != QLatin1String("http")) || name.isEmpty()) {
        fail(QStringLiteral("unsafe download address ") + url.toString());
        return;
    }
    if (!downloader) {
        downloader = new OvHttpDownloader(this);
        connect(downloader, &OvHttpDownloader::signalReplyFinished, this, &OvUpdateManager::onDownloadFinished);
        connect(downloader, &OvHttpDownloader::signalDownloadError, this, &OvUpdateManager::onDownloadError);
        connect(downloader, &OvHttpDownloader::signalDownloadProcess, this, &OvUpdateManager::onDownloadProgress);
    }
    downloader->reset();
    downloadFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/OrvaneUpdate-XXXXXX"));
    if (!downloadFolder->isValid()) {
        fail(QStringLiteral("no private temporary folder"));
        return;
    }
    downloadFolder->setAutoRemove(false);
    installer = QDir::toNativeSeparators(downloadFolder->path() + QLatin1Char('/') + name);
    downloader->startDownload(url, installer);
}

void OvUpdateManager::stopDownload()
{
    if (downloader)
        downloader->reset();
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
        fail(QStringLiteral("HTTP status %1").arg(statusCode));
        QFile::remove(installer);
        return;
    }
    if (downloader)
        downloader->reset();
    if (!checksumMatches(installer, info.sha256)) {
        qCWarning(orvaneCategory) << "Installer refused: its SHA-256 does not match the update answer" << installer;
        QFile::remove(installer);
        fail(QStringLiteral("checksum mismatch"));
        return;
    }
    percentage = 100;
    if (!startInstaller(installer)) {
        fail(QStringLiteral("the installer could not be started"));
        return;
    }
    emit installerStarted(installer);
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
