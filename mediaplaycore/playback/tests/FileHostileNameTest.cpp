// The engine's file open (OpenFile, then Open on the file's thread) given
// hostile names: none opens or reads the secret (an inotify watch says so),
// each ends failed, special files fail at once, and a real clip still opens.
#include "../../sources/tests/HostileMediaNames.h"
#include "FileTestSupport.h"

#include "engine/OvMediaRenderFactory.h"
#include "support/OvRecordingVideoRender.h"

#include <QElapsedTimer>

namespace FileHostileNames {
namespace {

using FileTest::waitUntil;

class FileHostileNameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CPlayStatusEvent::reopen();
        CPlayStatusEvent::instance()->setCallback(&host);
    }
    void TearDown() override
    {
        CPlayStatusEvent::shutdown();
        CPlayStatusEvent::reopen();
    }
    CFileRender* makeFile()
    {
        OvMediaRenderConfig config;
        config.renderThreadId = OvCurrentThreadId();
        config.renderer = std::make_shared<OvRecordingVideoRender>();
        return new CFileRender(config);
    }
    void release(CFileRender* file)
    {
        const int32_t before = CBaseObject::LiveObjectCount();
        file->Release();
        EXPECT_TRUE(waitUntil([&] { return CBaseObject::LiveObjectCount() < before; }));
    }
    // OpenFile and an asynchronous Open; the time until the file failed, or -1 when it did not.
    qint64 failTime(CFileRender* file, const std::string& name)
    {
        QElapsedTimer timer;
        timer.start();
        const std::wstring wide = QString::fromStdString(name).toStdWString();
        if (file->OpenFile(wide.c_str()) != S_OK)
            return file->LoadState() == FILE_LOAD_FAILED ? timer.elapsed() : -1;
        if (file->Open(1) != S_OK)
            return -1;
        if (!waitUntil([&] { return file->LoadState() != FILE_LOAD_OPENING; }, 2 * HostileMedia::kRefusedWithinMs))
            return -1;
        return file->LoadState() == FILE_LOAD_FAILED ? timer.elapsed() : -1;
    }

    FileTest::StateRecorder host;
};

} // namespace

TEST_F(FileHostileNameTest, NoNameReadsTheSecretAndEachFailsWithinFiveSeconds)
{
    HostileMedia::Fixture fixture;
    ASSERT_TRUE(fixture.ok());
    HostileMedia::AccessWatch watch(fixture.secret());
    ASSERT_TRUE(watch.valid());
    for (const std::string& name : fixture.names()) {
        CFileRender* file = makeFile();
        const qint64 failed = failTime(file, name);
        EXPECT_GE(failed, 0) << name << " did not fail";
        EXPECT_LT(failed, HostileMedia::kRefusedWithinMs) << name;
        EXPECT_FALSE(watch.touched()) << "the engine opened the secret for " << name;
        release(file);
    }
}

TEST_F(FileHostileNameTest, SpecialFilesFailAtOnceAndAClipStillOpens)
{
    HostileMedia::Fixture fixture;
    ASSERT_TRUE(fixture.ok());
    const QString clip = fixture.path("clip.mp4");
    ASSERT_TRUE(FileTest::makeNumberedClip(clip, 10));
    for (const std::string& name : fixture.specials()) {
        CFileRender* file = makeFile();
        const qint64 failed = failTime(file, name);
        EXPECT_GE(failed, 0) << name << " did not fail";
        EXPECT_LT(failed, HostileMedia::kSpecialRefusedWithinMs) << name;
        release(file);
    }
    CFileRender* file = makeFile();
    const std::wstring wide = clip.toStdWString();
    ASSERT_EQ(file->OpenFile(wide.c_str()), S_OK);
    ASSERT_EQ(file->Open(1), S_OK);
    EXPECT_TRUE(FileTest::waitOpened(file));
    release(file);
}

TEST_F(FileHostileNameTest, HeadersClaimingHugePicturesOrThousandsOfTracksFailAtOpen)
{
    HostileMedia::Fixture fixture;
    ASSERT_TRUE(fixture.ok());
    const QString picture = fixture.path("huge.jpg");
    ASSERT_TRUE(HostileMedia::writeHugePictureHeader(picture));
    ASSERT_TRUE(QFile::copy(picture, fixture.path("huge.mp4")));
    ASSERT_TRUE(HostileMedia::writeTrackBomb(fixture.path("tracks.mkv")));
    for (const char* name : {"huge.jpg", "huge.mp4", "tracks.mkv"}) {
        CFileRender* file = makeFile();
        EXPECT_GE(failTime(file, fixture.path(name).toStdString()), 0) << name << " did not fail";
        release(file);
    }
}

} // namespace FileHostileNames
