#pragma once
// Test media made with the ffmpeg program: any file from ffmpeg's arguments
// (or made once, kept in the test cache and copied), a clip whose frames
// show their own number, and a small clip with sound.
// Header-only, like the other generators of this folder.
#include "support/OvTestPaths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <cstdio>

#include <gtest/gtest.h>

namespace MediaTest {

// Runs ffmpeg with the arguments (after -y -loglevel error); false with the
// error text in a test failure when it fails.
inline bool runMediaFfmpeg(const QStringList& arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{QStringLiteral("-nostdin"), QStringLiteral("-y"), QStringLiteral("-loglevel"),
                             QStringLiteral("error")}
                     + arguments);
    // A loaded machine makes a full-HD clip slowly; two minutes is a bound, not a pace.
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0) {
        ADD_FAILURE() << "ffmpeg failed: " << arguments.join(' ').toStdString() << "\n"
                      << ffmpeg.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

// Where the one file ffmpeg makes from the arguments (generated inputs and
// options, without the output) is kept in the test cache (OvTest::cacheDir):
// its name comes from the arguments and the ffmpeg program's date. Empty
// where an argument names a file on disk (what is made from it may change
// with it).
inline QString keptMediaPath(const QStringList& arguments, const QString& suffix)
{
    for (const QString& argument : arguments)
        if (argument.startsWith(QLatin1Char('/')) && QFileInfo(argument).isFile())
            return QString();
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    const QByteArray identity = (arguments.join(QLatin1Char('\n')) + QLatin1Char('\n')
                                 + QFileInfo(ffmpeg).lastModified().toString(Qt::ISODate))
                                    .toUtf8();
    const QString name = QString::fromLatin1(QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex().left(20));
    return OvTest::cacheDir() + QStringLiteral("/generated-media/") + name + QLatin1Char('.') + suffix;
}

// A file of this process's own beside the kept one, for ffmpeg to write
// before it is renamed to the kept one: two processes that make it at once
// each write a file of their own and the last rename wins, so a reader
// never sees half a file.
inline QString makingMediaPath(const QString& kept)
{
    static std::atomic<int> made{0};
    const QFileInfo info(kept);
    QDir().mkpath(info.path());
    return QStringLiteral("%1/%2-%3-%4.%5")
        .arg(info.path(), info.completeBaseName())
        .arg(QCoreApplication::applicationPid())
        .arg(made++)
        .arg(info.suffix());
}

// The kept file, renamed from what was made, copied to path.
inline bool keepAndCopyMedia(const QString& making, const QString& kept, const QString& path)
{
    if (!making.isEmpty() && std::rename(QFile::encodeName(making).constData(), QFile::encodeName(kept).constData()) != 0) {
        QFile::remove(making);
        ADD_FAILURE() << "could not keep " << kept.toStdString();
        return false;
    }
    QFile::remove(path);
    if (!QFile::copy(kept, path)) {
        ADD_FAILURE() << "could not copy " << kept.toStdString() << " to " << path.toStdString();
        return false;
    }
    return true;
}

// The one file ffmpeg makes from the arguments (generated inputs and
// options, without the output), copied to path. The file is made once and
// kept in the test cache: suites in processes of their own that each
// made the same full-HD clip spent a core's seconds on every copy.
inline bool makeMediaOnce(const QString& path, const QStringList& arguments)
{
    const QString kept = keptMediaPath(arguments, QFileInfo(path).suffix());
    if (kept.isEmpty())
        return runMediaFfmpeg(QStringList(arguments) << path);
    QString making;
    if (!QFileInfo::exists(kept)) {
        making = makingMediaPath(kept);
        if (!runMediaFfmpeg(QStringList(arguments) << making))
            return false;
    }
    return keepAndCopyMedia(making, kept, path);
}

// Whether ffmpeg's arguments make one file from generated inputs alone:
// every input is a lavfi source and the one path named is the output, last
// (not a pattern of numbered files).
inline bool makesOneGeneratedFile(const QStringList& arguments)
{
    if (arguments.size() < 2 || !arguments.last().startsWith(QLatin1Char('/'))
        || arguments.last().contains(QLatin1Char('%')))
        return false;
    for (int i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i].startsWith(QLatin1Char('/')))
            return false;
        const bool generated = i >= 2 && arguments[i - 2] == QLatin1String("-f") && arguments[i - 1] == QLatin1String("lavfi");
        if (arguments[i] == QLatin1String("-i") && !generated)
            return false;
    }
    return true;
}

// Runs ffmpeg with the arguments (after -y -loglevel error), the output
// last; false with the error text in a test failure when it fails. One
// file made from generated inputs alone is made once and copied, as
// makeMediaOnce does: a hundred small clips made afresh every run spent
// most of their CPU starting ffmpeg.
inline bool makeMedia(const QStringList& arguments)
{
    if (!makesOneGeneratedFile(arguments))
        return runMediaFfmpeg(arguments);
    return makeMediaOnce(arguments.last(), arguments.mid(0, arguments.size() - 1));
}

// One file of a batch: the generated input ("-f", "lavfi", "-i", source)
// and the output's options, as makeMediaOnce takes them one after the other.
struct MediaJob
{
    QString path;
    QStringList input;
    QStringList options;
};

// Every file of the batch, each kept as makeMediaOnce keeps it (the same
// arguments find the same file), those not kept yet made by one ffmpeg
// process: a test that made sixty small clips spent most of its CPU
// starting ffmpeg sixty times.
inline bool makeMediaOnce(const QVector<MediaJob>& jobs)
{
    QStringList inputs, outputs;
    QStringList kept, making;
    for (const MediaJob& job : jobs) {
        kept << keptMediaPath(job.input + job.options, QFileInfo(job.path).suffix());
        if (kept.last().isEmpty())
            return false;
        making << QString();
        if (QFileInfo::exists(kept.last()))
            continue;
        making.last() = makingMediaPath(kept.last());
        outputs << QStringLiteral("-map") << QString::number(inputs.count(QStringLiteral("-i")));
        outputs << job.options << making.last();
        inputs << job.input;
    }
    if (!outputs.isEmpty() && !runMediaFfmpeg(inputs + outputs))
        return false;
    for (int i = 0; i < jobs.size(); ++i)
        if (!keepAndCopyMedia(making[i], kept[i], jobs[i].path))
            return false;
    return true;
}

// A lossless H.264 clip of frames numbered 0..frames-1 (made once per build): frame N shows bit b
// of N as bar b from the left (white for 1, black for 0), `bits` bars across
// the whole width. The bars are drawn at one pixel each and scaled up without
// filtering, which is many times cheaper than drawing every pixel.
inline bool makeNumberedClip(const QString& path, int frames, int width, int height, int rate = 25, int bits = 5)
{
    return makeMediaOnce(path, {"-f", "lavfi", "-i",
                                QString("nullsrc=size=%1x2:rate=%2,geq=lum='16+219*mod(floor(N/pow(2,X)),2)':cb=128:cr=128,"
                                        "scale=%3:%4:flags=neighbor")
                                    .arg(bits)
                                    .arg(rate)
                                    .arg(width)
                                    .arg(height),
                                "-frames:v", QString::number(frames), "-c:v", "libx264", "-preset", "ultrafast",
                                "-qp", "0", "-g", "5", "-pix_fmt", "yuv420p"});
}

// A small H.264 + AAC (48 kHz) file (made once per build): testsrc2 at 25 fps and a sine, one key frame a second.
inline bool makeVideoWithAudio(const QString& path, double seconds, const QString& size = QStringLiteral("160x120"))
{
    const QString duration = QString::number(seconds);
    return makeMediaOnce(path, {"-f", "lavfi", "-i", "testsrc2=size=" + size + ":rate=25:duration=" + duration,
                                "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=" + duration,
                                "-c:v", "libx264", "-preset", "ultrafast", "-g", "25", "-pix_fmt", "yuv420p",
                                "-c:a", "aac", "-shortest"});
}

} // namespace MediaTest
