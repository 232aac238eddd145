// Hostile names through the engine's stream source (the reader), media
// information and snapshots: none opens or reads the secret (an inotify watch
// says so, not the answer), each answers failure, and special files are
// refused at once.
#include "HostileMediaNames.h"
#include "MediaTestSupport.h"

#include "interfaces/FileInfo.h"
#include "sources/CFileInfo.h"
#include "sources/FFPlayer.h"
#include "sources/VideoSnapshot.h"

#include <QElapsedTimer>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

namespace {
// Each opener as the product calls it: true when it answered success.
struct Opener {
    const char* name;
    std::function<bool(const std::string&)> open;
};

std::wstring wide(const std::string& utf8)
{
    return QString::fromStdString(utf8).toStdWString();
}

std::vector<Opener> openers(const HostileMedia::Fixture& fixture)
{
    const std::wstring shot = fixture.path("shot.png").toStdWString();
    return {
        {"engine stream source",
         [](const std::string& name) {
             auto* player = new FFPlayer();
             const bool opened = player->Open(wide(name).c_str());
             player->Close();
             player->Release();
             return opened;
         }},
        {"GetFileInfo",
         [](const std::string& name) {
             FILE_INFO info{};
             const bool described = CFileInfo::GetFileInfo(wide(name).c_str(), &info) != 0;
             FreeFileInfoTexts(&info);
             return described;
         }},
        {"SaveVideoSnapshot",
         [shot](const std::string& name) { return saveVideoSnapshot(wide(name).c_str(), 0, 0, 0, shot.c_str()); }},
    };
}
} // namespace

TEST(HostileNames, NoNameReadsTheSecretThroughAnyOpener)
{
    HostileMedia::Fixture fixture;
    ASSERT_TRUE(fixture.ok());
    HostileMedia::AccessWatch watch(fixture.secret());
    ASSERT_TRUE(watch.valid());
    for (const Opener& opener : openers(fixture)) {
        for (const std::string& name : fixture.names()) {
            QElapsedTimer timer;
            timer.start();
            EXPECT_FALSE(opener.open(name)) << opener.name << ": " << name;
            EXPECT_LT(timer.elapsed(), HostileMedia::kRefusedWithinMs) << opener.name << ": " << name;
            EXPECT_FALSE(watch.touched()) << opener.name << " opened the secret for " << name;
        }
    }
    EXPECT_FALSE(QFile::exists(fixture.path("shot.png")));

    // The watch sees a real open: the secret named plainly is read.
    FILE_INFO info{};
    CFileInfo::GetFileInfo(fixture.secret().toStdWString().c_str(), &info);
    FreeFileInfoTexts(&info);
    EXPECT_TRUE(watch.touched());
}

TEST(HostileNames, SpecialFilesAreRefusedAtOnceAndTheOpenersStayUsable)
{
    HostileMedia::Fixture fixture;
    ASSERT_TRUE(fixture.ok());
    const QString clip = fixture.path("clip.mp4");
    ASSERT_TRUE(MediaTest::makeVideoWithAudio(clip, 1));
    for (const Opener& opener : openers(fixture)) {
        for (const std::string& name : fixture.specials()) {
            if (name.find("folder") != std::string::npos && std::string(opener.name) == "GetFileInfo")
                continue;  // a folder is described as the picture sequence it holds
            QElapsedTimer timer;
            timer.start();
            EXPECT_FALSE(opener.open(name)) << opener.name << ": " << name;
            EXPECT_LT(timer.elapsed(), HostileMedia::kSpecialRefusedWithinMs) << opener.name << ": " << name;
        }
        EXPECT_TRUE(opener.open(clip.toStdString())) << opener.name << " opens a real clip after";
    }
}

TEST(HostileNames, HeadersClaimingHugePicturesOrThousandsOfTracksAreRefusedAtOpen)
{
    HostileMedia::Fixture fixture;
    ASSERT_TRUE(fixture.ok());
    const QString picture = fixture.path("huge.jpg");
    ASSERT_TRUE(HostileMedia::writeHugePictureHeader(picture));
    // The same bytes under a name the engine plays through its stream source.
    ASSERT_TRUE(QFile::copy(picture, fixture.path("huge.mp4")));
    const QString tracks = fixture.path("tracks.mkv");
    ASSERT_TRUE(HostileMedia::writeTrackBomb(tracks));
    for (const Opener& opener : openers(fixture)) {
        for (const QString& file : {picture, fixture.path("huge.mp4"), tracks})
            EXPECT_FALSE(opener.open(file.toStdString())) << opener.name << ": " << file.toStdString();
    }
}
