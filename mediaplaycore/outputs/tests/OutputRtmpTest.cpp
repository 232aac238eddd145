// RTMP: the output pushes FLV to an nginx RTMP server started here on
// 127.0.0.1 and ffprobe reads the stream back from it; when the server goes
// away the output retries and says so, and recovers when it returns.
#include "OutputTestSupport.h"

#include "engine/CPlayStatusEvent.h"
#include "interfaces/IVideoPlayerCallback.h"
#include "outputs/FFRtmpMuxer.h"
#include "sources/MediaUtils.h"
#include "support/OvNginxRtmpServer.h"

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A program listening on 127.0.0.1:port that closes every connection at
// once: a server that hangs up in the RTMP handshake (one restarting, or
// another program that took the port of a server gone away).
class HangUpServer {
public:
    explicit HangUpServer(quint16 port)
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_listening = ::bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
                      && ::listen(m_socket, 16) == 0;
        if (m_listening)
            m_thread = std::thread([this] { hangUpEach(); });
    }
    ~HangUpServer()
    {
        m_stop.store(true);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_socket);
    }
    bool listening() const { return m_listening; }
    int hungUp() const { return m_hungUp.load(); }

private:
    void hangUpEach()
    {
        while (!m_stop.load()) {
            pollfd waiting{m_socket, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const int connection = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) {
                ::close(connection);
                ++m_hungUp;
            }
        }
    }

    int m_socket = -1;
    bool m_listening = false;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_hungUp{0};
    std::thread m_thread;
};

class StreamEventRecorder : public IVideoPlayerCallback {
public:
    void OnRenderObjectNotify(IOrvaneRenderItem*, int32_t, int64_t, void*) override {}
    void OnPlayStatusEvent(const PLAY_STATUS_EVENT* event) override
    {
        if (event->kind != STATUS_KIND_STREAM_OUTPUT)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(*event);
    }
    void OnFileImageRequest(IOrvaneFile*, void*, void*) override {}
    void OnLog(int32_t, const wchar_t*) override {}

    int count(int32_t code) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int found = 0;
        for (const PLAY_STATUS_EVENT& event : m_events)
            found += event.code == code;
        return found;
    }
    std::vector<PLAY_STATUS_EVENT> events() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<PLAY_STATUS_EVENT> m_events;
};

} // namespace

class OutputRtmpTest : public OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        CPlayStatusEvent::reopen();
        ASSERT_NE(CPlayStatusEvent::instance(), nullptr);
        CPlayStatusEvent::instance()->setCallback(&recorder);
    }
    void TearDown() override
    {
        pump.reset();
        OutputFixture::TearDown();
        CPlayStatusEvent::instance()->flush(10000);
        CPlayStatusEvent::instance()->setCallback(nullptr);
        FFRtmpMuxer::SetRetryDelay(FFRtmpMuxer::kRetryDelayMs);
    }

    // An RTMP server (nginx, or the output itself when it listens) sends a new
    // reader the stream's codec headers first, so a second of the stream (not
    // ffprobe's five, which arrive at the stream's own pace) gives every
    // property the tests read.
    static QJsonObject probeRelayed(const QString& url, const QStringList& extra = {})
    {
        return probeUntilServed(url, QStringList{"-analyzeduration", "1000000"} + extra);
    }

    // The output pushing pictures to the server's stream "k" (at
    // `pushedUrl`), which the server relays to a reader.
    void pushRelayed(const OvTest::NginxRtmpServer& server)
    {
        pushedUrl = server.url(QStringLiteral("k"));
        makeOutput(pushedUrl.toStdWString(), 320, 240, 30.0);
        ASSERT_EQ(output->Start(), S_OK);
        pump = std::make_unique<PicturePump>([this](int64_t t) { pushPicture(t, 0xff669933u); });
        EXPECT_FALSE(probeRelayed(pushedUrl)["streams"].toArray().isEmpty());
    }

    StreamEventRecorder recorder;
    QString pushedUrl;
    std::unique_ptr<PicturePump> pump;
};

TEST_F(OutputRtmpTest, PushesFlvH264ThatTheServerRelays)
{
    OvTest::NginxRtmpServer server;
    ASSERT_TRUE(server.start());
    const QString url = QStringLiteral("rtmp://127.0.0.1:%1/live/stream-key").arg(server.port());
    // H.265 asked for; an RTMP push carries H.264 whatever the codec.
    makeOutput(url.toStdWString(), 320, 240, 30.0, -2, 173);
    ASSERT_EQ(output->Start(), S_OK);
    {
        PicturePump pump([this](int64_t t) { pushPicture(t, 0xff993366u); });
        const QJsonObject probed = probeRelayed(url, {"-show_format"});
        EXPECT_TRUE(probed["format"].toObject()["format_name"].toString().contains("flv"));
        const QJsonObject video = streamOfType(probed, "video");
        EXPECT_EQ(video["codec_name"].toString(), "h264");
        EXPECT_EQ(video["width"].toInt(), 320);
        EXPECT_EQ(video["height"].toInt(), 240);
    }
    EXPECT_EQ(output->Stop(), S_OK);
    CPlayStatusEvent::instance()->flush(10000);
    EXPECT_EQ(recorder.count(STATUS_STREAM_RETRYING), 0);
}

TEST_F(OutputRtmpTest, TheFirstConnectionFailingFailsTheStart)
{
    const int32_t port = findFreeTcpPort();
    makeOutput(QStringLiteral("rtmp://127.0.0.1:%1/live/x").arg(port).toStdWString(), 320, 240, 30.0);
    EXPECT_EQ(output->Start(), E_FAIL);
}

// ffprobe is the server here: the stream it receives starts at 0 although the
// pictures were made 5 s into the engine's clock.
TEST_F(OutputRtmpTest, TimeStampsStartAtZero)
{
    const int32_t port = findFreeTcpPort();
    const QString url = QStringLiteral("rtmp://127.0.0.1:%1/live/x").arg(port);
    QProcess server;
    server.start("ffprobe", {"-v", "error", "-of", "json", "-listen", "1", "-show_packets", "-read_intervals",
                             "%+#5", url});
    ASSERT_TRUE(server.waitForStarted(10000));
    makeOutput(url.toStdWString(), 320, 240, 30.0);
    ASSERT_TRUE(waitUntil([&] { return output->Start() == S_OK; }));
    {
        PicturePump pump([this](int64_t t) { pushPicture(t, 0xff336699u); }, 5000);
        ASSERT_TRUE(server.waitForFinished(30000));
    }
    const QJsonArray packets = QJsonDocument::fromJson(server.readAllStandardOutput()).object()["packets"].toArray();
    ASSERT_FALSE(packets.isEmpty());
    EXPECT_LT(packets[0].toObject()["pts_time"].toString().toDouble(), 0.5);
    EXPECT_LT(packets[0].toObject()["dts_time"].toString().toDouble(), 0.5);
}

// A server that hangs up after the first packets sends the muxer's thread
// into its reconnect, which describes the new stream from the encoders'
// parameters, while the output is stopped and its encoders drained on this
// thread: each round must stop cleanly. (The reconnect once read the
// encoder's context as the stop freed it, and crashed under load.)
TEST_F(OutputRtmpTest, AStopWhileTheStreamReconnectsEndsCleanly)
{
    FFRtmpMuxer::SetRetryDelay(0);
    for (int round = 0; round < 2; ++round) {
        const int32_t port = findFreeTcpPort();
        const QString url = QStringLiteral("rtmp://127.0.0.1:%1/live/x").arg(port);
        QProcess server;
        server.start("ffprobe", {"-v", "error", "-listen", "1", "-show_packets", "-read_intervals", "%+#1", url});
        ASSERT_TRUE(server.waitForStarted(10000));
        makeOutput(url.toStdWString(), 320, 240, 30.0);
        ASSERT_TRUE(waitUntil([&] { return output->Start() == S_OK; })) << "round " << round;
        {
            PicturePump pump([this](int64_t t) { pushPicture(t, 0xff336699u); });
            ASSERT_TRUE(server.waitForFinished(30000)) << "round " << round;
            EXPECT_EQ(output->Stop(), S_OK) << "round " << round;
        }
        output->Release();
        output = nullptr;
    }
}

TEST_F(OutputRtmpTest, RetriesWhileTheServerIsAwayAndRecoversWhenItReturns)
{
    // Ten retries must outlast the server's restart on a loaded machine.
    FFRtmpMuxer::SetRetryDelay(500);
    OvTest::NginxRtmpServer server;
    ASSERT_TRUE(server.start());
    ASSERT_NO_FATAL_FAILURE(pushRelayed(server));
    const int64_t outputValue = reinterpret_cast<int64_t>(static_cast<void*>(output));

    server.stop();
    ASSERT_TRUE(waitUntil([&] { return recorder.count(STATUS_STREAM_RETRYING) >= 1; }));
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(waitUntil([&] { return recorder.count(STATUS_STREAM_RECOVERED) == 1; }));
    EXPECT_FALSE(probeRelayed(pushedUrl)["streams"].toArray().isEmpty());

    // Gone for good: ten more retries (the budget was restored), then the end.
    const int retriesBefore = recorder.count(STATUS_STREAM_RETRYING);
    server.stop();
    ASSERT_TRUE(waitUntil([&] { return recorder.count(STATUS_STREAM_ENDED) == 1; }, 60000));
    EXPECT_EQ(recorder.count(STATUS_STREAM_RETRYING) - retriesBefore, FFRtmpMuxer::kRetries);
    for (const PLAY_STATUS_EVENT& event : recorder.events())
        EXPECT_EQ(event.value, outputValue);
}

// A server that takes the connection and hangs up in the handshake is a
// failed attempt like a refused one: the output tries again, all its
// retries, before it ends. (It once took the hang-up for the end of the
// stream and gave up at once: on a busy machine another program took the
// port of the server gone away and closed the output's connections.)
TEST_F(OutputRtmpTest, AServerThatHangsUpInTheHandshakeIsRetriedAsOften)
{
    FFRtmpMuxer::SetRetryDelay(100);
    OvTest::NginxRtmpServer server;
    ASSERT_TRUE(server.start());
    ASSERT_NO_FATAL_FAILURE(pushRelayed(server));

    server.stop();
    HangUpServer hangingUp(server.port());
    ASSERT_TRUE(hangingUp.listening());
    ASSERT_TRUE(waitUntil([&] { return recorder.count(STATUS_STREAM_ENDED) == 1; }, 60000));
    CPlayStatusEvent::instance()->flush(10000);
    EXPECT_EQ(recorder.count(STATUS_STREAM_RETRYING), FFRtmpMuxer::kRetries);
    EXPECT_EQ(recorder.count(STATUS_STREAM_RECOVERED), 0) << "a hang-up is no recovery";
    EXPECT_GE(hangingUp.hungUp(), FFRtmpMuxer::kRetries) << "every retry reached the server that hangs up";
}

// Listening: the output waits for a client and serves it the FLV stream; no
// events are posted in this mode.
TEST_F(OutputRtmpTest, InListenModeAClientReadsTheStream)
{
    const int32_t port = findFreeTcpPort();
    const QString url = QStringLiteral("rtmp://127.0.0.1:%1/live/x").arg(port);
    makeOutput(url.toStdWString(), 320, 240, 30.0);
    ASSERT_EQ(output->SetListenMode(1), S_OK);
    ASSERT_EQ(output->Start(), S_OK);
    {
        PicturePump pump([this](int64_t t) { pushPicture(t, 0xff336699u); });
        const QJsonObject video = streamOfType(probeRelayed(url), "video");
        EXPECT_EQ(video["codec_name"].toString(), "h264");
        EXPECT_EQ(video["width"].toInt(), 320);
    }
    EXPECT_EQ(output->Stop(), S_OK);
    CPlayStatusEvent::instance()->flush(10000);
    EXPECT_TRUE(recorder.events().empty());
}
