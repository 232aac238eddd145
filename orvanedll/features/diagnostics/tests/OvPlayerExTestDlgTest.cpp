// The player test dialog over the player core's real stand-alone player
// (the built libMediaPlayCore.so) on a private Xvfb display: the player
// draws into the video area's own X window. A decorator beside the player
// writes down each call the dialog makes, so that a reopen or a play
// without an open shows; the screen shows the frames.
#include "features/diagnostics/OvPlayerExTestDlg.h"
#include "interfaces/IBasePlayer.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "support/OvMediaGenerators.h"
#include "support/OvTestPaths.h"
#include "support/OvWaitUntil.h"
#include "support/OvXvfbChildRun.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace PlayerExTestDlgTests {

// The calls the dialog made, in order, with the player's own answers.
class CallLog : public IBasePlayer
{
public:
    CallLog(IBasePlayer *real, QStringList *calls) : m_real(real), m_calls(calls) {}

    HRESULT QueryInterface(REFIID riid, void **ppv) override { return m_real->QueryInterface(riid, ppv); }
    ULONG AddRef() override { return m_real->AddRef(); }
    ULONG Release() override
    {
        m_calls->append(QStringLiteral("Release"));
        const ULONG left = m_real->Release();
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT EnableStream(uint8_t v, uint8_t a, uint8_t s) override { return m_real->EnableStream(v, a, s); }
    HRESULT SetVideoPostion(int32_t x, int32_t y, int32_t w, int32_t h) override
    {
        m_calls->append(QStringLiteral("SetVideoPostion %1,%2,%3,%4").arg(x).arg(y).arg(w).arg(h));
        return m_real->SetVideoPostion(x, y, w, h);
    }
    bool Open(const char *filename, HWND window, int32_t loop) override
    {
        const bool opened = m_real->Open(filename, window, loop);
        m_calls->append(QStringLiteral("Open %1 %2 %3").arg(QString::fromLocal8Bit(filename)).arg(loop).arg(opened));
        return opened;
    }
    HRESULT Play() override
    {
        m_calls->append(QStringLiteral("Play"));
        return m_real->Play();
    }
    HRESULT Pause() override
    {
        m_calls->append(QStringLiteral("Pause"));
        return m_real->Pause();
    }
    int64_t GetDuration() override { return m_real->GetDuration(); }
    int64_t GetPosition() override { return m_real->GetPosition(); }
    HRESULT Seek(int64_t position) override { return m_real->Seek(position); }
    HRESULT SetVolume(int32_t volume) override { return m_real->SetVolume(volume); }
    HRESULT SetMute() override { return m_real->SetMute(); }
    int32_t GetState() override { return m_real->GetState(); }
    HRESULT Close() override
    {
        m_calls->append(QStringLiteral("Close"));
        return m_real->Close();
    }

private:
    IBasePlayer *m_real;
    QStringList *m_calls;
};

CreatePlayerFn playerCoreCreate()
{
    static void *handle = dlopen(OvTest::playerCoreLibraryPath().toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    return handle ? reinterpret_cast<CreatePlayerFn>(dlsym(handle, "CreatePlayer")) : nullptr;
}

int countOf(const QStringList &calls, const QString &start)
{
    int found = 0;
    for (const QString &call : calls)
        found += call.startsWith(start);
    return found;
}

// Percent of the video area's pixels on the screen that are not black.
int litPercent(QWidget *area)
{
    const QPoint origin = area->mapToGlobal(QPoint(0, 0));
    const QImage picture =
        QGuiApplication::primaryScreen()->grabWindow(0, origin.x(), origin.y(), area->width(), area->height()).toImage();
    if (qEnvironmentVariableIsSet("OV_SCREENSHOT_DIR"))
        picture.save(qEnvironmentVariable("OV_SCREENSHOT_DIR") + QStringLiteral("/player-test-area.png"));
    qint64 lit = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            lit += qGray(picture.pixel(x, y)) > 24;
    return int(lit * 100 / qMax<qint64>(1, qint64(picture.width()) * picture.height()));
}

class PlayerExTestOnX11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
        create = playerCoreCreate();
        ASSERT_NE(create, nullptr) << "no CreatePlayer in " << qPrintable(OvTest::playerCoreLibraryPath());
        ASSERT_TRUE(folder.isValid());
        clip = folder.filePath(QStringLiteral("clip.mp4"));
        ASSERT_TRUE(MediaTest::runMediaFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x180:rate=25:duration=6", "-c:v",
                                               "libx264", "-pix_fmt", "yuv420p", clip}));
    }

    std::unique_ptr<OvPlayerExTestDlg> shownDialog()
    {
        auto dialog = std::make_unique<OvPlayerExTestDlg>([this]() -> IBasePlayer * {
            ++made;
            IBasePlayer *real = create();
            return real ? new CallLog(real, &calls) : nullptr;
        });
        dialog->setGeometry(40, 40, 800, 560);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    qint64 positionAfter(OvPlayerExTestDlg &dialog, int ms)
    {
        OvTest::turnEventsFor(ms);
        return dialog.player()->GetPosition();
    }

    CreatePlayerFn create = nullptr;
    QTemporaryDir folder;
    QString clip;
    QStringList calls;
    int made = 0;
};

TEST(PlayerExTestDlg, PlaysPausesAndStopsAClipOnARealXDisplay)
{
    const OvXvfbChildResult run = runChildOnXvfb(QStringLiteral("PlayerExTestOnX11.DISABLED_*"), 1280, 800,
                                                 screenshotFolderEnvironment());
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}

TEST_F(PlayerExTestOnX11, DISABLED_PlayPauseAndStopOfAClipWithFramesInTheVideoArea)
{
    auto dialog = shownDialog();
    dialog->pathField()->setText(clip);
    QTest::mouseClick(dialog->playButton(), Qt::LeftButton);
    ASSERT_TRUE(dialog->isOpen()) << qPrintable(calls.join(" | "));
    const QSize area = dialog->videoArea()->size();
    EXPECT_EQ(calls.value(0), QStringLiteral("SetVideoPostion 0,0,%1,%2").arg(area.width()).arg(area.height()));
    EXPECT_EQ(calls.value(1), QStringLiteral("Open %1 -1 1").arg(clip));
    EXPECT_EQ(calls.value(2), QStringLiteral("Play"));
    const qint64 early = positionAfter(*dialog, 300);
    const qint64 later = positionAfter(*dialog, 700);
    EXPECT_GT(later, early);
    EXPECT_GT(litPercent(dialog->videoArea()), 20) << "no frames in the video area";

    QTest::mouseClick(dialog->pauseButton(), Qt::LeftButton);
    const qint64 paused = positionAfter(*dialog, 200);
    EXPECT_LT(positionAfter(*dialog, 600) - paused, 100);
    EXPECT_EQ(countOf(calls, QStringLiteral("Pause")), 1);

    // A play of an open file resumes it: the path is not read again.
    dialog->pathField()->setText(QStringLiteral("/nowhere/else.mp4"));
    QTest::mouseClick(dialog->playButton(), Qt::LeftButton);
    const qint64 resumed = positionAfter(*dialog, 200);
    EXPECT_GT(positionAfter(*dialog, 600), resumed);
    EXPECT_EQ(countOf(calls, QStringLiteral("Open")), 1);
    EXPECT_EQ(countOf(calls, QStringLiteral("Play")), 2);

    QTest::mouseClick(dialog->stopButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(countOf(calls, QStringLiteral("Close")), 1);
    // The player survives the stop and serves the next play.
    EXPECT_NE(dialog->player(), nullptr);
    dialog->pathField()->setText(clip);
    QTest::mouseClick(dialog->playButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(countOf(calls, QStringLiteral("Open")), 2);
}

TEST_F(PlayerExTestOnX11, DISABLED_PauseAndStopBeforeAnyPlayDoNothing)
{
    auto dialog = shownDialog();
    dialog->pathField()->setText(clip);
    QTest::mouseClick(dialog->pauseButton(), Qt::LeftButton);
    QTest::mouseClick(dialog->stopButton(), Qt::LeftButton);
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(calls.isEmpty()) << qPrintable(calls.join(" | "));
    EXPECT_FALSE(dialog->isOpen());
}

TEST_F(PlayerExTestOnX11, DISABLED_AFileThatDoesNotOpenIsNotPlayedAndSaysSo)
{
    auto dialog = shownDialog();
    const QString missing = folder.filePath(QStringLiteral("missing.mp4"));
    dialog->pathField()->setText(missing);
    QTest::mouseClick(dialog->playButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(countOf(calls, QStringLiteral("Open")), 1);
    EXPECT_EQ(countOf(calls, QStringLiteral("Play")), 0);
    EXPECT_TRUE(dialog->noticeText().contains(missing)) << qPrintable(dialog->noticeText());
    QTest::mouseClick(dialog->pauseButton(), Qt::LeftButton);
    QTest::mouseClick(dialog->stopButton(), Qt::LeftButton);
    EXPECT_EQ(countOf(calls, QStringLiteral("Pause")) + countOf(calls, QStringLiteral("Close")), 0);

    // Without a player core the play says so too.
    OvPlayerExTestDlg bare([]() -> IBasePlayer * { return nullptr; });
    bare.pathField()->setText(clip);
    bare.onPlaySlot();
    EXPECT_FALSE(bare.isOpen());
    EXPECT_FALSE(bare.noticeText().isEmpty());
}

TEST_F(PlayerExTestOnX11, DISABLED_TheDialogClosesAnOpenFileBeforeItReleasesThePlayer)
{
    auto dialog = shownDialog();
    dialog->pathField()->setText(clip);
    QTest::mouseClick(dialog->playButton(), Qt::LeftButton);
    ASSERT_TRUE(dialog->isOpen());
    OvTest::turnEventsFor(300);
    dialog.reset();
    ASSERT_GE(calls.size(), 2);
    EXPECT_EQ(calls.mid(calls.size() - 2), (QStringList{QStringLiteral("Close"), QStringLiteral("Release")}));
    EXPECT_EQ(countOf(calls, QStringLiteral("Close")), 1);
}

TEST_F(PlayerExTestOnX11, DISABLED_HidingTheDialogStopsThePlay)
{
    auto dialog = shownDialog();
    dialog->pathField()->setText(clip);
    QTest::mouseClick(dialog->playButton(), Qt::LeftButton);
    ASSERT_TRUE(dialog->isOpen());
    dialog->hide();
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(countOf(calls, QStringLiteral("Close")), 1);
}

} // namespace PlayerExTestDlgTests
