#pragma once
// The page on which the operator makes video from the real stage: a live
// push to an RTMP server (kind 0) or a recording into an MP4 file (kind 1)
// through an encode output of the player core, until stopped or until the
// output drive runs short. The recording region is the real stage's record
// frame, the bounding box of the current program's objects or a custom
// rectangle. The page keeps its settings in the project's recording record.
// Composing the current program (kind 2) or the running pre-plan chain (kind
// 3) into an MP4 file and a screenshot of the region (kind 4) run in the
// produce-video dialog, which the page opens. Main thread only.
#include "features/record/st_MakeVideoParam.h"

#include "interfaces/PlayerTypes.h"

#include <QFutureWatcher>
#include <QList>
#include <QPointer>
#include <QTime>
#include <QWidget>

#include <functional>
#include <memory>

struct IOrvaneOutput;
struct IOrvaneRenderObject;
struct IVideoPlayerCOM;
struct st_VideoRecordStru;
class OvFrameDialog;
class OvProgramItem;
class OvRenderRectBase;
class OvStageItem;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QTimer;

class OvMakeVideoPage : public QWidget
{
    Q_OBJECT
public:
    enum Kind { Push = 0, Record = 1, ComposeProgram = 2, ComposeChain = 3, Screenshot = 4 };
    enum Message { RecordRunning = 1632, RecordFrameEditable = 1633 };
    // Units of the disk checks, in bytes.
    static constexpr qint64 diskUnit = 1024000;
    static constexpr qint64 leastFreeUnits = 200;
    // Free bytes of the volume that holds a folder; -1 when the system
    // cannot tell.
    using FreeSpaceProbe = std::function<qint64(const QString &folder)>;

    explicit OvMakeVideoPage(QWidget *parent = nullptr);
    ~OvMakeVideoPage() override;

    PointRect recordRect();
    qint64 programDuration() const;
    // The length of the pre-plan chain the real stage plays now.
    qint64 preplanChainDuration() const;
    void fitRegionToContent();
    void saveSettings();
    void closeFrameEditing();
    void setFramesEnabled(bool enabled);

    // The checks before a start; false after the box that says why.
    bool checkParam(bool skipEstimate);
    void buildRecordParam();
    bool isRecording() const { return recording; }
    const st_MakeVideoParam &runRecord() const { return *run; }
    // The output name that no file of the folder takes yet (a counter is
    // added until it is free).
    static QString freeOutputName(const QString &folder, const QString &name);
    static bool isFolderWritable(const QString &folder);
    // The space a compose of that length needs, in disk units.
    static qint64 neededUnits(int videoBitrate, int audioBitrate, qint64 seconds);

    static void setFreeSpaceProbe(const FreeSpaceProbe &probe);
    // Tests put in the player of their own; null takes the loader's.
    static void setPlayerSource(const std::function<IVideoPlayerCOM *()> &source);
    static IVideoPlayerCOM *playerObject();
    // The page the produce-video dialog asks for the region and the chain's
    // length: the last one made that still lives.
    static OvMakeVideoPage *current();
    static OvStageItem *realStage();
    // The real stage's record frame, which the program editor makes when
    // the stage has none yet.
    static void ensureRecordFrame();
    static PointRect wholeStage();
    // Every canvas of the stage but the background as the output's input,
    // each through the same rectangle.
    static void bindStage(IOrvaneOutput *output, OvStageItem *stage, const PointRect &rect);
    // Whether a compose of the program may encode faster than it plays:
    // nothing in the library or the program that runs in real time.
    static bool mayEncodeOffline(OvProgramItem *program);

    QComboBox *kindBox() const { return kind; }
    QLineEdit *nameEdit() const { return name; }
    QLineEdit *folderEdit() const { return folder; }
    QPushButton *startButton() const { return start; }

protected:
    void showEvent(QShowEvent *event) override;

public slots:
    void onBeginRecord();
    void IsDiskAvailable();

private slots:
    void onResolusionChange(const QString &text);
    void onChooseLenthChange(int index);
    void onCustomOptionChanged();
    void onPointRectChange();
    void onTimeEditChange(const QTime &time);
    void onSelfSizeChange();
    void onRecordRegionChange(int index);
    void onRecordTypeChange(int index);
    void onVideoRateChanged();
    void onFpsChanged(int index);

private:
    friend class OvMakeVideoPageTest;
    void buildControls();
    void loadSettings();
    void updateRows();
    QFrame *addRow(const QString &label, const QList<QWidget *> &controls);
    bool startPush();
    bool startRecord();
    void startCompose();
    bool refuseComposeOnStage();
    void showEndedRun(int kind);
    void onPushStarted();
    void onEncodeStarted();
    void stopRecord();
    void markStarted(int kind);
    bool refuseWhilePushing();
    void critical(const QString &title, const QString &text);
    OvRenderRectBase *recordFrame() const;
    IOrvaneOutput *makeOutput();
    void setVideoInput(IOrvaneOutput *output);
    QList<int> sizeOf() const;
    int audioDevice() const;
    qint64 typedLength() const;

    std::shared_ptr<st_VideoRecordStru> settings;
    std::shared_ptr<st_MakeVideoParam> run;
    QList<double> fpsValues;
    QList<int> audioBitrates;
    QList<int> sampleRates;

    QLineEdit *name = nullptr;
    QLineEdit *folder = nullptr;
    QLineEdit *rtmp = nullptr;
    QComboBox *kind = nullptr;
    QComboBox *region = nullptr;
    QCheckBox *frameShown = nullptr;
    QCheckBox *frameEditable = nullptr;
    QLineEdit *regionX = nullptr;
    QLineEdit *regionY = nullptr;
    QLineEdit *regionWidth = nullptr;
    QLineEdit *regionHeight = nullptr;
    QComboBox *lengthMode = nullptr;
    QTimeEdit *length = nullptr;
    QComboBox *size = nullptr;
    QLineEdit *customWidth = nullptr;
    QLineEdit *customHeight = nullptr;
    QComboBox *quality = nullptr;
    QComboBox *rateMode = nullptr;
    QLineEdit *videoBitrate = nullptr;
    QComboBox *fps = nullptr;
    QLineEdit *fpsCustom = nullptr;
    QComboBox *audioSource = nullptr;
    QComboBox *audioCodec = nullptr;
    QComboBox *audioBitrate = nullptr;
    QComboBox *sampleRate = nullptr;
    QPushButton *compact = nullptr;
    QPushButton *start = nullptr;

    QFrame *rowFolder = nullptr, *rowRtmp = nullptr, *rowRegion = nullptr, *rowFrame = nullptr, *rowCustomXY = nullptr,
           *rowCustomSize = nullptr, *rowLength = nullptr, *rowSize = nullptr, *rowOwnSize = nullptr,
           *rowQuality = nullptr, *rowRateMode = nullptr, *rowBitrate = nullptr, *rowFps = nullptr,
           *rowFpsCustom = nullptr, *rowAudioSource = nullptr, *rowAudioCodec = nullptr, *rowAudioBitrate = nullptr,
           *rowSampleRate = nullptr, *startFrame = nullptr;
    QList<QFrame *> rows;

    IOrvaneOutput *pushOutput = nullptr;
    IOrvaneOutput *recordOutput = nullptr;
    QFutureWatcher<bool> pushStart;
    QFutureWatcher<bool> encodeStart;
    bool recording = false;
    QTimer *diskTimer = nullptr;
    // The produce-video dialog while it runs.
    QPointer<OvFrameDialog> produceDialog;
};
