// Loads the built library by name, as the main library does, and calls its exports.
#include "interfaces/FileInfo.h"
#include "interfaces/IBasePlayer.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "interfaces/IVideoPlayerEx.h"
#include "interfaces/IOrvaneProgram.h"

#include "support/OvTestPaths.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <dlfcn.h>

#include <string>

namespace {
class MediaPlayCoreLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Test programs sit in <build>/tests, the libraries in <build>/bin.
        QString buildDir = OvTest::buildDir();
        if (buildDir.isEmpty())
            buildDir = QCoreApplication::applicationDirPath() + "/..";
        const std::string path = (buildDir + "/bin/libMediaPlayCore.so").toStdString();
        m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_handle, nullptr) << dlerror();
    }
    void TearDown() override
    {
        if (m_handle)
            dlclose(m_handle);
    }
    template <class Fn>
    Fn symbol(const char* name)
    {
        return reinterpret_cast<Fn>(dlsym(m_handle, name));
    }

    void* m_handle = nullptr;
};
} // namespace

TEST_F(MediaPlayCoreLibrary, ExportsEveryEntryPoint)
{
    for (const char* name : {"GetVideoPlayerInstance", "CreatePlayer", "GetFileInfo", "SaveVideoSnapshot",
                             "ExtendMonitor", "NvOptimusEnablementCuda"})
        EXPECT_NE(dlsym(m_handle, name), nullptr) << name;
    const int* optimus = symbol<const int*>("NvOptimusEnablementCuda");
    ASSERT_NE(optimus, nullptr);
    EXPECT_EQ(*optimus, 1);
}

TEST_F(MediaPlayCoreLibrary, PlayerInstanceIsOneObjectWithOneReference)
{
    auto get = symbol<GetVideoPlayerInstanceFn>("GetVideoPlayerInstance");
    ASSERT_NE(get, nullptr);
    IVideoPlayerCOM* first = get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(get(), first);

    IVideoPlayerEx* ex = nullptr;
    ASSERT_EQ(first->QueryInterface(IID_IVideoPlayerEx, reinterpret_cast<void**>(&ex)), S_OK);
    EXPECT_EQ(ex->SetCallback(nullptr), S_OK);
    EXPECT_EQ(ex->Release(), 1u);  // only the cache's reference is left

    // Not started on an adapter: the engine refuses scene objects.
    IOrvaneProgram* program = nullptr;
    EXPECT_EQ(first->CreateProgram(&program), E_FAIL);
    EXPECT_EQ(first->Close(), E_FAIL);

    EXPECT_EQ(first->Release(), 0u);
    // The cache was cleared with the object: a new call builds a new one.
    IVideoPlayerCOM* second = get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Release(), 0u);
}

TEST_F(MediaPlayCoreLibrary, FileInfoAndSnapshotsWorkThroughTheExports)
{
    auto fileInfo = symbol<GetFileInfoFn>("GetFileInfo");
    auto snapshot = symbol<SaveVideoSnapshotFn>("SaveVideoSnapshot");
    ASSERT_TRUE(fileInfo && snapshot);
    QTemporaryDir dir;
    const QString clip = dir.filePath("clip.mp4");
    ASSERT_EQ(QProcess::execute("ffmpeg", {"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                                           "testsrc2=size=96x64:rate=25:duration=1", "-c:v", "libx264", clip}),
              0);
    const std::wstring source = clip.toStdWString();
    FILE_INFO info{};
    ASSERT_NE(fileInfo(source.c_str(), &info), 0);
    EXPECT_EQ(info.videoCount, 1);
    EXPECT_EQ(info.video[0].width, 96);
    EXPECT_EQ(info.audioCount, 0);
    FreeFileInfoTexts(&info);
    const std::wstring target = dir.filePath("shot.png").toStdWString();
    EXPECT_EQ(snapshot(source.c_str(), 500, 0, 0, target.c_str()), 1);
    EXPECT_TRUE(QFile::exists(dir.filePath("shot.png")));
}

TEST_F(MediaPlayCoreLibrary, CreatePlayerHandsOutAClosedPlayer)
{
    auto createPlayer = symbol<CreatePlayerFn>("CreatePlayer");
    ASSERT_NE(createPlayer, nullptr);
    IBasePlayer* player = createPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetState(), 0);
    EXPECT_EQ(player->GetDuration(), 0);
    EXPECT_FALSE(player->Open("/nonexistent.mp4", 0, 0));  // no window
    EXPECT_EQ(player->GetState(), 0);
    EXPECT_EQ(player->AddRef(), 2u);
    EXPECT_EQ(player->Release(), 1u);
    EXPECT_EQ(player->Release(), 0u);
}

TEST_F(MediaPlayCoreLibrary, UnbuiltPartsAnswerFailure)
{
    auto fileInfo = symbol<GetFileInfoFn>("GetFileInfo");
    auto snapshot = symbol<SaveVideoSnapshotFn>("SaveVideoSnapshot");
    auto extend = symbol<ExtendMonitorFn>("ExtendMonitor");
    ASSERT_TRUE(fileInfo && snapshot && extend);
    // Without a display the topology cannot be read, so nothing is switched.
    qunsetenv("DISPLAY");
    EXPECT_EQ(fileInfo(L"/nonexistent.mp4", nullptr), 0);
    EXPECT_EQ(snapshot(L"/nonexistent.mp4", 0, 64, 36, L"/tmp/none.jpg"), 0);
    EXPECT_EQ(extend(1), 0);
}

TEST_F(MediaPlayCoreLibrary, EngineRunsOnTheBuiltInRenderer)
{
    auto get = symbol<GetVideoPlayerInstanceFn>("GetVideoPlayerInstance");
    ASSERT_NE(get, nullptr);
    IVideoPlayerCOM* player = get();
    ASSERT_NE(player, nullptr);
    int32_t adapters = 0;
    EXPECT_EQ(player->GetAdapterCount(&adapters), S_OK);
    ASSERT_GE(adapters, 1);
    EXPECT_EQ(player->SetFPS(50), S_OK);
    ASSERT_EQ(player->SetAdapter(0, 0), S_OK);
    EXPECT_EQ(player->SetAdapter(0, 0), E_FAIL);
    IOrvaneProgram* program = nullptr;
    ASSERT_EQ(player->CreateProgram(&program), S_OK);
    int32_t layer = -1;
    EXPECT_EQ(player->ProgramGetLayer(program, &layer), S_OK);
    EXPECT_EQ(layer, 0);
    BSTR text = nullptr;
    player->GetEngineText(&text);
    SysFreeString(text);
    // The next frame writes the report asked for.
    int64_t frameTime = 0;
    player->GetFrameTime(&frameTime);
    const int64_t start = frameTime;
    for (int i = 0; i < 200 && frameTime - start < 100; ++i) {
        QThread::msleep(5);
        player->GetFrameTime(&frameTime);
    }
    EXPECT_GT(frameTime, start) << "frames run on the render thread";
    ASSERT_EQ(player->GetEngineText(&text), S_OK);
    const QString report = QString::fromWCharArray(text, static_cast<int>(SysStringLen(text)));
    SysFreeString(text);
    EXPECT_TRUE(report.startsWith(QStringLiteral("RenderClock"))) << qPrintable(report);
    EXPECT_TRUE(report.contains(QStringLiteral("CorrectFPS      = 50.00")));
    program->Release();
    EXPECT_EQ(player->Close(), S_OK);
    EXPECT_EQ(player->Release(), 0u);
}
