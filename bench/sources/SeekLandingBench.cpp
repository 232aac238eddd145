// How long a media file takes from the moment it is asked to be somewhere
// else to its first frame there, on the real file render with the software
// device: an open with a time cut (the cut starts 6 s in) and a live move of
// a playing file's offset by 5 s (back to about 1.5 s into the clip). Beside each, the ffmpeg program seeking to
// the same place of the same clip and decoding one frame (`ffmpeg -ss`), in
// the same run; the ratio is ours over ffmpeg's.
#include "SeekLandingBench.h"

#include "common/BenchStats.h"
#include "d3d9/D3D9SoftConfig.h"
#include "engine/CPlayStatusEvent.h"
#include "engine/CRenderItem.h"
#include "engine/OvEngineClock.h"
#include "engine/OvThreadId.h"
#include "interfaces/IOrvaneRenderItem.h"
#include "playback/CFileRender.h"
#include "render/CD3DRenderEx.h"
#include "render/D3DRenderModule.h"

#include <QProcess>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int64_t kFrameMs = 40;  // the fixture runs at 25 frames a second

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One file on one item of a software renderer; the bench thread is the
// render thread and sets the engine clock.
class LandingFile {
public:
    explicit LandingFile(const QString& path)
    {
        D3D9SoftConfig::reset();
        m_renderer = std::make_shared<CD3DRenderEx>(1);
        m_renderer->Init(0, 0, D3DCurrentThreadId());
        OvMediaRenderConfig config;
        config.renderThreadId = OvCurrentThreadId();
        config.renderer = m_renderer;
        m_file = new CFileRender(config);
        m_item = new CRenderItem(m_renderer);
        PointRect whole{};
        whole.pt[1].x = whole.pt[3].x = 64;
        whole.pt[2].y = whole.pt[3].y = 36;
        m_item->SetSource(static_cast<IOrvaneFile*>(m_file), &whole, nullptr, &whole);
        m_item->Update();
        m_file->OpenFile(path.toStdWString().c_str());
    }
    ~LandingFile()
    {
        if (m_file->LoadState() == FILE_LOAD_OPENED)
            m_file->Close();
        for (int i = 0; i < 500 && m_file->LoadState() != FILE_LOAD_CLOSED; ++i)
            frame();
        m_item->Release();
        m_file->Release();
    }
    void setProperty(const PLAY_PROPERTY& p)
    {
        m_item->SetPlayProperty(&p);
        m_item->Update();
    }
    // One output frame; answers whether a new picture was taken.
    bool frame()
    {
        SetEngineClock(m_engine);
        m_file->ProcessCalls(nullptr);
        bool redraw = false;
        m_file->Update(m_item, m_itemTime, 0, 1, &m_item->Committed(), &redraw, m_engine, 16);
        m_file->EndFrame();
        return redraw;
    }
    // Output frames at a standing clock until the picture shown is the one of
    // media time target (not one held from before); answers the milliseconds
    // it took from asked, -1 when it never came.
    double untilShowing(int64_t target, Clock::time_point asked)
    {
        while (msSince(asked) < 20000) {
            frame();
            const int64_t shown = m_file->ShownFrameTime();
            if (shown >= 0 && shown <= target && target < shown + kFrameMs)
                return msSince(asked);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return -1;
    }
    void play(int frames)
    {
        m_file->Play(m_engine);
        for (int i = 0; i < frames; ++i) {
            m_engine += 16;
            m_itemTime += 16;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }
    int64_t position()
    {
        int64_t p = -1;
        m_file->GetCurrentPosition(&p);
        return p;
    }
    int64_t m_engine = 100000;
    int64_t m_itemTime = 0;

private:
    std::shared_ptr<CD3DRenderEx> m_renderer;
    CFileRender* m_file = nullptr;
    CRenderItem* m_item = nullptr;
};

double cutOpen(const QString& path)
{
    LandingFile file(path);
    file.setProperty(PLAY_PROPERTY{0, 6000, 8000, -1, 0, 0, 0, 1, 0, 0, 1.0f});
    return file.untilShowing(6000, Clock::now());  // the first update opens it
}

// Playing from 6 s on, then placed 5 s later on the time line: the picture
// due is 5 s back.
double offsetMove(const QString& path)
{
    LandingFile file(path);
    const PLAY_PROPERTY whole{0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1.0f};
    file.m_itemTime = 6000;
    file.setProperty(whole);
    if (file.untilShowing(6000, Clock::now()) < 0)
        return -1;
    file.play(30);
    PLAY_PROPERTY moved = whole;
    moved.offsettime = 5000;
    const auto asked = Clock::now();
    file.setProperty(moved);
    return file.untilShowing(file.m_itemTime - moved.offsettime, asked);
}

double ffmpegSeek(const QString& path, double seconds)
{
    const auto start = Clock::now();
    const int rc = QProcess::execute(QStringLiteral("ffmpeg"),
                                     {"-nostdin", "-loglevel", "error", "-ss", QString::number(seconds), "-i", path,
                                      "-frames:v", "1", "-f", "null", "-"});
    return rc == 0 ? msSince(start) : -1;
}

void report(const char* what, const std::function<double()>& ours, const std::function<double()>& anchor)
{
    std::vector<double> a, b;
    for (int i = 0; i < 5; ++i) {
        a.push_back(ours());
        b.push_back(anchor());
    }
    const double o = BenchStats::median(a), f = BenchStats::median(b);
    std::printf("%-28s %14.1f %16.1f %8.2f\n", what, o, f, f > 0 ? o / f : 0.0);
}

} // namespace

void RunSeekLandingBench(const QString& path)
{
    CPlayStatusEvent::reopen();
    std::printf("\nseek to first frame (median of 5), file: %s\n", qPrintable(path));
    std::printf("%-28s %14s %16s %8s\n", "case", "ours ms", "ffmpeg -ss ms", "ratio");
    report("open with a cut at 6 s", [&] { return cutOpen(path); }, [&] { return ffmpegSeek(path, 6.0); });
    report("offset moved 5 s (playing)", [&] { return offsetMove(path); }, [&] { return ffmpegSeek(path, 1.5); });
    CPlayStatusEvent::shutdown();
}
