#pragma once
// What the pre-plan suites stand in for: an open project keeping its
// pictures in a temporary data folder, and the real player core as the
// items' player object (closed once, at the end of the test program).
#include "library/OvProjectImages.h"
#include "media/OvVideoPlayerLoader.h"

#include "support/OvPlayerCoreLibrary.h"

#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace LibraryTest {

struct OpenProject : OvProjectImages
{
    bool projectOpen() const override { return true; }
    QString dataFolder() const override { return folder.path(); }
    QPixmap projectImage(const QString &guid) const override { return kept.value(guid); }
    void setProjectImage(const QString &guid, const QPixmap &picture) override { kept.insert(guid, picture); }
    void removeProjectImage(const QString &guid) override { kept.remove(guid); }

    QTemporaryDir folder;
    QMap<QString, QPixmap> kept;
};

struct RealPlayer : OvVideoPlayerLoader
{
    IVideoPlayerCOM *player() override { return OvTest::PlayerCoreLibrary::player(); }
};

class PlayerCoreEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { OvTest::PlayerCoreLibrary::close(); }
};
inline const auto *const playerCoreEnvironment = ::testing::AddGlobalTestEnvironment(new PlayerCoreEnvironment);

} // namespace LibraryTest
