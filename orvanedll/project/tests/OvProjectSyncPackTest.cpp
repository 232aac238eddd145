// The synchronisation pack's address rewrites and missing-file answers, as
// tables of cases.
#include "project/OvProject.h"
#include "project/OvProjectSyncPack.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

OvDataPack rootWithMonitors(const QStringList &addresses)
{
    OvDataPack root;
    root.setName(QStringLiteral("Project"));
    OvDataPack layout;
    layout.setName(QStringLiteral("MonitorLayout"));
    OvDataPack screen;   // outputs may sit deeper than the layout's children
    screen.setName(QStringLiteral("screen"));
    for (const QString &address : addresses) {
        OvDataPack monitor;
        monitor.setName(QStringLiteral("monitor"));
        monitor.setValue(QStringLiteral("address"), address);
        screen.appendChild(monitor);
    }
    layout.appendChild(screen);
    root.appendChild(layout);
    return root;
}

QStringList addressesOf(const OvDataPack &root)
{
    QStringList addresses;
    for (const OvDataPack &monitor : root.child(QStringLiteral("MonitorLayout")).childAt(0).children())
        addresses.append(monitor.valueText(QStringLiteral("address")));
    return addresses;
}

} // namespace

TEST(OvProjectSyncPackTest, TheSenderPublishesItsAddressForEmptyAndLoopbackOutputs)
{
    OvDataPack root = rootWithMonitors({"", "  ", "127.0.0.1:5000", " 127.0.0.1 ", "192.0.2.4:5000", "192.0.2.4"});
    OvProjectSyncPack::publishMonitorAddresses(root, QStringLiteral("192.0.2.1"));
    EXPECT_EQ(addressesOf(root),
              QStringList({"192.0.2.1", "192.0.2.1", "192.0.2.1", "192.0.2.1", "192.0.2.4:5000", "192.0.2.4"}));
}

TEST(OvProjectSyncPackTest, TheReceiverMakesOutputsAtItsReferenceAddressLocal)
{
    struct Case { const char *reference; QStringList before; QStringList after; };
    const Case cases[] = {
        {"192.0.2.1", {"", "192.0.2.1", "192.0.2.1:7000", "192.0.2.10:7000", "192.0.2.9"},
         {"127.0.0.1", "127.0.0.1", "127.0.0.1:7000", "192.0.2.10:7000", "192.0.2.9"}},
        {"", {"", "192.0.2.1:7000"}, {"", "192.0.2.1:7000"}},   // no reference: nothing changes
    };
    for (const Case &c : cases) {
        OvDataPack root = rootWithMonitors(c.before);
        OvProjectSyncPack::localiseMonitorAddresses(root, QLatin1String(c.reference));
        EXPECT_EQ(addressesOf(root), c.after) << c.reference;
    }
}

TEST(OvProjectSyncPackTest, MissingFilesAreTheSenderPathsOfAbsentFilesOnceEachAndOnlyThoseOutputsUse)
{
    QTemporaryDir folder;
    const QString present = folder.filePath(QStringLiteral("here.mp4"));
    QFile(present).open(QIODevice::WriteOnly);
    OvDataPack root;
    root.setName(QStringLiteral("Project"));
    OvDataPack medialibs;
    medialibs.setName(QStringLiteral("Medialibs"));
    const QList<QPair<QString, QString>> media = {{present, "/m/a.mp4"}, {folder.filePath("gone.mp4"), "/m/b.mp4"},
                                                  {folder.filePath("gone2.mp4"), "/m/b.mp4"},
                                                  {QString(), "/m/c.mp4"}, {folder.filePath("x.mp4"), QString()}};
    for (const auto &entry : media) {
        OvDataPack file;
        file.setName(QStringLiteral("file"));
        file.setValue(QStringLiteral("type"), 1);
        file.setValue(QStringLiteral("path"), entry.first);
        file.setRuntimeValue(QStringLiteral("send_path"), entry.second);
        medialibs.appendChild(file);
    }
    root.appendChild(medialibs);
    EXPECT_EQ(OvProjectSyncPack::missingFiles(root), QStringList({"/m/b.mp4", "/m/c.mp4"}));
    const QStringList used{folder.filePath("gone2.mp4")};
    EXPECT_EQ(OvProjectSyncPack::missingFiles(root, &used), QStringList({"/m/b.mp4"}));
    EXPECT_EQ(OvProjectSyncPack::receivedFileTarget(root, "/m/b.mp4", folder.path()), folder.filePath("gone.mp4"));
    EXPECT_TRUE(OvProjectSyncPack::receivedFileTarget(root, "/m/b.mp4", folder.filePath("sub")).isEmpty())
        << "only inside the media cache folder";
    EXPECT_TRUE(OvProjectSyncPack::receivedFileTarget(root, "/m/zzz.mp4", folder.path()).isEmpty());
}
