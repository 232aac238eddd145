#pragma once
// The task queue: on Start it takes the first unfinished row from the top,
// tests the target folder (writable, 100 MiB free), names an output that
// replaces no file, and runs one ffmpeg transcoder at a time; each run's end
// starts the next. It also holds the default parameters of new tasks and
// reads the media information of added files.
#include "engine/SourceMediaInfo.h"
#include "engine/TransSingle.h"
#include "singleton/Instance.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QSize>

#include <functional>
#include <memory>

class MediaInfoReader;
class OvTransNotify;
class OvTransRow;
class OvTransWindow;
namespace MediaCodec {
class FFMpegCmdTranscoder;
}

class OvTransDispatch : public QObject, public Instance<OvTransDispatch>
{
    Q_OBJECT
public:
    static constexpr qint64 kMinFreeBytes = 104857600;
    static constexpr int kCleanupDelayMs = 2000;
    // Free bytes of the folder's file system; negative when unknown.
    using FreeSpaceQuery = std::function<qint64(const QString &folder)>;

    explicit OvTransDispatch(QObject *parent = nullptr);
    // instance() (from Instance) is the program's one queue.
    ~OvTransDispatch() override;

    void setWindow(OvTransWindow *value) { window = value; }
    void setFreeSpaceQuery(FreeSpaceQuery query) { freeSpace = std::move(query); }
    QSharedPointer<TransSingle> defaultTask() const { return defaults; }
    bool isRunning() const { return running; }

    void start();
    void stop();
    void dispatchNext();
    // When the row's run is the current one: marks its task finished, stops
    // the run, removes its unfinished output later and answers true. The
    // caller then deletes or re-queues the row and calls dispatchNext.
    bool stopIfCurrent(OvTransRow *row);
    // The current row when the run is the current one, else null.
    OvTransRow *currentRow(quint64 run) const;

    // On the media-information thread: reads the path's facts and hands
    // them to the row on the main thread unless the guard is gone by then.
    void requestMediaInfo(const QPointer<QObject> &guard, OvTransRow *row, const QString &path);
    // On the main thread: requestMediaInfo on the process-wide worker thread.
    void queueMediaInfo(OvTransRow *row, const QString &path);

    bool hasFreeSpace(const QSharedPointer<TransSingle> &task) const;
    bool isWritable(const QSharedPointer<TransSingle> &task) const;
    // Two seconds later: deletes the output the task's last run created
    // (captured now) and sets the target back to its folder.
    void scheduleOutputCleanup(const QSharedPointer<TransSingle> &task);

    // H.264, H.265, VP9 or HAP as the source is; other sources H.265 above
    // 3840 x 2160, else H.264.
    static int adaptiveCodec(const QString &sourceCodec, const QSize &output);
    // The output file of a task about to run with the codec: the first name
    // B.ext, B_1.ext, B_2.ext ... that no file holds (ext ".mov" for HAP).
    static QString outputFileName(const TransSingle &task, int codec);
    // The size ffmpeg gets: yuv420p encoders take even sizes only.
    static QSize encodableSize(const QSize &size, int codec);

    // The reports of runs, on the main thread (from OvTransNotify).
    void onProgress(quint64 run, quint64 positionMs);
    void onFinished(quint64 run, quint32 exitCode);
    void onOutput(quint64 run, const QString &text);

private:
    void failBeforeRun(OvTransRow *row, const QString &title, const QString &text);
    void markFinished(OvTransRow *row, bool succeeded);
    void startTask(OvTransRow *row);
    void warn(const QString &title, const QString &text);
    bool currentIsTranscoding() const;
    void forgetCurrent();

    bool running = false;
    QSharedPointer<MediaCodec::FFMpegCmdTranscoder> transcoder;
    OvTransRow *current = nullptr;
    QPointer<QObject> currentGuard;
    quint64 currentRun = 0;
    quint64 lastRun = 0;
    OvTransWindow *window = nullptr;
    std::unique_ptr<OvTransNotify> notify;
    std::unique_ptr<MediaInfoReader> reader;
    QSharedPointer<TransSingle> defaults;
    FreeSpaceQuery freeSpace;
};
