#pragma once
// The link to one web page runner, started detached; it turns the runner's
// page-loaded and setting-done reports into signals.
#include "media/BrowserParams.h"
#include "media/OvCrossProcessTransfer.h"

#include <QImage>

class OvBrowserTransfer : public OvCrossProcessTransfer
{
    Q_OBJECT
public:
    enum Message : qint32 {
        SetMute = 9, SetVisible = 10, ChangeUrl = 11, WholeImage = 12, UpdateBrowserParams = 13, EnterSetting = 14,
        LoadFinished = 4, SettingDone = 6
    };
    static constexpr const char *programName = "OvBrowserRunner";
    // Largest snapshot picture taken from a LoadFinished message.
    static constexpr qint64 maxSnapshotBytes = 64ll * 1024 * 1024;

    explicit OvBrowserTransfer(const QString &runnerFolder, QObject *parent = nullptr);

Q_SIGNALS:
    void loadFinished(QString title, QImage image, QString url);
    void settingDone(BrowserParams params);

protected:
    void startProcess(QStringList arguments) override;
    void handleMessage(int type, QDataStream &stream) override;

private:
    QString runnerFolder;
};
