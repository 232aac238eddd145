// LED rows arrive at a UDP listener on the loopback net with the exact datagram sizes.
#include "outputs/LedRowSender.h"

#include "engine/CProgramListRender.h"
#include "engine/OvMediaRenderFactory.h"
#include "outputs/OutputsRegistration.h"
#include "ovconfig/OvConfiger.h"
#include "render/CD3DRenderEx.h"
#include "render/D3DRenderModule.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <vector>

namespace {
// A UDP socket on the loopback net with a kernel-chosen port and room for
// whole pictures. Not on 127.0.0.1: programs beside this one stream there to
// ports they found free and let go of (a stream test's sender runs before
// its receiver binds and after it closes), and such a port may be the one
// this listener is given next; their datagrams arrived among the rows.
// Nothing else sends to this address.
class UdpListener {
public:
    static constexpr const char* kAddress = "127.0.0.2";

    UdpListener()
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        const int buffer = 8 << 20;
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        ::inet_pton(AF_INET, kAddress, &address.sin_addr);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~UdpListener() { ::close(m_fd); }

    // The datagrams that arrive until none comes for a while.
    std::vector<std::vector<uint8_t>> receive(size_t expected)
    {
        std::vector<std::vector<uint8_t>> datagrams;
        std::vector<uint8_t> buffer(65536);
        pollfd waiting{m_fd, POLLIN, 0};
        while (datagrams.size() < expected && ::poll(&waiting, 1, 5000) > 0) {
            const ssize_t size = ::recv(m_fd, buffer.data(), buffer.size(), 0);
            if (size < 0)
                break;
            datagrams.emplace_back(buffer.begin(), buffer.begin() + size);
        }
        return datagrams;
    }

    uint16_t port = 0;

private:
    int m_fd = -1;
};

std::vector<uint8_t> picture(int width, int height)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 7);
    return pixels;
}

std::vector<size_t> sizes(const std::vector<std::vector<uint8_t>>& datagrams)
{
    std::vector<size_t> out;
    for (const auto& d : datagrams)
        out.push_back(d.size());
    return out;
}
} // namespace

TEST(LedRowSender, TheControllersBroadcastAddressIsTheDefault)
{
    const LedRowDestination destination;
    EXPECT_EQ(destination.address, "255.255.255.255");
    EXPECT_EQ(destination.port, 21930);
    EXPECT_EQ(destination.datagramsPerSecond, 0);
}

TEST(LedRowSender, SmallPictureSendsFramingAndOneRowPacketPerRow)
{
    UdpListener listener;
    LedRowSender sender({UdpListener::kAddress, listener.port, 0});
    ASSERT_TRUE(sender.IsOpen());
    const std::vector<uint8_t> pixels = picture(100, 2);
    sender.SendPicture(pixels.data(), 100, 2);
    const auto datagrams = listener.receive(7);
    EXPECT_EQ(sizes(datagrams), (std::vector<size_t>{38, 269, 313, 313, 38, 38, 38}));
    ASSERT_EQ(datagrams.size(), 7u);
    EXPECT_EQ(datagrams[0], LedRowSender::OpeningPacket());
    EXPECT_EQ(datagrams[1], LedRowSender::SetupPacket());
    EXPECT_EQ(datagrams[6], LedRowSender::ClosingPacket());
    EXPECT_EQ(datagrams[1][256], 0x40);  // the cut last group still opens with 40 FF
    EXPECT_EQ(datagrams[1][257], 0xFF);
    // Row 1 carries its pixels after the 13-byte header.
    EXPECT_EQ(datagrams[3][7], 1);
    EXPECT_TRUE(std::equal(pixels.begin() + 300, pixels.end(), datagrams[3].begin() + 13));
}

TEST(LedRowSender, RowsWiderThanASliceAreSplitUnderOneRowIndex)
{
    UdpListener listener;
    LedRowSender sender({UdpListener::kAddress, listener.port, 0});
    const std::vector<uint8_t> pixels = picture(1921, 2);
    sender.SendPicture(pixels.data(), 1921, 2);
    const auto datagrams = listener.receive(9);
    EXPECT_EQ(sizes(datagrams), (std::vector<size_t>{38, 269, 5773, 16, 5773, 16, 38, 38, 38}));
    ASSERT_EQ(datagrams.size(), 9u);
    EXPECT_EQ(datagrams[4][7], 1);
    EXPECT_EQ(datagrams[5][7], 1);
    EXPECT_EQ(datagrams[5][13], pixels[(1921 + 1920) * 3]);
}

TEST(LedRowSender, RowIndexIsLowByteThenHighByteAndPacedSendingLosesNothing)
{
    UdpListener listener;
    LedRowSender sender({UdpListener::kAddress, listener.port, 2000});
    const std::vector<uint8_t> pixels = picture(1, 301);
    sender.SendPicture(pixels.data(), 1, 301);
    const auto datagrams = listener.receive(306);
    ASSERT_EQ(datagrams.size(), 306u);
    const auto& row300 = datagrams[2 + 300];
    EXPECT_EQ(row300.size(), 16u);
    EXPECT_EQ(row300[7], 0x2C);
    EXPECT_EQ(row300[8], 0x01);
    EXPECT_EQ(sender.FailedDatagrams(), 0);
}

TEST(LedRowSender, AnAddressThatIsNotIpv4SendsNothing)
{
    LedRowSender sender({"not-an-address", 21930, 0});
    EXPECT_FALSE(sender.IsOpen());
    const std::vector<uint8_t> pixels = picture(4, 4);
    sender.SendPicture(pixels.data(), 4, 4);  // no crash, nothing sent
}

TEST(LedRowSender, TheEngineSendsWhatItReadsBackFromATexture)
{
    UdpListener listener;
    const OvMediaRenderFactory saved = OvMediaRenderFactory::instance();
    RegisterOutputParts();
    ASSERT_TRUE(OvMediaRenderFactory::instance().createLedRowSender);
    // The product's sender, told by the settings to send to this machine only
    // (its default is the broadcast address).
    OvConfiger* settings = OvConfiger::instance();
    ASSERT_NE(settings, nullptr);
    settings->setConfigValue(QStringLiteral("LedRowAddress"), QString::fromLatin1(UdpListener::kAddress));
    settings->setConfigValue(QStringLiteral("LedRowPort"), int(listener.port));
    const auto registered = OvMediaRenderFactory::instance().createLedRowSender;
    int made = 0;
    OvMediaRenderFactory::instance().createLedRowSender = [&]() {
        ++made;
        return registered();
    };
    auto renderer = std::make_shared<CD3DRenderEx>(1);
    ASSERT_EQ(renderer->Init(0, 0, D3DCurrentThreadId()), 0);
    auto engine = std::make_unique<CProgramListRender>();
    ASSERT_TRUE(engine->AttachRenderThread(renderer));
    engine->PrepareRenderThread();

    // Drawn into a render target and downloaded into a staging texture, as the engine does.
    RenderObjectId picture = 0, texture = 0;
    ASSERT_TRUE(renderer->CreateTexture(100, 2, 1, 1, &picture));
    ASSERT_TRUE(renderer->CreateTexture(100, 2, 1, 0, &texture));
    for (uint32_t argb : {0xFF102030u, 0xFFC08040u}) {
        renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, picture);
        renderer->Clear(argb);
        renderer->CopyTexture(picture, texture);
        renderer->DownloadTexture(texture);
        ASSERT_TRUE(engine->ReadBackPicture(texture, 0, 0));
        const auto datagrams = listener.receive(7);
        ASSERT_EQ(sizes(datagrams), (std::vector<size_t>{38, 269, 313, 313, 38, 38, 38}));
        for (int row : {2, 3}) {
            const std::vector<uint8_t> pixel(datagrams[row].end() - 3, datagrams[row].end());
            EXPECT_EQ(pixel, (std::vector<uint8_t>{uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb)}))
                << "the last pixel of row " << row - 2 << " as R, G, B";
        }
    }
    EXPECT_EQ(made, 1) << "one sender, kept";
    EXPECT_FALSE(engine->ReadBackPicture(texture, 1, 0)) << "no preview streams";
    EXPECT_FALSE(engine->ReadBackPicture(texture, 7, 0));
    EXPECT_FALSE(engine->ReadBackPicture(0, 0, 0));
    renderer->ReleaseTexture(texture);
    renderer->ReleaseTexture(picture);
    engine->DetachRenderThread();
    engine.reset();
    OvMediaRenderFactory::instance() = saved;
}
