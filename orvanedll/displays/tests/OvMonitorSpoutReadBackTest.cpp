// An output's Spout send on the real player core, read in a second process
// by the core's own frame-sharing picture source: two screens over the
// output, each showing two real-stage canvases, land where the output's
// mapping puts them in the 1280 x 720 frame, and a refresh while sending
// leaves the sender running (its frame counter runs on).
#include "MonitorManagerFixture.h"

#include "displays/OvAnalogMonitor.h"

#include "programs/OvProgramItem.h"
#include "sources/CSpoutImage.h"
#include "spout/OvSpoutReceiver.h"
#include "spout/OvSpoutFrameHeader.h"
#include "support/OvCoreCanvas.h"
#include "support/OvProgramCanvas.h"
#include "support/OvPlayerCoreLibrary.h"
#include "support/OvWaitUntil.h"

#include "interfaces/IOrvaneFile.h"
#include "invoker/InvokerHelper.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

#include <unistd.h>

using namespace MonitorTest;

namespace SpoutReadBack {

constexpr int kCanvasWidth = 640, kCanvasHeight = 360;
constexpr int kSpoutWaitMs = 30000;
const char *const kReadNameVariable = "OV_SPOUT_READ_NAME";
const char *const kReadPathVariable = "OV_SPOUT_READ_PNG";

QImage spoutCard()
{
    QImage card(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32);
    QPainter painter(&card);
    painter.fillRect(0, 0, kCanvasWidth / 2, kCanvasHeight / 2, Qt::red);
    painter.fillRect(kCanvasWidth / 2, 0, kCanvasWidth / 2, kCanvasHeight / 2, Qt::green);
    painter.fillRect(0, kCanvasHeight / 2, kCanvasWidth / 2, kCanvasHeight / 2, Qt::blue);
    painter.fillRect(kCanvasWidth / 2, kCanvasHeight / 2, kCanvasWidth / 2, kCanvasHeight / 2, Qt::yellow);
    return card;
}

QImage spoutTile()
{
    QImage tile(160, 90, QImage::Format_RGB32);
    tile.fill(Qt::white);
    return tile;
}

QImage rgbaImage(const AVFrame *frame)
{
    QImage image(frame->width, frame->height, QImage::Format_RGBA8888);
    for (int y = 0; y < frame->height; ++y)
        memcpy(image.scanLine(y), frame->data[0] + size_t(y) * size_t(frame->linesize[0]), size_t(frame->width) * 4);
    return image;
}

bool within2(QRgb got, QRgb want)
{
    return std::abs(qRed(got) - qRed(want)) <= 2 && std::abs(qGreen(got) - qGreen(want)) <= 2
           && std::abs(qBlue(got) - qBlue(want)) <= 2;
}

// Where the mapping puts the screens in the sent frame, and what shows there.
struct Expected
{
    QPoint at;
    QRgb colour;
};
const Expected kExpected[] = {
    // Screen 1 shows the whole canvases in the top-left 640 x 360.
    {{80, 45}, qRgb(255, 255, 255)},   // the second canvas's tile, over the first
    {{240, 45}, qRgb(255, 0, 0)},     {{480, 90}, qRgb(0, 255, 0)},
    {{160, 270}, qRgb(0, 0, 255)},    {{480, 270}, qRgb(255, 255, 0)},
    // Screen 2 shows the canvases' top-left quarter in the bottom-right.
    {{800, 450}, qRgb(255, 255, 255)}, {{1100, 650}, qRgb(255, 0, 0)},
    // No screen lies there.
    {{960, 180}, qRgb(0, 0, 0)},      {{320, 540}, qRgb(0, 0, 0)},
};

bool showsTheMapping(const QImage &frame)
{
    if (frame.size() != QSize(1280, 720))
        return false;
    for (const Expected &e : kExpected)
        if (!within2(frame.pixel(e.at), e.colour))
            return false;
    return true;
}

} // namespace SpoutReadBack

using namespace SpoutReadBack;

// The reading side, when this program runs as the second process.
TEST(SpoutReadBackChild, ReadsTheSender)
{
    const QString name = qEnvironmentVariable(kReadNameVariable);
    if (name.isEmpty())
        GTEST_SKIP() << "runs only as the reading process of the Spout read-back";
    auto *source = new CSpoutImage();
    source->Reset();
    ASSERT_TRUE(source->Open(name.toStdWString().c_str()));
    source->Play();
    QImage last;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSpoutWaitMs);
    while (std::chrono::steady_clock::now() < deadline && !showsTheMapping(last)) {
        SamplePtr sample;
        if (source->GetVideoQueue()->TryPop(&sample) && sample->frame())
            last = rgbaImage(sample->frame());
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    source->Close();
    source->Release();
    ASSERT_FALSE(last.isNull()) << "no picture from " << qPrintable(name);
    ASSERT_TRUE(last.save(qEnvironmentVariable(kReadPathVariable)));
}

TEST_F(MonitorManagerTest, ASpoutSendIsReadInAnotherProcessWithTheScreensWhereTheMappingPutsThem)
{
    InvokerHelper::initOnLoad();
    QString error;
    IVideoPlayerCOM *player = OvTest::PlayerCoreLibrary::player(&error);
    if (!player)
        GTEST_SKIP() << "no player core: " << qPrintable(error);
    PlayerLoader loader(player);
    QTemporaryDir dir;
    const QString cardPath = dir.filePath(QStringLiteral("card.png")), tilePath = dir.filePath(QStringLiteral("tile.png"));
    ASSERT_TRUE(spoutCard().save(cardPath));
    ASSERT_TRUE(spoutTile().save(tilePath));
    IOrvaneFile *card = nullptr, *tile = nullptr;
    ASSERT_EQ(player->CreateFile(&card), S_OK);
    ASSERT_EQ(player->CreateFile(&tile), S_OK);
    for (IOrvaneFile *file : {card, tile}) {
        ASSERT_EQ(file->OpenFile((file == card ? cardPath : tilePath).toStdWString().c_str()), S_OK);
        ASSERT_EQ(file->Open(1), S_OK);
        InvokerHelper::waitUntil(kSpoutWaitMs, [&] { return file->CheckReady() == S_OK; });
        ASSERT_EQ(file->CheckReady(), S_OK);
    }
    OvTest::CoreCanvas first(player, kCanvasWidth, kCanvasHeight), second(player, kCanvasWidth, kCanvasHeight);
    ASSERT_TRUE(first.place(card, OvTest::canvasRect(0, 0, kCanvasWidth, kCanvasHeight),
                            OvTest::canvasRect(0, 0, kCanvasWidth, kCanvasHeight)));
    // The second canvas is clear but for its tile, so the first shows through.
    second.target()->SetBackColor(0);
    ASSERT_TRUE(second.place(tile, OvTest::canvasRect(0, 0, 160, 90), OvTest::canvasRect(0, 0, 160, 90)));
    first.program()->Play(0);
    second.program()->Play(0);
    OvProgramItem firstProgram(QStringLiteral("{first}"), QStringLiteral("First"));
    OvProgramItem secondProgram(QStringLiteral("{second}"), QStringLiteral("Second"));
    OvTest::ProgramCanvas firstCanvas(first.target(), QStringLiteral("First"));
    OvTest::ProgramCanvas secondCanvas(second.target(), QStringLiteral("Second"));
    firstCanvas.setProgram(&firstProgram);
    secondCanvas.setProgram(&secondProgram);
    StageCanvases stage;
    stage.canvases = {&firstCanvas, &secondCanvas};
    OvRealStageCanvases::install(&stage);
    // Whatever the checks find, the sender goes while its core's loader is
    // installed, and the stage seam is not left on this test's canvases.
    const auto cleanUp = qScopeGuard([&] {
        manager()->clearAll();
        first.program()->Stop(0);
        second.program()->Stop(0);
        OvRealStageCanvases::install(nullptr);
        for (IOrvaneFile *file : {card, tile}) {
            player->RemoveFile(file);
            file->Release();
        }
    });

    const QString outputName = QStringLiteral("Spout%1").arg(getpid());
    OvMonitorItem *output = addOutput(outputName, rect(1920, 0, 1920, 1080));
    // Sent from its screens, as a display station's output is, not from a
    // window of its own.
    manager()->releaseAnalogMonitor(output->bindedAnalog());
    OvMonitorItem *one = addScreen(QStringLiteral("One"), rect(1920, 0, 960, 540));
    one->getInfo().position = rect(0, 0, kCanvasWidth, kCanvasHeight);
    OvMonitorItem *two = addScreen(QStringLiteral("Two"), rect(2880, 540, 960, 540));
    two->getInfo().position = rect(0, 0, kCanvasWidth / 2.0, kCanvasHeight / 2.0);
    st_MonitorSendConfig config;
    config.on = true;
    ASSERT_TRUE(output->updateSpoutSetting(config, false));
    const QString senderName = outputName + QStringLiteral("()");

    const QString shot = dir.filePath(QStringLiteral("read.png"));
    QProcess reader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kReadNameVariable), senderName);
    environment.insert(QString::fromLatin1(kReadPathVariable), shot);
    reader.setProcessEnvironment(environment);
    reader.setProcessChannelMode(QProcess::ForwardedChannels);
    reader.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SpoutReadBackChild.*")});
    ASSERT_TRUE(reader.waitForStarted());
    ASSERT_TRUE(reader.waitForFinished(kSpoutWaitMs + 10000));
    EXPECT_EQ(reader.exitCode(), 0);
    const QImage frame(shot);
    // Kept where the operator asks, to be looked at.
    if (!qEnvironmentVariableIsEmpty("OV_SPOUT_SHOT"))
        frame.save(qEnvironmentVariable("OV_SPOUT_SHOT"));
    EXPECT_TRUE(showsTheMapping(frame)) << "see " << qPrintable(shot);
    for (const Expected &e : kExpected)
        EXPECT_TRUE(within2(frame.pixel(e.at), e.colour))
            << e.at.x() << "," << e.at.y() << " is " << std::hex << frame.pixel(e.at) << " not " << e.colour;

    // A refresh re-applies the send settings with force; the sender runs on.
    OvSpoutReceiver counter;
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> pixels(1280 * 720 * 4);
    const auto newest = [&] {
        width = 1280;
        height = 720;
        return counter.receive(senderName.toStdString(), pixels.data(), &width, &height,
                               OvSpoutFrameHeader::kFormatBGRA, false);
    };
    ASSERT_TRUE(OvTest::waitUntil([&] { return newest() == OvSpoutReceiver::Result::Picture && counter.lastFrame() > 60; },
                                  kSpoutWaitMs));
    const uint64_t before = counter.lastFrame();
    ASSERT_TRUE(output->updateSpoutSetting(config, true));
    manager()->beginUpdate();
    manager()->endUpdate();
    ASSERT_TRUE(OvTest::waitUntil([&] { return newest() == OvSpoutReceiver::Result::Picture && counter.lastFrame() > before + 10; },
                                  kSpoutWaitMs))
        << "the sender was restarted: its counter went from " << before << " to " << counter.lastFrame();
}
