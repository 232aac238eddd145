#include "engine/OvTransDispatch.h"

#include "engine/FFMpegCmdTranscoder.h"
#include "engine/MediaInfoReader.h"
#include "engine/OvAssistantLog.h"
#include "engine/OvTransNotify.h"
#include "engine/OvTransRow.h"
#include "invoker/InvokerHelper.h"
#include "invoker/OvThreadHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QTimer>

namespace {

qint64 storageFreeBytes(const QString &folder)
{
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady())
        return -1;
    return storage.bytesAvailable();
}

int lastDigit(const QString &baseName)
{
    if (baseName.isEmpty() || !baseName.back().isDigit() || baseName.back().unicode() >= 128)
        return 0;
    return baseName.back().unicode() - '0';
}

} // namespace

OvTransDispatch::OvTransDispatch(QObject *parent)
    : QObject(parent)
    , notify(new OvTransNotify(this))
    , reader(new MediaInfoReader)
    , defaults(new TransSingle)
    , freeSpace(storageFreeBytes)
{
    defaults->outputPath = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
        + QStringLiteral("/Assistant_output");
    if (!QDir().mkpath(defaults->outputPath))
        qCWarning(lcAssistant) << "cannot make the output folder" << defaults->outputPath;
}

OvTransDispatch::~OvTransDispatch()
{
    // The run's thread ends (and is joined) before the notifier it reports to goes.
    transcoder.reset();
}

void OvTransDispatch::start()
{
    running = true;
    dispatchNext();
}

void OvTransDispatch::stop()
{
    running = false;
    if (transcoder)
        transcoder->stop();
}

OvTransRow *OvTransDispatch::currentRow(quint64 run) const
{
    if (run == 0 || run != currentRun || !currentGuard)
        return nullptr;
    return current;
}

bool OvTransDispatch::currentIsTranscoding() const
{
    return currentGuard && current && current->task()->transcoding;
}

void OvTransDispatch::forgetCurrent()
{
    current = nullptr;
    currentGuard.clear();
    currentRun = 0;
}

void OvTransDispatch::warn(const QString &title, const QString &text)
{
    qCWarning(lcAssistant).noquote() << title << text;
    if (window)
        window->showWarning(title, text);
}

void OvTransDispatch::markFinished(OvTransRow *row, bool succeeded)
{
    const QSharedPointer<TransSingle> task = row->task();
    task->finished = true;
    task->transcoding = false;
    if (succeeded)
        task->runOutput.clear();
    else
        scheduleOutputCleanup(task);
    row->onTransFinished(succeeded);
}

void OvTransDispatch::failBeforeRun(OvTransRow *row, const QString &title, const QString &text)
{
    markFinished(row, false);
    warn(title, text);
}

// A loop, not a call per failed task: a long list of tasks that all fail
// their tests would otherwise nest as deep as the list is long.
void OvTransDispatch::dispatchNext()
{
    while (running) {
        if (currentIsTranscoding() && !hasFreeSpace(current->task())) {
            OvTransRow *row = current;
            transcoder.reset();
            forgetCurrent();
            failBeforeRun(row, tr("空间不足"), tr("目标磁盘空间不足，\n请清理后重试"));
            continue;
        }
        OvTransRow *row = window ? window->firstUnfinishedRow() : nullptr;
        if (!row) {
            if (window)
                window->startOrStop();
            else
                stop();
            return;
        }
        if (currentIsTranscoding())
            return;
        const QSharedPointer<TransSingle> task = row->task();
        if (!isWritable(task)) {
            failBeforeRun(row, tr("目标文件夹不可写"), tr("目标文件夹不可写，\n请修改目标文件夹"));
            continue;
        }
        if (!hasFreeSpace(task)) {
            failBeforeRun(row, tr("空间不足"), tr("目标磁盘空间不足，\n请清理后重试"));
            continue;
        }
        startTask(row);
        return;
    }
}

void OvTransDispatch::startTask(OvTransRow *row)
{
    const QSharedPointer<TransSingle> task = row->task();
    task->transcoding = true;
    row->onTransStarted();
    const SourceMediaInfo info = row->mediaInfo();

    transcoder.reset(new MediaCodec::FFMpegCmdTranscoder);
    current = row;
    currentGuard = row->guard();
    currentRun = ++lastRun;

    const QSize chosenSize = task->sizeMode != 0 ? task->targetSize : QSize(info.width, info.height);
    const int codec = task->codecMode != 0 ? task->codecMode : adaptiveCodec(info.codec, chosenSize);
    task->outputPath = outputFileName(*task, codec);
    task->runOutput = task->outputPath;
    if (codec == 4)
        qCInfo(lcAssistant) << "HAP output is a QuickTime file:" << task->outputPath;
    const QSize size = encodableSize(chosenSize, codec);

    transcoder->setRun(currentRun);
    transcoder->setInput(task->sourcePath);
    transcoder->setOutput(task->outputPath);
    transcoder->setNotify(notify.get());
    if (task->adaptiveBitRate)
        transcoder->setQuality(task->quality);
    else
        transcoder->setBitRate(task->bitRateKbps);
    transcoder->setCodec(codec);
    transcoder->setFrameRate(task->frameRateMode != 0 ? float(task->frameRate) : info.frameRate);
    transcoder->setRemoveAudio(!task->keepAudio);
    transcoder->setSize(size.width(), size.height());
    transcoder->start();
}

bool OvTransDispatch::stopIfCurrent(OvTransRow *row)
{
    if (!row || row != current || !currentGuard)
        return false;
    const QSharedPointer<TransSingle> task = row->task();
    task->finished = true;
    task->transcoding = false;
    if (transcoder)
        transcoder->stop();
    forgetCurrent();
    scheduleOutputCleanup(task);
    return true;
}

void OvTransDispatch::onProgress(quint64 run, quint64 positionMs)
{
    OvTransRow *row = currentRow(run);
    if (!row)
        return;
    const qint64 duration = row->task()->duration;
    if (duration <= 0)
        return;
    const qint64 percent = qint64(qMin<quint64>(positionMs, quint64(1) << 50)) * 100 / duration;
    row->setProgress(int(qBound<qint64>(0, percent, 100)));
}

void OvTransDispatch::onFinished(quint64 run, quint32 exitCode)
{
    OvTransRow *row = currentRow(run);
    if (!row)
        return;
    markFinished(row, exitCode == 0);
    dispatchNext();
}

void OvTransDispatch::onOutput(quint64 run, const QString &text)
{
    if (OvTransRow *row = currentRow(run))
        row->appendLog(text);
}

void OvTransDispatch::requestMediaInfo(const QPointer<QObject> &guard, OvTransRow *row, const QString &path)
{
    const SourceMediaInfo info = reader->read(path);
    InvokerHelper::instance()->invokeAction([guard, row, info] {
        if (guard)
            row->setMediaInfo(info);
    });
}

void OvTransDispatch::queueMediaInfo(OvTransRow *row, const QString &path)
{
    OvThreadHelper *worker = OvThreadHelper::instance();
    if (!worker->isRunning() && !worker->startThreadAndWait()) {
        qCWarning(lcAssistant) << "the media-information thread did not start";
        return;
    }
    const QPointer<QObject> guard = row->guard();
    const QPointer<OvTransDispatch> self = this;
    worker->invoke([self, guard, row, path] {
        if (self)
            self->requestMediaInfo(guard, row, path);
    });
}

bool OvTransDispatch::hasFreeSpace(const QSharedPointer<TransSingle> &task) const
{
    const QString folder = TransSingle::targetFolder(task->outputPath);
    const qint64 bytes = freeSpace ? freeSpace(folder) : -1;
    if (bytes < 0)
        return true;
    return bytes >= kMinFreeBytes;
}

bool OvTransDispatch::isWritable(const QSharedPointer<TransSingle> &task) const
{
    const QString folder = TransSingle::targetFolder(task->outputPath);
    QTemporaryFile probe(folder + QStringLiteral("/.ovassistant-probe-XXXXXX"));
    return probe.open();
}

void OvTransDispatch::scheduleOutputCleanup(const QSharedPointer<TransSingle> &task)
{
    const QString created = task->runOutput;
    const QString named = task->outputPath;
    task->runOutput.clear();
    QTimer::singleShot(kCleanupDelayMs, this, [task, created, named] {
        if (!created.isEmpty() && QFileInfo(created).isFile()) {
            if (QFile::remove(created))
                qCInfo(lcAssistant) << "removed the unfinished output" << created;
            else
                qCWarning(lcAssistant) << "cannot remove the unfinished output" << created;
        }
        if (task->outputPath == named && !task->transcoding && !QFileInfo(named).isDir())
            task->outputPath = QFileInfo(named).absolutePath();
    });
}

int OvTransDispatch::adaptiveCodec(const QString &sourceCodec, const QSize &output)
{
    const QString codec = sourceCodec.toLower();
    if (codec == QLatin1String("h264"))
        return 1;
    if (codec == QLatin1String("h265"))
        return 2;
    if (codec == QLatin1String("vp9"))
        return 3;
    if (codec == QLatin1String("hap"))
        return 4;
    return (output.width() > 3840 || output.height() > 2160) ? 2 : 1;
}

QString OvTransDispatch::outputFileName(const TransSingle &task, int codec)
{
    const QString suffix = codec == 4 ? QStringLiteral(".mov") : QStringLiteral(".mp4");
    QString base = QFileInfo(task.sourcePath).baseName();
    if (base.isEmpty())
        base = QStringLiteral("video");
    const QFileInfo target(task.outputPath);
    QString folder;
    int number = 0;
    if (target.isDir()) {
        folder = target.absoluteFilePath();
    } else if (target.exists()) {
        folder = target.absolutePath();
        number = target.baseName() == base ? 1 : lastDigit(target.baseName()) + 1;
    } else {
        return task.outputPath;
    }
    for (;; ++number) {
        const QString name = number == 0 ? base + suffix : QStringLiteral("%1_%2%3").arg(base).arg(number).arg(suffix);
        const QString path = folder + QLatin1Char('/') + name;
        if (!QFileInfo::exists(path))
            return path;
    }
}

QSize OvTransDispatch::encodableSize(const QSize &size, int codec)
{
    if (codec < 1 || codec > 3)
        return size;
    auto even = [](int value) { return value > 0 ? (value + 1) & ~1 : value; };
    return QSize(even(size.width()), even(size.height()));
}
