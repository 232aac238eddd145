#include "remote/panels/OvRemoteUpgradeApp.h"

#include "remote/panels/OvDaemonCommandSender.h"
#include "remote/panels/OvRemoteForms.h"

#include "datapack/OvDataPack.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "remote/daemonlink/OvUpgradeApp.h"
#include "shell/OvShellStyleSheets.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <tuple>

namespace {

constexpr int progressMessage = 13010;
constexpr int endMessage = 13011;
constexpr int sendInstaller = 13009;
constexpr int runInstaller = 13012;

bool copyReplacing(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

} // namespace

OvRemoteUpgradeApp::OvRemoteUpgradeApp(const QString &daemonKey, const QString &installerPath, QWidget *parent,
                                       const QString &passwordKey)
    : OvDialogContentBase(parent), daemonKey(daemonKey), installerPath(installerPath), passwordKey(passwordKey)
{
    buildForm();
    progressBar->setValue(0);
    OvMsgEngine::instance()->subscribe(this, progressMessage);
    OvMsgEngine::instance()->subscribe(this, endMessage);
    applyStyleSheet(OvShellStyleSheet::NetworkStatusPanel, this);
    timer.setInterval(installStepMs);
    connect(&timer, &QTimer::timeout, this, &OvRemoteUpgradeApp::installTick);
}

OvRemoteUpgradeApp::~OvRemoteUpgradeApp()
{
    OvMsgEngine::instance()->removeReceiver(this);
}

void OvRemoteUpgradeApp::buildForm()
{
    setObjectName(QStringLiteral("OvRemoteUpgradeApp"));
    resize(400, 60);
    setMinimumSize(400, 51);
    setMaximumSize(400, 60);
    auto *outer = OvRemoteForms::namedLayout<QVBoxLayout>("verticalLayout_2", this, 0);
    QFrame *frame = OvRemoteForms::styledFrame("frame", this);
    outer->addWidget(frame);
    auto *inner = OvRemoteForms::namedLayout<QVBoxLayout>("verticalLayout", frame, 16);
    progressBar = new QProgressBar(frame);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setMaximum(maximum);
    progressBar->setTextVisible(false);
    inner->addWidget(progressBar);
    QFrame *frame2 = OvRemoteForms::styledFrame("frame_2", frame);
    inner->addWidget(frame2);
    auto *row = OvRemoteForms::namedLayout<QHBoxLayout>("horizontalLayout", frame2, 0);
    lblTips = new QLabel(frame2);
    lblTips->setObjectName(QStringLiteral("lblTips"));
    lblTips->setMinimumWidth(200);
    lblSpeed = new QLabel(frame2);
    lblSpeed->setObjectName(QStringLiteral("lblSpeed"));
    lblSpeed->setMinimumWidth(100);
    lblSpeed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(lblTips);
    row->addStretch();
    row->addWidget(lblSpeed);
}

QStringList OvRemoteUpgradeApp::sizeText(double value, int decimals)
{
    static const char *const units[] = {"Byte", "KB", "MB", "GB", "TB", "PB", "EB"};
    int divisions = 0;
    while (value >= 1024) {
        value /= 1024;
        ++divisions;
    }
    const QString unit = divisions <= 6 ? QString::fromLatin1(units[divisions]) : QString();
    return {QString::number(value, 'f', decimals), unit};
}

void OvRemoteUpgradeApp::setOkEnabled(bool enabled)
{
    if (OvFrameDialog *frame = frameDialog())
        if (QAbstractButton *ok = frame->button(OvFrameDialog::Ok))
            ok->setEnabled(enabled);
}

void OvRemoteUpgradeApp::showEvent(QShowEvent *event)
{
    OvDialogContentBase::showEvent(event);
    if (started)
        return;
    started = true;
    QTimer::singleShot(startDelayMs, this, &OvRemoteUpgradeApp::startTransfer);
}

bool OvRemoteUpgradeApp::startTransfer()
{
    setOkEnabled(false);
    const QString temporary = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    const QString copy = QDir(temporary).filePath(QFileInfo(installerPath).fileName());
    const QString signature = installerPath + QLatin1String(signatureSuffix);
    // The installer runs there only with the signature that vouches for it,
    // so both must be copied whole before anything is sent.
    if (QFileInfo(installerPath).canonicalFilePath() == QFileInfo(copy).canonicalFilePath()
        || !copyReplacing(installerPath, copy) || !copyReplacing(signature, copy + QLatin1String(signatureSuffix))) {
        fail();
        return false;
    }
    installerPath = copy;
    OvDaemonLib::OvUpgradeApp upgrade;
    upgrade.connectName = daemonKey;
    upgrade.filePath = installerPath;
    if (!OvDaemonCommandSender::send(sendInstaller, upgrade, passwordKey)) {
        fail();
        return false;
    }
    return true;
}

void OvRemoteUpgradeApp::fail()
{
    hasFailed = true;
    timer.stop();
    lblSpeed->clear();
    lblTips->setText(tr("传输失败"));
    setOkEnabled(true);
}

void OvRemoteUpgradeApp::refuse(const QString &reason)
{
    hasFailed = true;
    timer.stop();
    lblSpeed->clear();
    lblTips->setText(tr("对方未安装：%1").arg(reason.isEmpty() ? tr("安装包被拒绝") : reason));
    lblTips->setToolTip(reason);
    setOkEnabled(true);
}

void OvRemoteUpgradeApp::takeProgress(const OvDataPack &pack)
{
    if (hasFailed || transferEnded || pack.value(QStringLiteral("filePath")).toString() != installerPath)
        return;
    const quint64 progress = qMin<quint64>(pack.value(QStringLiteral("progress")).toULongLong(), 100);
    const quint64 speed = pack.value(QStringLiteral("speed")).toULongLong();
    const int value = int(float(progress) * transferShare * float(maximum / 100));
    progressBar->setValue(value);
    lblTips->setText(tr("安装包传输中 %1%").arg(value * 100 / maximum));
    const QStringList size = sizeText(double(speed), 2);
    lblSpeed->setText(size.join(QLatin1Char(' ')) + QStringLiteral("/s"));
}

void OvRemoteUpgradeApp::takeTransferEnd(const OvDataPack &pack)
{
    if (hasFailed || pack.value(QStringLiteral("filePath")).toString() != installerPath)
        return;
    if (transferEnded) {
        // The other machine did not run the installer: never read as done.
        if (pack.value(QStringLiteral("result")).toInt() == refusedResult)
            refuse(pack.value(QStringLiteral("reason")).toString());
        return;
    }
    if (!pack.contains(QStringLiteral("result")) || pack.value(QStringLiteral("result")).toInt() != 0)
        return fail();
    transferEnded = true;
    lblSpeed->clear();
    OvDaemonLib::OvUpgradeApp upgrade;
    upgrade.connectName = daemonKey;
    upgrade.filePath = installerPath;
    if (!OvDaemonCommandSender::send(runInstaller, upgrade, passwordKey))
        return fail();
    lblTips->setText(tr("安装预处理..."));
    if (!timer.isActive())
        timer.start();
}

void OvRemoteUpgradeApp::installTick()
{
    const int value = progressBar->value() + installStep;
    if (value < maximum) {
        progressBar->setValue(value);
        return;
    }
    progressBar->setValue(maximum);
    timer.stop();
    QTimer::singleShot(startDelayMs, this, [this] {
        lblTips->setText(tr("安装中，请等待安装完成."));
        setOkEnabled(true);
    });
}

void OvRemoteUpgradeApp::customEvent(QEvent *event)
{
    auto *any = dynamic_cast<OvAnyDataEvent *>(event);
    const auto *message = any ? any->valueAs<std::tuple<int, OvDataPack>>() : nullptr;
    if (!message)
        return OvDialogContentBase::customEvent(event);
    if (int(event->type()) == progressMessage)
        takeProgress(std::get<1>(*message));
    else if (int(event->type()) == endMessage)
        takeTransferEnd(std::get<1>(*message));
}
