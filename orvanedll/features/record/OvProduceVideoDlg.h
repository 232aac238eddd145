#pragma once
// The body of the dialog in which the make-video page composes and takes
// screenshots, and which it shows when a push or recording has ended. A
// compose of the current program (kind 2) or of the running pre-plan chain
// (kind 3) stops the real stage, waits for its program to load, starts an
// offline or live encode through an output of the player core and plays the
// stage; the core reports progress (1304) and the end (1303). A screenshot
// (kind 4) captures the record frame's area on a worker. Kinds 0 and 1 open
// on the finished view. Main thread only.
#include "features/record/st_MakeVideoParam.h"

#include "dialogs/OvDialogContentBase.h"

#include <QFutureWatcher>
#include <QPointer>

#include <memory>

struct IOrvaneOutput;
class OvProgramItem;
class OvStageItem;
class QFrame;
class QLabel;
class QProgressBar;
class QTimer;
class QToolButton;

class OvProduceVideoDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    enum Message { EncodeDone = 1303, EncodeProgress = 1304, CanvasRemoved = 2105 };
    // How long the program of a compose may take to load.
    static constexpr int loadWaitMs = 3000;
    static constexpr int shotTickMs = 200;

    explicit OvProduceVideoDlg(const std::shared_ptr<st_MakeVideoParam> &run, QWidget *parent = nullptr);
    ~OvProduceVideoDlg() override;

    void getFixedSize(int &width, int &height) override;
    void setFinishText(const QString &text);
    // Starts the work of the run record's kind; the parameter is not used.
    void setParam(void *param) override;
    void onCancel() override;
    // Shows the output file in the file manager; the dialog stays open.
    bool onOk() override;

    bool isRunningView() const;
    QString tipText() const;
    int progress() const;
    bool isEncoding() const { return output != nullptr; }

protected:
    void customEvent(QEvent *event) override;

private:
    void buildControls();
    void showRunning(bool running);
    void startScreenshot();
    void onScreenshotEnded();
    void runCompose();
    void startEncodeWhenLoaded(const QPointer<OvProgramItem> &program);
    void endCompose(const QString &why);
    void stopWork();
    void onShotTick();
    void setRecording(bool on);
    void showFailed();
    void turnOfficePages(OvStageItem *stage);

    std::shared_ptr<st_MakeVideoParam> run;
    QFrame *frameRunning = nullptr;
    QFrame *frameFinished = nullptr;
    QProgressBar *progressBar = nullptr;
    QToolButton *outputSuccBtn = nullptr;
    QLabel *labelTip = nullptr;
    QTimer *shotTimer = nullptr;
    QFutureWatcher<bool> shot;
    IOrvaneOutput *output = nullptr;
    int ticks = 0;
    bool waitingForLoad = false;
    bool failed = false;
};
