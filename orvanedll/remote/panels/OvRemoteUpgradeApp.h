#pragma once
// The progress of an installer upgrade of another machine: the installer
// (and its signature file beside it) travel to that machine through the
// daemons, then that machine's daemon checks the signature and runs it. The
// transfer fills nine tenths of the bar; the installation the rest, in
// steps. A failed copy, a transfer that ends with an error, or an end that
// belongs to another file never reads as success: the tip says "传输失败"
// and nothing is installed. When the other machine refuses to run the
// installer (its signature, its kind), the tip says so, with the reason.
#include "dialogs/OvDialogContentBase.h"
#include "signature/OvInstallerSignature.h"

#include <QStringList>
#include <QTimer>

class OvDataPack;
class QLabel;
class QProgressBar;

class OvRemoteUpgradeApp : public OvDialogContentBase
{
    Q_OBJECT
public:
    static constexpr int maximum = 1000;
    static constexpr int installStepMs = 500;
    static constexpr int installStep = 10;
    static constexpr int startDelayMs = 50;
    // What 13011 says of an installer the other machine refused to run.
    static constexpr int refusedResult = 5;
    static constexpr const char *signatureSuffix = OvInstallerSignature::fileSuffix;

    // `passwordKey`: the full key of the station whose access password
    // proves the upgrade.
    OvRemoteUpgradeApp(const QString &daemonKey, const QString &installerPath, QWidget *parent = nullptr,
                       const QString &passwordKey = QString());
    ~OvRemoteUpgradeApp() override;

    // A number of bytes with `decimals` decimals and its unit ("Byte" to
    // "EB"; none past that).
    static QStringList sizeText(double value, int decimals);
    // Copies the installer and its signature into the temporary folder and
    // hands the copy to the daemon; false (and "传输失败") when that failed.
    bool startTransfer();
    void takeProgress(const OvDataPack &pack);
    void takeTransferEnd(const OvDataPack &pack);
    QString sentPath() const { return installerPath; }
    bool failed() const { return hasFailed; }
    QTimer *installTimer() { return &timer; }

protected:
    void customEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void fail();
    void refuse(const QString &reason);
    void installTick();
    void setOkEnabled(bool enabled);

    QString daemonKey;
    QString installerPath;
    QString passwordKey;
    QTimer timer;
    float transferShare = 0.9f;
    bool started = false;
    bool transferEnded = false;
    bool hasFailed = false;
    QProgressBar *progressBar = nullptr;
    QLabel *lblTips = nullptr;
    QLabel *lblSpeed = nullptr;
};
