#pragma once
// Test media made with the ffmpeg program: any file from ffmpeg's arguments,
// a clip whose frames show their own number, and a small clip with sound.
// Header-only, like the other generators of this folder.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace MediaTest {

// Runs ffmpeg with the arguments (after -y -loglevel error); false with the
// error text in a test failure when it fails.
inline bool makeMedia(const QStringList& arguments)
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

// A lossless H.264 clip of frames numbered 0..frames-1: frame N shows bit b
// of N as bar b from the left (white for 1, black for 0), `bits` bars across
// the whole width. The bars are drawn at one pixel each and scaled up without
// filtering, which is many times cheaper than drawing every pixel.
inline bool makeNumberedClip(const QString& path, int frames, int width, int height, int rate = 25, int bits = 5)
{
    return makeMedia({"-f", "lavfi", "-i",
                      QString("nullsrc=size=%1x2:rate=%2,geq=lum='16+219*mod(floor(N/pow(2,X)),2)':cb=128:cr=128,"
                              "scale=%3:%4:flags=neighbor")
                          .arg(bits)
                          .arg(rate)
                          .arg(width)
                          .arg(height),
                      "-frames:v", QString::number(frames), "-c:v", "libx264", "-preset", "ultrafast", "-qp", "0",
                      "-g", "5", "-pix_fmt", "yuv420p", path});
}

// A small H.264 + AAC (48 kHz) file: testsrc2 at 25 fps and a sine, one key frame a second.
inline bool makeVideoWithAudio(const QString& path, double seconds, const QString& size = QStringLiteral("160x120"))
{
    const QString duration = QString::number(seconds);
    return makeMedia({"-f", "lavfi", "-i", "testsrc2=size=" + size + ":rate=25:duration=" + duration,
                      "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=" + duration,
                      "-c:v", "libx264", "-preset", "ultrafast", "-g", "25", "-pix_fmt", "yuv420p",
                      "-c:a", "aac", "-shortest", path});
}

} // namespace MediaTest
