#pragma once
// What the engine's tests share: clips made with ffmpeg, ffprobe's reading of
// a file, and a window with rows that record what the queue tells them.
#include "engine/OvTransDispatch.h"
#include "engine/OvTransRow.h"
#include "support/OvMediaGenerators.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace AssistantTest {

inline QString dataFile(const QString &name)
{
    return QStringLiteral(OV_ASSISTANT_TEST_DATA) + QLatin1Char('/') + name;
}

inline QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// This process's children ("pid:state"), zombies included; only those of
// the program name when one is given.
inline QStringList childrenOfThisProcess(const QString &programName = QString())
{
    QStringList children;
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromLatin1(stat.readAll());
        const QString name = text.section('(', 1).section(')', 0, 0);
        const QStringList fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1] == self && (programName.isEmpty() || name == programName))
            children << pid + ':' + fields[0];
    }
    return children;
}

inline QByteArray readData(const QString &name)
{
    QFile file(dataFile(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "no test data " << name.toStdString();
    return file.readAll();
}

// A 320x240 25 fps clip of `seconds` with a sine, in the given video codec
// and container (made once and kept, see OvMediaGenerators.h).
inline bool makeClip(const QString &path, const QString &encoder, double seconds = 2, bool audio = true)
{
    const QString duration = QString::number(seconds);
    QStringList arguments{"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=" + duration};
    if (audio)
        arguments << QStringList{"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=" + duration};
    arguments << QStringList{"-c:v", encoder, "-pix_fmt", "yuv420p"};
    if (encoder == QLatin1String("libx264"))
        arguments << QStringList{"-preset", "ultrafast"};
    if (encoder == QLatin1String("libx265"))
        arguments << QStringList{"-preset", "ultrafast", "-x265-params", "log-level=error"};
    if (encoder == QLatin1String("libvpx-vp9"))
        arguments << QStringList{"-deadline", "realtime", "-cpu-used", "8"};
    if (audio)
        arguments << QStringList{"-c:a", path.endsWith(QLatin1String(".webm")) ? "libopus" : "aac"};
    return MediaTest::makeMediaOnce(path, arguments);
}

inline bool makeAudioOnly(const QString &path)
{
    return MediaTest::makeMediaOnce(path, {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=2",
                                           "-c:a", "aac"});
}

// ffprobe's streams of the file (codec_type, codec_name, width, height,
// r_frame_rate), empty when it cannot read it.
inline QJsonArray probeStreams(const QString &path)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries",
                                              "stream=codec_type,codec_name,width,height,r_frame_rate", "-of",
                                              "json", path});
    if (!ffprobe.waitForFinished(30000) || ffprobe.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object().value("streams").toArray();
}

inline QJsonObject firstStream(const QJsonArray &streams, const QString &type)
{
    for (const QJsonValue &stream : streams)
        if (stream.toObject().value("codec_type").toString() == type)
            return stream.toObject();
    return {};
}

class RecordingRow : public OvTransRow
{
public:
    explicit RecordingRow(const QString &source, const TransSingle &params)
        : record(new TransSingle)
    {
        record->copyParams(params);
        record->sourcePath = source;
        record->row = this;
    }
    QSharedPointer<TransSingle> task() const override { return record; }
    QObject *guard() override { return lifetime.get(); }
    SourceMediaInfo mediaInfo() const override { return info; }
    void setMediaInfo(const SourceMediaInfo &value) override
    {
        info = value;
        record->duration = value.duration;
        hasInfo = true;
    }
    void onTransStarted() override
    {
        events << QStringLiteral("started");
        ++starts;
        if (startedHook)
            startedHook();
    }
    void setProgress(int percent) override { progress << percent; }
    void onTransFinished(bool succeeded) override
    {
        events << (succeeded ? QStringLiteral("succeeded") : QStringLiteral("failed"));
        ended = true;
        this->succeeded = succeeded;
    }
    void appendLog(const QString &text) override { log += text; }

    QSharedPointer<TransSingle> record;
    std::unique_ptr<QObject> lifetime{new QObject};
    SourceMediaInfo info;
    bool hasInfo = false;
    QStringList events;
    int starts = 0;
    QVector<int> progress;
    bool ended = false;
    bool succeeded = false;
    QString log;
    std::function<void()> startedHook;
};

class RecordingWindow : public OvTransWindow
{
public:
    explicit RecordingWindow(OvTransDispatch *queue)
        : dispatch(queue)
    {
        dispatch->setWindow(this);
    }
    ~RecordingWindow() override { dispatch->setWindow(nullptr); }

    RecordingRow *add(const QString &source, const TransSingle &params)
    {
        rows.emplace_back(new RecordingRow(source, params));
        // How many tasks transcode at once, seen as each one starts.
        rows.back()->startedHook = [this] {
            int transcoding = 0;
            for (const auto &row : rows)
                transcoding += row->record->transcoding ? 1 : 0;
            mostAtOnce = qMax(mostAtOnce, transcoding);
        };
        return rows.back().get();
    }
    OvTransRow *firstUnfinishedRow() override
    {
        for (const auto &row : rows)
            if (!row->record->finished)
                return row.get();
        return nullptr;
    }
    void startOrStop() override
    {
        ++stopsAsked;
        dispatch->stop();
    }
    void showWarning(const QString &title, const QString &text) override { warnings << title + '|' + text; }

    OvTransDispatch *dispatch;
    std::vector<std::unique_ptr<RecordingRow>> rows;
    int stopsAsked = 0;
    int mostAtOnce = 0;
    QStringList warnings;
};

} // namespace AssistantTest
