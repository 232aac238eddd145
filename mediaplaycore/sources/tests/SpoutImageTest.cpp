// The frame-sharing picture source: a 1280 x 720 sender in another process,
// a sender that comes after the open, and the makers' receiver that finds no
// sender at all.
#include "PictureTestSupport.h"

#include "support/OvRecordingVideoRender.h"
#include "sources/CSpoutImage.h"
#include "sources/CVelmarSpout.h"
#include "spout/OvSpoutFrameHeader.h"
#include "spout/OvSpoutSender.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include <unistd.h>

namespace Header = OvSpoutFrameHeader;

namespace {
QString uniqueSender(const char* what)
{
    return QStringLiteral("spout test %1 %2").arg(getpid()).arg(what);
}

std::vector<uint8_t> bgraPicture(uint32_t width, uint32_t height, int b, int g, int r)
{
    std::vector<uint8_t> pixels(size_t(width) * height * 4, 255);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = uint8_t(b);
        pixels[i + 1] = uint8_t(g);
        pixels[i + 2] = uint8_t(r);
    }
    return pixels;
}

// Red, green, blue of the pixel at the end of an RGBA frame.
std::vector<int> lastPixel(const AVFrame* frame)
{
    const uint8_t* p = frame->data[0] + size_t(frame->height - 1) * size_t(frame->linesize[0]) + size_t(frame->width - 1) * 4;
    return {p[0], p[1], p[2]};
}
} // namespace

// The sending side when this program runs as a child of a test below.
TEST(ChildProcess, SpoutSender)
{
    if (PictureTest::childRole() != QStringLiteral("spout-sender"))
        GTEST_SKIP() << "runs only as the other process of a frame-sharing test";
    const QStringList args = PictureTest::childArguments();
    const uint32_t width = args.value(1).toUInt(), height = args.value(2).toUInt();
    OvSpoutSender sender;
    ASSERT_TRUE(sender.create(args.value(0).toStdString(), width, height)) << sender.lastError();
    PictureTest::childAnswer(QStringLiteral("ready"));
    for (std::string line = PictureTest::childCommand(); !line.empty() && line != "quit";
         line = PictureTest::childCommand()) {
        std::istringstream command(line);
        std::string verb;
        int b = 0, g = 0, r = 0;
        command >> verb >> b >> g >> r;
        const std::vector<uint8_t> picture = bgraPicture(width, height, b, g, r);
        PictureTest::childAnswer(sender.send(picture.data(), width, height, Header::kFormatBGRA, false) ? "ok" : "failed");
    }
}

TEST(SpoutImage, ReceivesA1280x720SenderInAnotherProcessAsRgba)
{
    const QString name = uniqueSender("720p");
    PictureTest::ChildProcess sender(QStringLiteral("ChildProcess.SpoutSender"), QStringLiteral("spout-sender"),
                                     {name, QStringLiteral("1280"), QStringLiteral("720")});
    ASSERT_TRUE(sender.started());
    auto* source = new CSpoutImage();
    source->Reset();
    ASSERT_TRUE(source->Open(name.toStdWString().c_str()));
    int32_t format = 0, width = 0, height = 0;
    source->GetVideoFormat(&format, &width, &height, nullptr);
    EXPECT_EQ(format, -1);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    EXPECT_EQ(source->GetSourceKind(), SOURCE_KIND_LIVE);
    source->Play();
    const int colours[][3] = {{10, 20, 30}, {200, 100, 50}, {1, 2, 3}};
    for (const auto& c : colours) {
        ASSERT_EQ(sender.ask(QStringLiteral("send %1 %2 %3").arg(c[0]).arg(c[1]).arg(c[2])), "ok");
        std::vector<SamplePtr> pictures = PictureTest::take(source->GetVideoQueue(), 1);
        ASSERT_EQ(pictures.size(), 1u);
        const AVFrame* frame = pictures[0]->frame();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->format, AV_PIX_FMT_RGBA);
        EXPECT_EQ(frame->width, 1280);
        EXPECT_EQ(frame->height, 720);
        EXPECT_EQ(lastPixel(frame), (std::vector<int>{c[2], c[1], c[0]}));
        EXPECT_EQ(pictures[0]->position, 0);
    }
    source->Close();
    EXPECT_EQ(source->GetState(), PS_CLOSED);
    source->Release();
}

TEST(SpoutImage, ASenderThatComesAfterTheOpenIsReceivedAtItsOwnSize)
{
    const std::string name = uniqueSender("late").toStdString();
    auto* source = new CSpoutImage();
    source->Reset();
    ASSERT_TRUE(source->Open(QString::fromStdString(name).toStdWString().c_str())) << "the receiver waits for it";
    int32_t width = -1;
    source->GetVideoFormat(nullptr, &width, nullptr, nullptr);
    EXPECT_EQ(width, 0);
    source->Play();
    OvSpoutSender sender;
    ASSERT_TRUE(sender.create(name, 320, 180));
    const std::vector<uint8_t> picture = bgraPicture(320, 180, 0, 0, 255);
    std::vector<SamplePtr> pictures = PictureTest::takeUntil(source->GetVideoQueue(), [&](const auto& taken) {
        sender.send(picture.data(), 320, 180, Header::kFormatBGRA, false);
        return !taken.empty();
    });
    ASSERT_FALSE(pictures.empty());
    EXPECT_EQ(pictures[0]->frame()->width, 320);
    EXPECT_EQ(lastPixel(pictures[0]->frame()), (std::vector<int>{255, 0, 0}));
    source->Seek(0);
    std::vector<SamplePtr> marked = PictureTest::takeUntil(source->GetVideoQueue(), [](const auto& taken) {
        return std::any_of(taken.begin(), taken.end(), [](const SamplePtr& s) { return s->control; });
    });
    EXPECT_FALSE(marked.empty());
    source->Close();
    source->Release();
}

TEST(VelmarSpout, OpensWithTheRendererButFindsNoSender)
{
    auto* source = new CVelmarSpout();
    source->Reset();
    EXPECT_FALSE(source->Open(L"makers sender")) << "no renderer";
    source->Close();
    source->Reset();
    source->SetRenderer(std::make_shared<OvRecordingVideoRender>());
    ASSERT_TRUE(source->Open(L"makers sender"));
    int32_t width = 0, height = 0;
    source->GetVideoFormat(nullptr, &width, &height, nullptr);
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
    source->Play();
    EXPECT_FALSE(PictureTest::waitFor([&] { return source->GetVideoQueue()->Count() > 0; }, 200));
    source->Close();
    EXPECT_EQ(source->GetState(), PS_CLOSED);
    bool closeLogged = false;
    for (const std::string& line : source->logLines())
        closeLogged = closeLogged || line.find("CVelmarSpout::Close") != std::string::npos;
    EXPECT_TRUE(closeLogged);
    source->Release();
}
