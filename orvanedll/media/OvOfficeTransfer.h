#pragma once
// The link to one office runner: started in a slot of its own, it sends the
// document to open once the runner has connected and turns the runner's page
// and play reports into signals.
#include "media/OvCrossProcessTransfer.h"

#include <QString>

class OvOfficeTransfer : public OvCrossProcessTransfer
{
    Q_OBJECT
public:
    enum Kind : qint32 { WordDocument = 0, Spreadsheet = 1, PresentationPictures = 2, PresentationShow = 3 };
    // Messages of the office link, besides the base's.
    enum Message : qint32 {
        Open = 1, Next = 2, Previous = 3, SetPage = 4, Start = 6, Stop = 7, ChangeSize = 8, FrameTaken = 9,
        PlayPause = 15,
        PageChanged = 3, PlayChanged = 7
    };
    static constexpr const char *productWord = "Orvane";
    static constexpr const char *programName = "OvOfficeRunner";

    OvOfficeTransfer(int kind, const QString &documentPath, const QString &outputFolder, const QString &slot,
                     const QString &runnerFolder, QObject *parent = nullptr);

    int kind() const { return documentKind; }
    QString slot() const { return slotName; }

Q_SIGNALS:
    void pageChanged(int page);
    void playChanged(bool play);

protected:
    void startProcess(QStringList arguments) override;
    void onConnected() override;
    void handleMessage(int type, QDataStream &stream) override;

private:
    int documentKind;
    QString documentPath;
    QString outputFolder;
    QString slotName;
    QString runnerFolder;
};
