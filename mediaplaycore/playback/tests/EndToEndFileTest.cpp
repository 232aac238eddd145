// The whole player core with no stand-ins: a file made by the player object,
// opened on its own thread, shown by an item of a program on a window of the
// software Direct3D device at 60 output frames a second. Each presented
// picture is read back and its burnt-in frame number checked.
#include "FileWindowEngine.h"

#include "engine/CProgramRender.h"
#include "playback/CPlaylist.h"

#include "d3d9/D3D9ImageWindow.h"
#include "d3d9/D3D9WindowRegistry.h"
#include "d3d9/D3DX.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <thread>

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kClipFrames = 30;

class EndToEndFile : public FileWindowEngine {
protected:
    void SetUp() override { startFileEngine(kScreenWidth, kScreenHeight); }
    // A window target on the screen's window and a program to show media on it.
    void makeWindowAndProgram()
    {
        ASSERT_EQ(engine->CreateRenderTarget(&window), S_OK);
        held.push_back(window);
        window->BindWindow(hwnd);
        window->SetBackColor(static_cast<int32_t>(0xff000000u));
        ASSERT_EQ(engine->CreateProgram(&program), S_OK);
        held.push_back(program);
    }
    // An item of the program showing the whole picture of source over the whole window.
    void show(IOrvaneRenderObject* source, const PointRect& picture)
    {
        IOrvaneRenderItem* item = nullptr;
        ASSERT_EQ(engine->CreateRenderItem(&item), S_OK);
        held.push_back(item);
        const PointRect screen = FileTest::wholeRect(kScreenWidth, kScreenHeight);
        ASSERT_EQ(item->SetSource(source, &picture, window, &screen), S_OK);
        ASSERT_EQ(program->AddRenderItem(item), S_OK);
    }
    // A window and program showing a file of clip (its picture's part given)
    // on the whole window, opened and its first frames decoded.
    void openShownFile(const QString& clip, const PointRect& picture, CFileRender** opened)
    {
        ASSERT_NO_FATAL_FAILURE(makeWindowAndProgram());
        IOrvaneFile* media = nullptr;
        ASSERT_EQ(engine->CreateFile(&media), S_OK);
        held.push_back(media);
        auto* file = dynamic_cast<CFileRender*>(media);
        ASSERT_NE(file, nullptr);
        ASSERT_NO_FATAL_FAILURE(show(media, picture));
        ASSERT_EQ(media->OpenFile(clip.toStdWString().c_str()), S_OK);
        ASSERT_EQ(media->Open(1), S_OK);
        ASSERT_TRUE(FileTest::waitUntil([&] {
            engine->RenderFrame();
            return media->CheckReady() == S_OK && file->VideoQueueReady();
        })) << "the file opens and its first frames are decoded";
        *opened = file;
    }
    // The number on the presented picture: bar b of the five across the screen is bit b.
    int shownNumber() const { return FileTest::windowBarNumber(image->picture(), kScreenWidth, kScreenHeight); }
};

} // namespace

TEST_F(EndToEndFile, AFullHdClipAtTwentyFiveFramesPlaysOnASixtyHertzWindowInCadence)
{
    QTemporaryDir dir;
    const QString clip = dir.filePath("numbers1080.mp4");
    ASSERT_TRUE(MediaTest::makeNumberedClip(clip, kClipFrames, kScreenWidth, kScreenHeight, 25, FileTest::kBits));

    CFileRender* file = nullptr;
    ASSERT_NO_FATAL_FAILURE(openShownFile(clip, FileTest::wholeRect(kScreenWidth, kScreenHeight), &file));
    IOrvaneFile* media = file;
    ASSERT_EQ(program->Play(0), S_OK);

    std::vector<int> shown;
    while (shown.size() < 200 && (shown.empty() || shown.back() < kClipFrames - 1)) {
        ASSERT_TRUE(FileTest::waitUntil([&] {
            return file->VideoQueueReady() || (!shown.empty() && shown.back() >= kClipFrames - 3);
        })) << "output frame " << shown.size() << ": " << ::testing::PrintToString(shown);
        ASSERT_TRUE(engine->RenderFrame());
        shown.push_back(shownNumber());
    }
    // The first frames may still show the paused first picture while Play arrives.
    size_t first = 0;
    while (first + 1 < shown.size() && shown[first] == shown[first + 1] && shown[first] == 0)
        ++first;
    ASSERT_GE(shown.size(), 60u) << ::testing::PrintToString(shown);
    int run = 1;
    for (size_t i = first + 1; i < shown.size(); ++i) {
        ASSERT_TRUE(shown[i] == shown[i - 1] || shown[i] == shown[i - 1] + 1)
            << "output frame " << i << " goes from " << shown[i - 1] << " to " << shown[i] << ": "
            << ::testing::PrintToString(shown);
        if (shown[i] != shown[i - 1]) {
            if (shown[i - 1] != 0) {
                EXPECT_TRUE(run == 2 || run == 3) << "frame " << shown[i - 1] << " shown " << run << " times";
            }
            run = 1;
        } else {
            ++run;
        }
    }
    EXPECT_EQ(shown.back(), kClipFrames - 1);
    ASSERT_EQ(media->Close(), S_OK);
    ASSERT_TRUE(FileTest::waitUntil([&] {
        engine->RenderFrame();
        return file->LoadState() == FILE_LOAD_CLOSED;
    }));
}

// A clip of flat bars of known Y, U and V, coded losslessly at the
// window's size, shows each bar in the colour of the device's video matrix
// (R = Y + 1.140 V, G = Y - 0.395 U - 0.581 V, B = Y + 2.032 U, chroma
// centred on 128) with video range (16 .. 235) stretched to 0 .. 255, within
// one step: the picture is drawn one to one, converted in bands on the
// device's threads, top, middle and bottom rows alike.
TEST_F(EndToEndFile, AColourBarClipShowsTheColoursOfItsBarsOneToOne)
{
    struct Bar {
        int y, u, v;
    };
    const Bar bars[] = {{81, 90, 240}, {145, 54, 34}, {41, 240, 110}, {235, 128, 128}, {16, 128, 128}, {170, 166, 16}};
    const int count = int(std::size(bars));
    auto plane = [&](int Bar::*channel) {
        QString expression = QString::number(bars[count - 1].*channel);
        for (int b = count - 2; b >= 0; --b)
            expression = QString("if(lt(X*%1/W,%2),%3,%4)").arg(count).arg(b + 1).arg(bars[b].*channel).arg(expression);
        return "'" + expression + "'";
    };
    QTemporaryDir dir;
    const QString clip = dir.filePath("bars1080.mp4");
    ASSERT_TRUE(MediaTest::makeMedia({"-f", "lavfi", "-i",
                                      QString("nullsrc=size=%1x%2:rate=25,format=yuv420p,geq=lum=%3:cb=%4:cr=%5")
                                          .arg(kScreenWidth)
                                          .arg(kScreenHeight)
                                          .arg(plane(&Bar::y), plane(&Bar::u), plane(&Bar::v)),
                                      "-frames:v", "3", "-c:v", "libx264", "-qp", "0", "-pix_fmt", "yuv420p", clip}));
    CFileRender* file = nullptr;
    ASSERT_NO_FATAL_FAILURE(openShownFile(clip, FileTest::wholeRect(kScreenWidth, kScreenHeight), &file));

    const int width = kScreenWidth / count;
    auto wrongBars = [&](QString* report) {
        const QImage picture = image->picture();
        if (picture.size() != QSize(kScreenWidth, kScreenHeight)) {
            *report = "no picture";
            return count;
        }
        int wrong = 0;
        report->clear();
        for (int b = 0; b < count; ++b) {
            const double du = bars[b].u - 128, dv = bars[b].v - 128;
            auto stretched = [](double c) {
                return uint32_t(std::lround(std::clamp((c - 16) * 255 / 219, 0.0, 255.0)));
            };
            const uint32_t want = stretched(bars[b].y + 1.140 * dv) << 16
                | stretched(bars[b].y - 0.395 * du - 0.581 * dv) << 8 | stretched(bars[b].y + 2.032 * du);
            for (const QPoint at : {QPoint(b * width + width / 2, 7), QPoint(b * width + 3, kScreenHeight / 2),
                                    QPoint(b * width + width - 4, kScreenHeight - 8)}) {
                const QRgb got = picture.pixel(at);
                const bool near = std::abs(qRed(got) - int(want >> 16 & 0xFF)) <= 1
                    && std::abs(qGreen(got) - int(want >> 8 & 0xFF)) <= 1 && std::abs(qBlue(got) - int(want & 0xFF)) <= 1;
                if (!near) {
                    ++wrong;
                    *report += QString("bar %1 at %2,%3: %4 for %5; ")
                                   .arg(b)
                                   .arg(at.x())
                                   .arg(at.y())
                                   .arg(got & 0xFFFFFF, 6, 16, QChar('0'))
                                   .arg(want & 0xFFFFFF, 6, 16, QChar('0'));
                }
            }
        }
        return wrong;
    };
    QString report;
    EXPECT_TRUE(FileTest::waitUntil([&] {
        engine->RenderFrame();
        return wrongBars(&report) == 0;
    })) << qPrintable(report);
    ASSERT_EQ(static_cast<IOrvaneFile*>(file)->Close(), S_OK);
    ASSERT_TRUE(FileTest::waitUntil([&] {
        engine->RenderFrame();
        return file->LoadState() == FILE_LOAD_CLOSED;
    }));
}

// At its end a file played once keeps its last picture on screen only while
// its play property's hold word is set ("hold the last frame"); without it
// the picture goes and the window's background shows.
TEST_F(EndToEndFile, AtItsEndAFileKeepsItsLastPictureOnlyWhileItsPropertyHoldsIt)
{
    QTemporaryDir dir;
    const QString clip = dir.filePath("numbers-end.mp4");
    ASSERT_TRUE(MediaTest::makeNumberedClip(clip, kClipFrames, kScreenWidth, kScreenHeight, 25, FileTest::kBits));
    ASSERT_NO_FATAL_FAILURE(makeWindowAndProgram());
    for (const int hold : {1, 0}) {
        SCOPED_TRACE(hold ? "holding the last frame" : "not holding it");
        IOrvaneFile* media = nullptr;
        ASSERT_EQ(engine->CreateFile(&media), S_OK);
        held.push_back(media);
        auto* file = dynamic_cast<CFileRender*>(media);
        ASSERT_NE(file, nullptr);
        IOrvaneRenderItem* item = nullptr;
        ASSERT_EQ(engine->CreateRenderItem(&item), S_OK);
        held.push_back(item);
        const PointRect whole = FileTest::wholeRect(kScreenWidth, kScreenHeight);
        ASSERT_EQ(item->SetSource(media, &whole, window, &whole), S_OK);
        ASSERT_EQ(program->AddRenderItem(item), S_OK);
        PLAY_PROPERTY once{0, 0, 0, kClipFrames * 40, 0, hold, 0, 0, 2, 1, 1.0f};
        ASSERT_EQ(item->SetPlayProperty(&once), S_OK);
        ASSERT_EQ(media->OpenFile(clip.toStdWString().c_str()), S_OK);
        ASSERT_EQ(media->Open(1), S_OK);
        ASSERT_TRUE(FileTest::waitUntil([&] {
            engine->RenderFrame();
            return media->CheckReady() == S_OK && file->VideoQueueReady();
        }));
        ASSERT_EQ(program->Play(0), S_OK);
        auto status = [&] {
            int32_t s = -2;
            media->GetPlayStatus(&s);
            return s;
        };
        std::vector<int> shown;
        while (shown.size() < 400 && status() != PS_PLAY_COMPLETE) {
            FileTest::waitUntil([&] { return file->VideoQueueReady(); }, 200);
            ASSERT_TRUE(engine->RenderFrame());
            shown.push_back(shownNumber());
        }
        ASSERT_EQ(status(), PS_PLAY_COMPLETE) << ::testing::PrintToString(shown);
        std::vector<int> after;
        for (int frame = 0; frame < 10; ++frame) {
            ASSERT_TRUE(engine->RenderFrame());
            after.push_back(shownNumber());
        }
        const std::vector<int> expected(after.size(), hold ? kClipFrames - 1 : 0);
        EXPECT_EQ(after, expected) << "before the end: " << ::testing::PrintToString(shown);
        ASSERT_EQ(program->DeleteRenderItem(item), S_OK);
        ASSERT_EQ(media->Close(), S_OK);
    }
}

// A file showing live thumbnails gets them from the engine's frames alone:
// drawn and read back at the end of each composition, copied out on the
// host's thread.
TEST_F(EndToEndFile, LiveThumbnailsOfAFileComeFromTheEnginesFrames)
{
    using FileTest::kHeight;
    using FileTest::kWidth;
    QTemporaryDir dir;
    const QString clip = dir.filePath("numbers.mp4");
    ASSERT_TRUE(FileTest::makeNumberedClip(clip, 50));
    CFileRender* file = nullptr;
    ASSERT_NO_FATAL_FAILURE(openShownFile(clip, FileTest::wholeRect(kWidth, kHeight), &file));
    IOrvaneFile* media = file;
    ASSERT_EQ(media->Seek(21 * 40 + 20, 0), S_OK);
    ASSERT_TRUE(FileTest::waitUntil([&] {
        engine->RenderFrame();
        return file->IsSeekDone() && file->VideoQueueReady();
    }));

    ASSERT_EQ(file->SetRealThumbnailSize(kWidth / 2, kHeight / 2), S_OK);
    ASSERT_EQ(file->EnableRealThumbnail(1), S_OK);
    ASSERT_TRUE(FileTest::waitUntil([&] {
        engine->RenderFrame();
        return file->QueuedThumbnails() > 0;
    })) << "the frames draw thumbnails";
    for (int k = 0; k < 10; ++k)
        engine->RenderFrame();
    EXPECT_EQ(file->QueuedThumbnails(), CFileRender::kMaxQueuedThumbnails) << "a host that takes none holds back no more";
    std::vector<uint8_t> picture(size_t(kWidth / 2) * (kHeight / 2) * 4);
    int32_t answer = -1;
    std::thread([&] { answer = file->GetRealThumbnail(picture.data(), int32_t(picture.size())); }).join();
    ASSERT_EQ(answer, 0);
    EXPECT_EQ(FileTest::numberOnThumbnail(picture, kWidth / 2, kHeight / 2), 21);
}

TEST_F(EndToEndFile, AThreeFilePlayListSwitchesWithNoOutputFrameMissingAPicture)
{
    constexpr int kFramesPerClip = 10;
    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(makeWindowAndProgram());
    IOrvanePlaylist* made = nullptr;
    ASSERT_EQ(engine->CreatePlayList(&made), S_OK);
    held.push_back(made);
    auto* list = dynamic_cast<CPlaylist*>(made);
    ASSERT_NE(list, nullptr);

    // Clips numbered 1-10, 11-20 and 21-30, five bars across the picture.
    for (int clip = 0; clip < 3; ++clip) {
        const QString path = dir.filePath(QString("part%1.mp4").arg(clip));
        ASSERT_TRUE(MediaTest::makeMedia(
            {"-f", "lavfi", "-i",
             QString("nullsrc=size=320x180:rate=25,geq=lum='16+219*mod(floor((N+%1)/pow(2,floor(X/64))),2)'"
                     ":cb=128:cr=128")
                 .arg(1 + clip * kFramesPerClip),
             "-frames:v", QString::number(kFramesPerClip), "-c:v", "libx264", "-qp", "0", "-pix_fmt", "yuv420p",
             path}));
        PLAY_PROPERTY once{0, 0, 0, kFramesPerClip * 40, 0, 0, 0, 0, 2, 1, 1.0f};
        int32_t key = clip;
        IOrvaneFile* file = nullptr;
        ASSERT_EQ(made->AddFilePath(path.toStdWString().c_str(), &once, &key, &file), S_OK);
    }
    ASSERT_NO_FATAL_FAILURE(show(made, FileTest::wholeRect(320, 180)));

    auto status = [&] {
        int32_t s = -2;
        made->GetPlayStatus(&s);
        return s;
    };
    ASSERT_TRUE(FileTest::waitUntil([&] {
        engine->RenderFrame();
        CFileRender* first = list->FileAt(0);
        return status() == PS_PAUSED && first && first->VideoQueueReady();
    })) << "the first file is switched in, paused at its first frame";
    ASSERT_EQ(program->Play(0), S_OK);

    std::vector<int> shown;
    // The fake clock runs faster than the files open: each output frame waits
    // for the current file's next picture and for the next file to be primed.
    // The list primes its next file by feeding it frames once it has opened,
    // so only a next file that was open when the last frame ran is waited for.
    auto nextFile = [&]() -> CFileRender* {
        CFileRender* next = list->FileAt(list->NextPosition());
        return next == list->FileAt(list->CurrentPosition()) ? nullptr : next;
    };
    CFileRender* fedNext = nullptr;
    while (shown.size() < 400 && status() != PS_PLAY_COMPLETE) {
        ASSERT_TRUE(FileTest::waitUntil([&] {
            CFileRender* current = list->FileAt(list->CurrentPosition());
            return !current || current->VideoQueueReady();
        })) << "output frame " << shown.size() << ": " << ::testing::PrintToString(shown);
        CFileRender* next = nextFile();
        if (next && next == fedNext) {
            ASSERT_TRUE(FileTest::waitUntil([&] {
                return next->LoadState() == FILE_LOAD_FAILED || next->VideoQueueReady();
            })) << "the next file is primed before output frame " << shown.size();
        }
        fedNext = next && next->LoadState() == FILE_LOAD_OPENED ? next : nullptr;
        ASSERT_TRUE(engine->RenderFrame());
        shown.push_back(shownNumber());
    }
    ASSERT_EQ(status(), PS_PLAY_COMPLETE) << ::testing::PrintToString(shown);
    std::vector<int> seen;
    for (size_t i = 0; i < shown.size(); ++i) {
        ASSERT_GT(shown[i], 0) << "output frame " << i << " has no picture: " << ::testing::PrintToString(shown);
        if (i > 0) {
            ASSERT_GE(shown[i], shown[i - 1]) << "output frame " << i << ": " << ::testing::PrintToString(shown);
        }
        if (seen.empty() || seen.back() != shown[i])
            seen.push_back(shown[i]);
    }
    std::vector<int> all(3 * kFramesPerClip);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(seen, all) << ::testing::PrintToString(shown);
    ASSERT_EQ(engine->RemovePlayList(made), S_OK);
}
