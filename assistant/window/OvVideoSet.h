#pragma once
// The transcoding parameter form: the target folder, the video's codec,
// quality, bit rate, frame rate and size, and the audio rule. It edits a copy
// of a task, handed back by task(); the caller decides what to do with it.
#include "engine/TransSingle.h"
#include "window/OvDialogContentBase.h"

#include <QSharedPointer>

class QComboBox;
class QLabel;
class QLineEdit;

class OvVideoSet : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvVideoSet(QWidget *parent = nullptr);

    // Makes the form's own copy of the task's parameters and shows them.
    void setTask(const QSharedPointer<TransSingle> &given);
    // Reads the fields into the form's copy and returns it.
    QSharedPointer<TransSingle> task();

    QComboBox *encode() const { return cmbEncode; }
    QComboBox *quality() const { return cmbQuality; }
    QComboBox *bitRate() const { return cmbBitrate; }
    QComboBox *fps() const { return cmbFps; }
    QComboBox *size() const { return cmbSize; }
    QComboBox *audio() const { return cmbAudio; }
    QLineEdit *bitRateEdit() const { return editBitrate; }
    QLineEdit *fpsEdit() const { return editFps; }
    QLineEdit *widthEdit() const { return editWidth; }
    QLineEdit *heightEdit() const { return editHeight; }
    QLineEdit *pathEdit() const { return editPath; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void connectChoices();
    void setFolder(const QString &folder);

    QSharedPointer<TransSingle> record;
    QLineEdit *editPath = nullptr;
    QComboBox *cmbEncode = nullptr;
    QComboBox *cmbQuality = nullptr;
    QComboBox *cmbBitrate = nullptr;
    QComboBox *cmbFps = nullptr;
    QComboBox *cmbSize = nullptr;
    QComboBox *cmbAudio = nullptr;
    QLineEdit *editBitrate = nullptr;
    QLabel *labelKbps = nullptr;
    QLineEdit *editFps = nullptr;
    QWidget *frameSize = nullptr;
    QLineEdit *editWidth = nullptr;
    QLineEdit *editHeight = nullptr;
};
