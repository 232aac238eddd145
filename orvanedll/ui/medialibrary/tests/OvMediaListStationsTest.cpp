// Rows dragged in the list of the master move the library on another
// station: a second process of this program with its own media library is
// a backup on its own station core, which this process's master core
// relates with over 127.0.0.1, and the move command the drop runs reaches
// it, so its order follows.
#include "MediaListTestSupport.h"

#include "ui/medialibrary/OvMediaDragFormat.h"

#include "network/tests/OvLockStepCoreStation.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace MediaLibraryWidgetsTest;

namespace {

const QString groupId = QStringLiteral("{7C1D2E3F-4A5B-4C6D-8E9F-000000000100}");
const QStringList itemIds{QStringLiteral("{7C1D2E3F-4A5B-4C6D-8E9F-000000000101}"),
                          QStringLiteral("{7C1D2E3F-4A5B-4C6D-8E9F-000000000102}"),
                          QStringLiteral("{7C1D2E3F-4A5B-4C6D-8E9F-000000000103}"),
                          QStringLiteral("{7C1D2E3F-4A5B-4C6D-8E9F-000000000104}")};
const QStringList names{"a", "b", "c", "d"};
const QString stationCase = QStringLiteral("ListStations.DISABLED_StationProcess");
constexpr int backupRole = 4;

// The same library on every station: the group and its four items.
OvMediaGroup *makeLibrary(OvMediaLibraryManager &library)
{
    OvMediaGroup *group = library.createGroup(groupId, QStringLiteral("素材"), 1, nullptr, -1, false, true);
    for (int i = 0; i < itemIds.size(); ++i)
        library.addTimer(group, names.at(i), true, itemIds.at(i));
    return group;
}

QString order(const OvMediaGroup *group)
{
    QStringList shown;
    for (OvMediaNode *child : group->children())
        if (auto *item = dynamic_cast<OvMediaItemBase *>(child))
            shown.append(item->name());
    return shown.join(QLatin1Char(','));
}

} // namespace

TEST(ListStations, DISABLED_StationProcess)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    InvokerHelper::initOnLoad();
    OvMediaLibraryManager library;
    OvMediaGroup *group = makeLibrary(library);
    NetworkTest::CoreEnvironmentStation station(false);
    EXPECT_EQ(station.runLines([group](const QString &line) {
                  if (line == QLatin1String("order"))
                      CommandsTest::say(QStringLiteral("order %1").arg(order(group)));
              }),
              0);
}

TEST_F(ListTest, ADropInTheListMovesTheLibraryOnTheOtherStation)
{
    QTemporaryDir homes;
    const QByteArray secret("list-stations-secret");
    NetworkTest::CoreMaster master(secret, {QStringLiteral("%1:backup").arg(backupRole)});
    ASSERT_TRUE(master.start());
    CommandsTest::StationProcess backup(stationCase, homes.filePath("backup"), "backup", backupRole, secret, 0,
                                        master.stationEnvironment(0));
    ASSERT_TRUE(master.joined(backup)) << backup.said().toStdString();

    OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    OvMediaGroup *group = makeLibrary(manager);

    showGroup(group);
    auto *d = manager.itemById(itemIds.at(3));
    auto *a = manager.itemById(itemIds.at(0));
    tree()->clearSelection();
    row(d)->setSelected(true);
    dragAndDrop(at(a, 0.2), OvMediaDragFormat::write({d}, OvMediaDragFormat::Source::Tree));
    EXPECT_EQ(order(group), QStringLiteral("d,a,b,c"));
    // The command travels while this process goes on with its events.
    for (int turn = 0; turn < 100 && !backup.said().contains(QStringLiteral("order d,a,b,c")); ++turn) {
        backup.send("order");
        QTest::qWait(50);
    }
    EXPECT_TRUE(backup.said().contains(QStringLiteral("order d,a,b,c"))) << backup.said().toStdString();
    OvConfiger::instance()->removeConfigValue(QStringLiteral("SyncCommandEnable"));
}
