#pragma once
// What the media library command suites share: a real media library manager
// with a media library ("素材") holding one sub-group, a play-lists library
// and a second library, settings in a temporary folder, files made on disk,
// and running a command as one a proven peer sent.
#include "OvCommandsTestSupport.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"
#include "safeobject/OvGuid.h"

#include "invoker/InvokerHelper.h"

#include <QFile>
#include <QTemporaryDir>

namespace LibraryCommandsTest {

struct LibraryTest : CommandsTest::SettingsTest
{
    void SetUp() override
    {
        CommandsTest::SettingsTest::SetUp();
        InvokerHelper::initOnLoad();
        settings()->removeConfigValue(QStringLiteral("LastOpenDir"));
        media = manager.createGroup(createGuid(), QStringLiteral("素材"), 1, nullptr, -1, false, true);
        sub = manager.createGroup(createGuid(), QStringLiteral("子"), 1, media, -1, false, true);
        playLists = manager.createGroup(createGuid(), QStringLiteral("播放列表"), 2, nullptr, -1, false, true);
        other = manager.createGroup(createGuid(), QStringLiteral("其他"), 1, nullptr, -1, false, true);
    }
    // A file of a few bytes in the temporary folder.
    QString file(const QString &name, int bytes = 16)
    {
        const QString path = dir.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(QByteArray(bytes, 'x'));
        return path;
    }
    static OvCMD::CommandOrigin provenPeer() { return {QStringLiteral("127.0.0.1"), 2, true}; }
    // Rebuilt from a deep copy of the pack and run as a proven peer's.
    static bool runAsPeer(const OvCMD::CommandPtr &sent)
    {
        return CommandsTest::runAsReceived(sent, provenPeer());
    }

    QTemporaryDir dir;
    OvMediaLibraryManager manager;
    OvMediaGroup *media = nullptr;
    OvMediaGroup *sub = nullptr;
    OvMediaGroup *playLists = nullptr;
    OvMediaGroup *other = nullptr;
};

} // namespace LibraryCommandsTest
