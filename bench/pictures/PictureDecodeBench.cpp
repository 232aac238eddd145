// Every measurement runs in a process of its own, so its peak memory is its
// own: this program starts itself ("decode", "sequence") for our side and the
// djpeg and ffmpeg programs for the anchors, and reads each child's time when
// it ends and its own peak resident memory while it runs. The pictures are generated into a
// temporary folder, which is deleted at the end. Peak memory is each
// process's whole resident peak, libraries included; djpeg writes each row
// out as it decodes it and never holds the picture, so its column shows
// what streaming costs, not an anchor for a decoder that hands over the
// whole picture (ffmpeg's, which holds it, is that anchor).
#include "common/BenchStats.h"
#include "common/ChildPeak.h"
#include "sources/CGdiDecoder.h"
#include "sources/CLibJpegTurbo.h"
#include "sources/LibpngDecoder.h"
#include "sources/SequenceFrames.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int kDecodes = 10;
constexpr int kSequenceFrames = 300;
// Runs of one decode and of many taken in turns, whose middle difference counts:
// a start-up that a busy machine stretches by a few tens of ms in one run
// would otherwise move a 10-decode figure by several ms per decode.
constexpr int kTurns = 5;

struct Run {
    bool ok = false;
    double wall = 0;   // s
    double cpu = 0;    // s, user + system
    long peakKiB = 0;  // peak resident memory
};

// Runs the program with its arguments (stdout and stderr to /dev/null) and
// measures it; the peak memory is the child's own (see ChildPeak).
Run measure(const std::vector<std::string>& command)
{
    const ChildPeak::Run child = ChildPeak::run(command, true);
    Run run;
    run.ok = child.ok;
    run.wall = child.wallSeconds;
    run.cpu = child.cpuSeconds;
    run.peakKiB = long(child.peakMb * 1024);
    return run;
}

bool generate(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("ffmpeg"),
                             QStringList{"-nostdin", "-y", "-loglevel", "error"} + arguments) == 0;
}

// ---- the child modes ------------------------------------------------------------------------

std::unique_ptr<IImageDecoder> decoderNamed(const std::string& name)
{
    if (name == "turbojpeg")
        return std::make_unique<CLibJpegTurbo>();
    if (name == "libpng")
        return std::make_unique<LibpngDecoder>();
    return std::make_unique<CGdiDecoder>();
}

// Each decode asked for a picture no larger than width x height when given.
int decodeMode(const std::string& decoderName, const std::string& path, int count, int width = 0, int height = 0)
{
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<IImageDecoder> decoder = decoderNamed(decoderName);
        decoder->SetTargetSize(width, height);
        AVFrame* frame = nullptr;
        const bool ok = decoder->Open(path.c_str()) && decoder->Load() && decoder->Decode(&frame);
        decoder->Close();
        av_frame_free(&frame);
        if (!ok)
            return 1;
    }
    return 0;
}

int sequenceMode(const std::string& folder, int frames)
{
    auto* sequence = new SequenceFrames();
    sequence->Reset();
    const std::wstring name = QString::fromStdString(folder).toStdWString();
    if (!sequence->Open(name.c_str()))
        return 1;
    sequence->SetFrameRate(30);
    sequence->Play();
    int delivered = 0;
    while (SamplePtr sample = sequence->GetVideoQueue()->Pop()) {
        if (sample->endOfStream)
            break;
        delivered += sample->isFrame();
    }
    sequence->Close();
    sequence->Release();
    return delivered == frames ? 0 : 1;
}

// ---- the driver -----------------------------------------------------------------------------

void printRow(const char* what, const Run& ours, const Run& anchor, int decodes)
{
    if (!ours.ok || !anchor.ok) {
        std::printf("%-34s failed (ours %s, anchor %s)\n", what, ours.ok ? "ok" : "failed", anchor.ok ? "ok" : "failed");
        return;
    }
    std::printf("%-34s %9.2f %9.2f %7.2f   %9.2f %9.2f %7.2f   %8ld %8ld %6.2f\n", what, ours.wall * 1000 / decodes,
                anchor.wall * 1000 / decodes, ours.wall / anchor.wall, ours.cpu * 1000 / decodes,
                anchor.cpu * 1000 / decodes, ours.cpu / anchor.cpu, ours.peakKiB / 1024, anchor.peakKiB / 1024,
                double(ours.peakKiB) / double(anchor.peakKiB));
}

void printHeader(const char* unit)
{
    std::printf("%-34s %9s %9s %7s   %9s %9s %7s   %8s %8s %6s\n", "", "ours", "anchor", "ratio", "ours", "anchor",
                "ratio", "ours", "anchor", "ratio");
    std::printf("%-34s %27s   %27s   %24s\n", "", (std::string("wall ms/") + unit).c_str(),
                (std::string("cpu ms/") + unit).c_str(), "peak MiB");
}

// A program run per measurement: the cost of starting it is measured on a
// tiny picture (or a folder of one) and taken off.
Run perDecodeOfProgram(const std::vector<std::string>& big, const std::vector<std::string>& tiny, int runs)
{
    Run total, start;
    total.ok = start.ok = true;
    for (int i = 0; i < runs; ++i) {
        const Run b = measure(big), t = measure(tiny);
        total.ok = total.ok && b.ok && t.ok;
        total.wall += b.wall - t.wall;
        total.cpu += b.cpu - t.cpu;
        total.peakKiB = std::max(total.peakKiB, b.peakKiB);
    }
    return total;
}

// The program's run of many decodes less its run of one, kTurns times in
// turns: the median differences of wall and CPU time, and the largest peak.
Run manyLessOne(const std::vector<std::string>& one, const std::vector<std::string>& many)
{
    Run result;
    result.ok = true;
    std::vector<double> wall, cpu;
    for (int turn = 0; turn < kTurns; ++turn) {
        const Run a = measure(one), b = measure(many);
        result.ok = result.ok && a.ok && b.ok;
        wall.push_back(b.wall - a.wall);
        cpu.push_back(b.cpu - a.cpu);
        result.peakKiB = std::max(result.peakKiB, b.peakKiB);
    }
    result.wall = BenchStats::median(wall);
    result.cpu = BenchStats::median(cpu);
    return result;
}

// ffmpeg decodes the picture again for every frame of a looped input; one
// frame's run is taken off so that start-up does not count.
Run perDecodeOfFfmpeg(const std::string& path, int decodes)
{
    auto command = [&](int frames) {
        return std::vector<std::string>{"ffmpeg", "-nostdin", "-threads", "1", "-loop", "1", "-i", path,
                                        "-frames:v", std::to_string(frames), "-f", "null", "-"};
    };
    return manyLessOne(command(1), command(decodes + 1));
}

int drive(const std::string& self)
{
    QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("orvane-pictures-bench-XXXXXX")));
    if (!dir.isValid())
        return 1;
    const std::string jpeg = dir.filePath("4k.jpg").toStdString();
    const std::string png = dir.filePath("4k.png").toStdString();
    const std::string tinyJpeg = dir.filePath("tiny.jpg").toStdString();
    std::printf("generating the pictures in %s\n", qPrintable(dir.path()));
    const QString uhd = QStringLiteral("testsrc2=size=3840x2160");
    if (!generate({"-f", "lavfi", "-i", uhd, "-frames:v", "1", "-update", "1", "-pix_fmt", "yuvj420p", "-q:v", "3",
                   QString::fromStdString(jpeg)})
        || !generate({"-f", "lavfi", "-i", uhd, "-frames:v", "1", "-update", "1", "-pix_fmt", "rgb24",
                      QString::fromStdString(png)})
        || !generate({"-f", "lavfi", "-i", "testsrc2=size=16x16", "-frames:v", "1", "-update", "1", "-pix_fmt",
                      "yuvj420p", QString::fromStdString(tinyJpeg)})) {
        std::fprintf(stderr, "the ffmpeg program could not make the pictures\n");
        return 1;
    }
    // Our program loads far more libraries than djpeg or ffmpeg: a run of one
    // decode is taken off a run of kDecodes + 1 so that start-up does not count.
    auto ours = [&](const char* decoder, const std::string& path, std::vector<std::string> target = {}) {
        auto command = [&](int decodes) {
            std::vector<std::string> c{self, "decode", decoder, path, std::to_string(decodes)};
            c.insert(c.end(), target.begin(), target.end());
            return c;
        };
        measure(command(1));  // warms the file cache
        return manyLessOne(command(1), command(kDecodes + 1));
    };
    std::printf("\n4K picture, one decode at a time (%d decodes)\n", kDecodes);
    printHeader("decode");
    const Run djpeg = perDecodeOfProgram({"djpeg", "-outfile", "/dev/null", jpeg},
                                         {"djpeg", "-outfile", "/dev/null", tinyJpeg}, kDecodes);
    const Run ffmpegJpeg = perDecodeOfFfmpeg(jpeg, kDecodes);
    const Run ffmpegPng = perDecodeOfFfmpeg(png, kDecodes);
    const Run turbo = ours("turbojpeg", jpeg);
    printRow("JPEG TurboJPEG (YUV) vs djpeg", turbo, djpeg, kDecodes);
    printRow("JPEG TurboJPEG (YUV) vs ffmpeg", turbo, ffmpegJpeg, kDecodes);
    // Shown at a quarter of its size: decoded at TurboJPEG's 1/4 scaling factor.
    const Run djpegQuarter = perDecodeOfProgram({"djpeg", "-scale", "1/4", "-outfile", "/dev/null", jpeg},
                                                {"djpeg", "-scale", "1/4", "-outfile", "/dev/null", tinyJpeg}, kDecodes);
    printRow("JPEG for 960x540 vs djpeg -scale 1/4", ours("turbojpeg", jpeg, {"960", "540"}), djpegQuarter, kDecodes);
    printRow("JPEG general (BGR24) vs ffmpeg", ours("general", jpeg), ffmpegJpeg, kDecodes);
    const Run libpng = ours("libpng", png);
    printRow("PNG libpng (RGB24) vs ffmpeg", libpng, ffmpegPng, kDecodes);
    printRow("PNG general (BGR24) vs ffmpeg", ours("general", png), ffmpegPng, kDecodes);

    std::printf("\n%d 1080p frames through the sequence source vs ffmpeg -framerate 30 -i %%05d.ext -f null -\n",
                kSequenceFrames);
    printHeader("frame");
    for (const char* extension : {"png", "jpg"}) {
        const QString folder = dir.filePath(extension);
        QDir().mkpath(folder);
        const QString pattern = QDir(folder).filePath(QStringLiteral("%05d.") + extension);
        QStringList arguments{"-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30", "-frames:v",
                              QString::number(kSequenceFrames)};
        if (QByteArray(extension) == "jpg")
            arguments << "-pix_fmt" << "yuvj420p" << "-q:v" << "3";
        else
            arguments << "-pix_fmt" << "rgb24";
        if (!generate(arguments << pattern)) {
            std::fprintf(stderr, "the ffmpeg program could not make the %s frames\n", extension);
            return 1;
        }
        // A folder of one small frame measures each program's start-up, which is taken off.
        const QString tinyFolder = dir.filePath(QStringLiteral("tiny-") + extension);
        QDir().mkpath(tinyFolder);
        const QString tinyPattern = QDir(tinyFolder).filePath(QStringLiteral("%05d.") + extension);
        if (!generate({"-f", "lavfi", "-i", "testsrc2=size=16x16", "-frames:v", "1", tinyPattern})) {
            std::fprintf(stderr, "the ffmpeg program could not make the small %s frame\n", extension);
            return 1;
        }
        auto sequenceOf = [&](const QString& in, int frames) {
            return std::vector<std::string>{self, "sequence", in.toStdString(), std::to_string(frames)};
        };
        auto ffmpegOf = [](const QString& in) {
            return std::vector<std::string>{"ffmpeg", "-nostdin", "-framerate", "30", "-i", in.toStdString(),
                                            "-f", "null", "-"};
        };
        measure(sequenceOf(folder, kSequenceFrames));  // warms the file cache
        const Run sequence = perDecodeOfProgram(sequenceOf(folder, kSequenceFrames), sequenceOf(tinyFolder, 1), 1);
        const Run ffmpeg = perDecodeOfProgram(ffmpegOf(pattern), ffmpegOf(tinyPattern), 1);
        printRow(QByteArray(extension) == "png" ? "PNG frames" : "JPEG frames", sequence, ffmpeg, kSequenceFrames);
    }
    std::printf("\nratios are ours / anchor; the pictures were deleted with %s\n", qPrintable(dir.path()));
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "decode" && argc == 5)
        return decodeMode(argv[2], argv[3], std::atoi(argv[4]));
    if (mode == "decode" && argc == 7)
        return decodeMode(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
    if (mode == "sequence" && argc == 4)
        return sequenceMode(argv[2], std::atoi(argv[3]));
    return drive(QCoreApplication::applicationFilePath().toStdString());
}
