// Two station processes on 127.0.0.1 with one station secret, each on its
// own station core, the master relating with the other, each with the
// program library panel over the same library: a program renamed with F2
// and dragged into another folder on the master is renamed and moved on the
// other station, since the page runs the rename and move commands.
#include "network/tests/OvLockStepCoreStation.h"

#include "ui/mainwindow/OvLineEdit.h"
#include "ui/programeditor/OvContainerListViewWidget.h"
#include "ui/programeditor/OvProgramLibDragFormat.h"
#include "ui/programeditor/OvProgramListItemWidget.h"
#include "ui/programeditor/OvProgramListWidget.h"
#include "ui/programeditor/OvProgreamListDispItem.h"
#include "ui/programeditor/OvTabContainer.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramItem.h"

#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObject.h"

#include <QListWidget>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include "support/OvWaitUntil.h"

#include <gtest/gtest.h>

namespace ProgramLibStationsTest {

using CommandsTest::say;
using CommandsTest::StationProcess;

// The library every station loads under the same GUIDs.
const QString rootId = QStringLiteral("{5B0C1D2E-3F40-4516-8A7B-9C0D1E2F3A41}");
const QString firstId = QStringLiteral("{5B0C1D2E-3F40-4516-8A7B-9C0D1E2F3A42}");
const QString secondId = QStringLiteral("{5B0C1D2E-3F40-4516-8A7B-9C0D1E2F3A43}");
const QString programId = QStringLiteral("{5B0C1D2E-3F40-4516-8A7B-9C0D1E2F3A44}");
const QString stationCase = QStringLiteral("ProgramLibStations.DISABLED_StationProcess");
constexpr int masterRole = 2;
constexpr int backupRole = 4;

OvProgreamListDispItem *rowOfProgram(OvContainerListViewWidget *page)
{
    auto *folder = OvSafeObject::castGet<OvMediaGroup>(firstId);
    OvProgramListItemWidget *widget = page ? page->folderWidgetOf(folder) : nullptr;
    return widget && !widget->rows().isEmpty() ? widget->rows().first() : nullptr;
}

void rename(OvContainerListViewWidget *page, const QString &name)
{
    OvProgreamListDispItem *row = rowOfProgram(page);
    if (!row)
        return say(QStringLiteral("no row"));
    row->entry()->setSelected(true);
    emit page->folderWidgetOf(OvSafeObject::castGet<OvMediaGroup>(firstId))->pageList()->itemClicked(row->entry());
    page->runShortcut(QStringLiteral("F2"));
    row->nameEditor()->selectAll();
    // What an input method types (QTest types ASCII only).
    row->nameEditor()->insert(name);
    QTest::keyClick(row->nameEditor(), Qt::Key_Return);
    // The rename is committed after its short delay.
    OvTest::turnEventsUntil([row, name] { return row->itemName() == name; }, 10000);
    say(QStringLiteral("renamed row %1").arg(row->itemName()));
}

// Drops the program's row on the second folder's head, as a drag does.
void move(OvContainerListViewWidget *page)
{
    OvProgramListItemWidget *target = page->folderWidgetOf(OvSafeObject::castGet<OvMediaGroup>(secondId));
    QMimeData mime;
    OvProgramLibDragFormat::Writer writer(&mime);
    writer.addFolder(firstId, false);
    writer.addRow(programId, false);
    QListWidget *list = page->folderList();
    const QRect head = list->visualItemRect(target->outerEntry());
    const QPoint at = list->viewport()->mapTo(page, head.topLeft()) + QPoint(40, 8);
    QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(page, &enter);
    QDragMoveEvent over(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(page, &over);
    QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(page, &drop);
    say(QStringLiteral("dropped"));
}

void where()
{
    auto *item = OvSafeObject::castGet<OvPrePlanMediaItem>(programId);
    const OvMediaNode *folder = item ? item->parent() : nullptr;
    say(QStringLiteral("where %1 %2").arg(folder == OvSafeObject::castGet<OvMediaGroup>(secondId) ? "second" : "first",
                                          item ? item->name() : QStringLiteral("none")));
}

int runStation()
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    InvokerHelper::initOnLoad();
    OvProgramListWidget panel;
    panel.resize(500, 600);
    panel.show();
    OvMediaLibraryManager library;
    OvMediaGroup *root = library.createGroup(rootId, QStringLiteral("节目"), 0x100, nullptr, -1, false, true);
    OvMediaGroup *first = library.createGroup(firstId, QStringLiteral("节目-文件夹1"), 0x100, root, -1, false, true);
    library.createGroup(secondId, QStringLiteral("节目-文件夹2"), 0x100, root, -1, false, true);
    OvDataPack element;
    element.setName("PrePlan");
    element.setValue("name", QStringLiteral("Show"));
    element.setValue("guid", programId);
    element.setValue("dataType", 1);
    element.appendChild(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("Show"), {createGuid()}));
    library.addPrePlanItem(first, element);
    auto *page = qobject_cast<OvContainerListViewWidget *>(panel.tabContainer()->pageOfRoot(root));
    NetworkTest::CoreEnvironmentStation station(false);
    return station.runLines([page](const QString &line) {
        if (line.startsWith(QLatin1String("rename ")))
            rename(page, line.mid(7));
        else if (line == QLatin1String("move"))
            move(page);
        else if (line == QLatin1String("where"))
            where();
    });
}

} // namespace ProgramLibStationsTest

TEST(ProgramLibStations, DISABLED_StationProcess)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    EXPECT_EQ(ProgramLibStationsTest::runStation(), 0);
}

TEST(ProgramLibStations, ARenameAndADragOnTheMasterReachTheOtherStation)
{
    using namespace ProgramLibStationsTest;
    // The master relates with the other station, a backup, on its own.
    NetworkTest::CoreStationPair pair(stationCase, backupRole, masterRole);
    ASSERT_TRUE(pair.joined()) << pair.all().toStdString();
    StationProcess &master = pair.master;
    StationProcess &slave = pair.slave;

    master.send(QStringLiteral("rename 终场"));
    ASSERT_TRUE(master.waitFor(QStringLiteral("renamed row "))) << master.said().toStdString();
    EXPECT_EQ(master.valueAfter(QStringLiteral("renamed row")), QStringLiteral("终场"));
    ASSERT_TRUE(master.waitFor(QStringLiteral("sent 257 "))) << master.said().toStdString();
    EXPECT_EQ(slave.askUntil(QStringLiteral("where"), QStringLiteral("first 终场")), QStringLiteral("first 终场")) << slave.said().toStdString();

    master.send(QStringLiteral("move"));
    ASSERT_TRUE(master.waitFor(QStringLiteral("sent 207 "))) << master.said().toStdString();
    EXPECT_EQ(master.askUntil(QStringLiteral("where"), QStringLiteral("second 终场")), QStringLiteral("second 终场"));
    EXPECT_EQ(slave.askUntil(QStringLiteral("where"), QStringLiteral("second 终场")), QStringLiteral("second 终场")) << slave.said().toStdString();
}
