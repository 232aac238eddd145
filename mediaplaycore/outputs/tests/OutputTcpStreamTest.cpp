// MPEG-TS over TCP: the output listens on 127.0.0.1 and a real client reads
// the stream; after the client leaves, the next one gets a fresh stream.
#include "OutputTestSupport.h"

#include "outputs/FFTcpMuxer.h"
#include "sources/MediaUtils.h"

#include <QFile>

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace {
// Whether a socket listens on the IPv4 port, as the kernel's socket
// diagnostics list the listening sockets (no connection is made, which
// would be a client). Empty where netlink is not allowed.
std::optional<bool> listensOnByNetlink(int32_t port)
{
    const int link = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (link < 0)
        return std::nullopt;
    struct
    {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } ask{};
    ask.header.nlmsg_len = sizeof(ask);
    ask.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    ask.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    ask.request.sdiag_family = AF_INET;
    ask.request.sdiag_protocol = IPPROTO_TCP;
    ask.request.idiag_states = 1u << 10;  // TCP_LISTEN
    ask.request.id.idiag_sport = htons(uint16_t(port));
    std::optional<bool> listens;
    if (::send(link, &ask, sizeof(ask), 0) == ssize_t(sizeof(ask))) {
        alignas(nlmsghdr) char buffer[8192];
        bool done = false;
        while (!done) {
            ssize_t got = ::recv(link, buffer, sizeof(buffer), 0);
            if (got <= 0)
                break;
            for (auto *message = reinterpret_cast<nlmsghdr *>(buffer); NLMSG_OK(message, got);
                 message = NLMSG_NEXT(message, got)) {
                if (message->nlmsg_type == NLMSG_DONE) {
                    done = true;
                    listens = listens.value_or(false);
                    break;
                }
                if (message->nlmsg_type == NLMSG_ERROR) {
                    done = true;
                    break;
                }
                const auto *socket = static_cast<const inet_diag_msg *>(NLMSG_DATA(message));
                if (ntohs(socket->id.idiag_sport) == port)
                    listens = true;
            }
        }
    }
    ::close(link);
    return listens;
}

// The same from /proc/net/tcp, which the kernel makes by walking every
// connection's table: polled each millisecond that was most of this
// program's CPU.
bool listensOnByTable(int32_t port)
{
    QFile table("/proc/net/tcp");
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QString local = QStringLiteral(":%1").arg(port, 4, 16, QLatin1Char('0')).toUpper();
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 3 && fields[1].endsWith(local.toLatin1()) && fields[3] == "0A")
            return true;
    }
    return false;
}

bool listensOn(int32_t port)
{
    if (const std::optional<bool> listens = listensOnByNetlink(port))
        return *listens;
    return listensOnByTable(port);
}
} // namespace

class OutputTcpStreamTest : public OutputFixture {};

TEST_F(OutputTcpStreamTest, ServesMpegTsToOneClientAfterAnother)
{
    const int32_t port = findFreeTcpPort();
    ASSERT_GT(port, 0);
    const QString url = QStringLiteral("tcp://127.0.0.1:%1").arg(port);
    makeOutput(url.toStdWString(), 320, 240, 30.0);
    ASSERT_EQ(output->Start(), S_OK);
    {
        // The render thread's role: it alone draws into the renderer.
        PicturePump pump([this](int64_t t) { pushPicture(t, 0xff336699u); });
        const QJsonObject probed = probeUntilServed(url);
        EXPECT_EQ(probed["streams"].toArray().size(), 1);
        const QJsonObject video = streamOfType(probed, "video");
        EXPECT_EQ(video["codec_name"].toString(), "h264");
        EXPECT_EQ(video["width"].toInt(), 320);
        EXPECT_EQ(video["height"].toInt(), 240);
        // The next client, a player, decodes pictures from a fresh stream.
        EXPECT_TRUE(waitUntil(
            [&] {
                QProcess mpv;
                mpv.start("mpv", {"--no-config", "--really-quiet", "--vo=null", "--ao=null", "--frames=10", url});
                return mpv.waitForFinished(20000) && mpv.exitStatus() == QProcess::NormalExit && mpv.exitCode() == 0;
            },
            30000));
    }
    EXPECT_EQ(output->Stop(), S_OK);
}

// An output listening with no client stops at once, however often: the
// listen is interrupted and nothing waits on a lock the waiting listen holds.
TEST_F(OutputTcpStreamTest, StopsAListeningOutputWithNoClientAtOnce)
{
    FFTcpMuxer::SetStartDelay(0);
    const int32_t port = findFreeTcpPort();
    ASSERT_GT(port, 0);
    const QString url = QStringLiteral("tcp://127.0.0.1:%1").arg(port);
    makeOutput(url.toStdWString(), 64, 48, 30.0);
    std::vector<int64_t> stops;
    {
        PicturePump pump([this](int64_t t) { pushPicture(t, 0xff336699u); }, 0, PicturePump::FlatOut);
        for (int i = 0; i < 200; ++i) {
            ASSERT_EQ(output->Start(), S_OK) << i;
            ASSERT_TRUE(waitUntil([&] { return listensOn(port); }, 10000)) << "run " << i << " never listened";
            // Pictures go through the encoder to a muxer that has no client.
            std::this_thread::sleep_for(std::chrono::milliseconds(i % 5 == 0 ? 40 : 2));
            const auto asked = std::chrono::steady_clock::now();
            ASSERT_EQ(output->Stop(), S_OK);
            stops.push_back(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - asked)
                                .count());
            EXPECT_FALSE(listensOn(port)) << "run " << i << " still listens after its stop";
        }
    }
    FFTcpMuxer::SetStartDelay(1000);
    std::sort(stops.begin(), stops.end());
    const auto over100 = std::count_if(stops.begin(), stops.end(), [](int64_t us) { return us > 100000; });
    std::printf("[ figure ] 200 stops of a listening output: median %.1f ms, slowest %.1f ms, %ld over 100 ms\n",
                stops[stops.size() / 2] / 1000.0, stops.back() / 1000.0, long(over100));
    // A stop used to wait for a client (minutes) or a time-out (ten seconds).
    // The bounds leave room for a loaded machine (a run beside seven
    // copies of this test saw one stop of 1.3 s among 200), the figure
    // shows the spread: each stop far below the time-out, and the typical
    // one without a wait.
    EXPECT_LT(stops.back(), 5000000) << "the slowest stop took " << stops.back() / 1000.0 << " ms";
    EXPECT_LT(stops[stops.size() / 2], 500000) << "the median stop took " << stops[stops.size() / 2] / 1000.0 << " ms";
}
