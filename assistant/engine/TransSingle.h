#pragma once
// One transcoding task: the source, the parameters it is converted with and
// where it stands. Held by QSharedPointer, shared by its row, the parameter
// dialogs and pending timers.
#include <QSize>
#include <QString>

class OvTransRow;

class TransSingle
{
public:
    QString sourcePath;
    // A folder until the task is dispatched, then the output file; the
    // cleanup after a failed run sets it back to that file's folder.
    QString outputPath;
    int codecMode = 0; // 0 adaptive, 1 H.264, 2 H.265, 3 VP9, 4 HAP
    int quality = 1; // 0..2
    QSize targetSize{1920, 1080};
    int frameRate = 30;
    int bitRateKbps = 2048;
    bool keepAudio = true;
    qint64 duration = 0; // ms, from the media information
    bool finished = false;
    bool transcoding = false;
    OvTransRow *row = nullptr; // not owning
    bool adaptiveBitRate = true;
    int frameRateMode = 0; // 0 keeps the source's rate
    int sizeMode = 0; // 0 keeps the source's size
    bool thumbnailDone = false;
    // The output file the current run creates (it did not exist before the
    // run): the only file a failure's cleanup may delete.
    QString runOutput;

    // Copies the ten parameter fields.
    void copyParams(const TransSingle &other);
    // True when the target folders or any other parameter differ.
    bool differs(const TransSingle &other) const;
    // outputPath when it names an existing folder, else the absolute folder
    // of the file it names.
    static QString targetFolder(const QString &outputPath);
};
