#pragma once
// Output test fixture: the software Direct3D renderer (or GlPaint, where a
// GL context can be made), pictures drawn into
// its textures as the render engine draws them, a stand-in canvas, blocks of
// mixed sound, and ffprobe to read what the output wrote.
#include "engine/OvGlPaintLibrary.h"
#include "interfaces/IOrvaneRenderObject.h"
#include "outputs/COutput.h"
#include "render/CD3DRenderEx.h"
#include "render/D3DRenderModule.h"
#include "sources/CMediaSample.h"
#include "support/OvTestPaths.h"

#include <QDir>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
}

// A canvas the output holds references to; it draws nothing itself.
class StandInCanvas : public IOrvaneRenderObject {
public:
    HRESULT QueryInterface(REFIID, void** ppv) override { return *ppv = nullptr, E_NOINTERFACE; }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    HRESULT SetName(const wchar_t*) override { return S_OK; }
    std::atomic<int> refs{1};
};

inline std::unique_ptr<CMediaSample> makeSineBlock(int frames, int64_t stamp, int rate = 48000)
{
    AVFrame* frame = av_frame_alloc();
    frame->nb_samples = frames;
    frame->format = AV_SAMPLE_FMT_S16;
    frame->sample_rate = rate;
    av_channel_layout_default(&frame->ch_layout, 2);
    av_frame_get_buffer(frame, 1);
    auto* samples = reinterpret_cast<int16_t*>(frame->data[0]);
    for (int i = 0; i < frames * 2; ++i)
        samples[i] = static_cast<int16_t>(((stamp + i / 2) % 100) * 200 - 10000);
    frame->pts = stamp;
    auto sample = CMediaSample::fromFrame(frame, SAMPLE_AUDIO);
    av_frame_free(&frame);
    return sample;
}

// Pictures at 30 fps of stream time from a start time, until stopped. By
// default each is pushed when its time comes, as the render thread pushes
// them: pushed as fast as the encoder took them, a stream's whole encoding
// kept a core busy while the test waited on a server or a client. FlatOut
// pushes as fast as the encoder takes them, for a test that needs pictures
// in flight at every moment.
class PicturePump {
public:
    enum Pace { RealTime, FlatOut };

    PicturePump(std::function<void(int64_t)> push, int64_t startMs = 0, Pace pace = RealTime)
        : m_thread([this, push, startMs, pace] {
              const auto started = std::chrono::steady_clock::now();
              for (int i = 0; !m_stop.load(); ++i) {
                  const int64_t atMs = (i * 1000 + 15) / 30;
                  if (pace == RealTime)
                      std::this_thread::sleep_until(started + std::chrono::milliseconds(atMs));
                  push(startMs + atMs);
              }
          })
    {
    }
    ~PicturePump()
    {
        m_stop.store(true);
        m_thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

class OutputFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        renderer = std::make_shared<CD3DRenderEx>(1);
        ASSERT_EQ(renderer->Init(0, 0, D3DCurrentThreadId()), 0);
    }
    void TearDown() override
    {
        if (output) {
            output->Stop();
            output->Release();
        }
    }

    // GlPaint in place of the software device, initialised on this thread,
    // which draws as the render thread; false, with why, where it cannot draw.
    bool switchToGlPaint(QString* why)
    {
        OvGlPaintLibrary& library = OvGlPaintLibrary::instance();
        library.setPath(QDir(OvTest::buildDir()).filePath(QStringLiteral("bin/libGlPaint.so")));
        if (!library.available(why))
            return false;
        std::shared_ptr<IVideoRender> gl = library.createRenderer();
        if (!gl || gl->Init(0, 0, 0) != 0) {
            *why = QStringLiteral("GlPaint did not start");
            return false;
        }
        renderer = gl;
        return true;
    }

    COutput* makeOutput(const std::wstring& url, int w, int h, double fps, int audioDevice = -2, int codec = 0)
    {
        output = new COutput(renderer, nullptr);
        pushed = 0;
        IOrvaneRenderObject* inputs[] = {&canvas};
        PointRect placement{};
        EXPECT_EQ(output->SetVideoInput(inputs, &placement, &placement, 1), S_OK);
        EXPECT_EQ(output->SetVideoEncodeParam(codec, w, h, fps, 2000), S_OK);
        EXPECT_EQ(output->SetAudioCaptureDeviceIndex(audioDevice), S_OK);
        EXPECT_EQ(output->SetOutputUrl(url.c_str()), S_OK);
        return output;
    }

    // Draws a picture of the output's size as the engine does and queues it;
    // waits while the output holds more than two.
    void pushPicture(int64_t timeMs, uint32_t argb)
    {
        int32_t w = 0, h = 0;
        output->GetPictureSize(&w, &h);
        RenderObjectId picture = 0;
        ASSERT_TRUE(renderer->CreateTexture(w, h, 1, 1, &picture));
        renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, picture);
        renderer->Clear(argb);
        RenderObjectId staging = output->TakeRecycledTexture();
        if (!staging) {
            ASSERT_TRUE(renderer->CreateTexture(w, h, 1, 0, &staging));
        }
        renderer->CopyTexture(picture, staging);
        renderer->DownloadTexture(staging);
        renderer->ReleaseTexture(picture);
        output->PushPicture(staging, timeMs);
        ++pushed;
        waitUntil([&] { return output->QueuedPictures() <= COutput::kQueueLimit; });
    }

    // Waits until the output's thread has finished with every pushed picture.
    void waitForQueueEmpty()
    {
        EXPECT_TRUE(waitUntil([&] { return output->PicturesHandled() >= pushed; }));
    }

public:
    template <class Done>
    static bool waitUntil(Done done, int timeoutMs = 20000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    static QJsonObject probe(const QString& target, const QStringList& extra = {})
    {
        QProcess process;
        QStringList args{"-v", "error", "-of", "json", "-show_streams"};
        args << extra << target;
        process.start("ffprobe", args);
        process.waitForFinished(30000);
        return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    }

    // ffprobe against a live stream's URL until it reads a stream (an output
    // listens a little after its start and again after each client; a server
    // relays once the push has begun).
    static QJsonObject probeUntilServed(const QString& url, const QStringList& extra = {})
    {
        QJsonObject probed;
        waitUntil(
            [&] {
                probed = probe(url, extra);
                return !probed["streams"].toArray().isEmpty();
            },
            30000);
        return probed;
    }

protected:
    static QJsonObject streamOfType(const QJsonObject& probed, const QString& type)
    {
        for (const QJsonValue& stream : probed["streams"].toArray())
            if (stream.toObject()["codec_type"].toString() == type)
                return stream.toObject();
        return {};
    }

    std::shared_ptr<IVideoRender> renderer;
    StandInCanvas canvas;
    COutput* output = nullptr;
    int64_t pushed = 0;
};
