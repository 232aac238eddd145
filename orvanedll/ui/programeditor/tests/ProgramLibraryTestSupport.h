#pragma once
// What the program library suites share: the media library fixture with a
// program library (the main-KV folder and two ordinary folders) and a
// sub-program library, a page showing the program library as the page
// switcher fills it, and the rows and folders of that page.
#include "../../medialibrary/tests/MediaLibraryWidgetsTestSupport.h"
#include "../../../stage/tests/StageTestSupport.h"
#include "OvHostStageRegistry.h"
#include "stage/OvStageExports.h"

#include "ui/programeditor/OvContainerList.h"
#include "ui/programeditor/OvContainerListViewWidget.h"
#include "ui/programeditor/OvProgramListItemWidget.h"
#include "ui/programeditor/OvProgreamListDispItem.h"

#include "library/st_PreplanMediaStru.h"
#include "media/OvMediaGroup.h"
#include "support/OvDialogAutoAnswer.h"

#include <QListWidget>
#include <QTest>

#include <memory>

namespace ProgramLibraryTest {

// A program library item as a project holds it: its kind, invoke and
// creation types stored with it, one program of its own.
inline OvPrePlanMediaItem *addProgram(OvMediaLibraryManager &manager, OvMediaGroup *into, const QString &name,
                                      int dataType, int invokeType, int createType = PPCT_PrePlan)
{
    OvDataPack element;
    element.setName("PrePlan");
    element.setValue("name", name);
    element.setValue("guid", createGuid());
    element.setValue("dataType", dataType);
    element.setValue("invokeType", invokeType);
    element.setValue("createType", createType);
    element.appendChild(OvProgramItem::makeProgramPack(createGuid(), name, {createGuid()}));
    return dynamic_cast<OvPrePlanMediaItem *>(manager.addPrePlanItem(into, element));
}

// A click with the pointer on the folder's head in the page's list (by
// default on its name, away from the open/close arrow).
inline void clickHead(OvProgramListItemWidget *folder, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      const QPoint &inHead = QPoint(60, 10))
{
    QTest::mouseClick(folder->pageList()->viewport(), Qt::LeftButton, modifiers, folder->headRect().topLeft() + inHead);
}

// The height the folder takes on the page: its head and its shown rows.
inline int folderHeight(const OvProgramListItemWidget *folder)
{
    return folder->folderRect().height();
}

struct PageTest : MediaLibraryWidgetsTest::LibraryTest
{
    void SetUp() override
    {
        LibraryTest::SetUp();
        programs = manager.createGroup(createGuid(), QStringLiteral("节目"), 0x100, nullptr, -1, false, true);
        subPrograms = manager.createGroup(createGuid(), QStringLiteral("子节目"), 0x4, nullptr, -1, false, true);
        mainKv = manager.createGroup(OvMediaGroup::reservedGroupId(), QStringLiteral("主KV"), 0x100, programs, -1,
                                     false, true);
        first = folder(QStringLiteral("节目-文件夹1"));
        second = folder(QStringLiteral("节目-文件夹2"));
        page = std::make_unique<OvContainerListViewWidget>();
        page->resize(600, 800);
        page->setRootGroup(programs);
    }
    void TearDown() override
    {
        page.reset();
        LibraryTest::TearDown();
    }
    OvMediaGroup *folder(const QString &name, OvMediaGroup *library = nullptr)
    {
        OvMediaGroup *root = library ? library : programs;
        return manager.createGroup(createGuid(), name, root->groupType(), root, -1, false, true);
    }
    // A program (data type 1) or another kind of pre-plan in the folder.
    OvPrePlanMediaItem *program(const QString &name, OvMediaGroup *into, int dataType = PPDT_Program,
                                int invokeType = PPIT_MainProgram)
    {
        return addProgram(manager, into, name, dataType, invokeType, into == mainKv ? PPCT_MainKV : PPCT_PrePlan);
    }
    // The host's stages on the real player core, in pre-edit work mode;
    // false without a player core.
    bool useRealStages()
    {
        if (!StageTest::RealBinding::player())
            return false;
        OvSetStageRegistry(new OvHostStageRegistry(
            [](const QString &id, const QString &name) { return OvCreateStage(&id, &name); }));
        OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), false);
        return true;
    }
    // Shows every folder of the library, as the switcher does for each
    // announced group.
    void showFolders()
    {
        for (OvMediaGroup *group : programs->childGroups(false))
            page->addFolder(group);
    }
    OvProgramListItemWidget *folderWidget(OvMediaGroup *group) const { return page->folderWidgetOf(group); }
    OvProgreamListDispItem *row(OvMediaItemBase *item) const
    {
        OvProgramListItemWidget *widget = folderWidget(dynamic_cast<OvMediaGroup *>(item->parent()));
        if (!widget)
            return nullptr;
        for (OvProgreamListDispItem *candidate : widget->rows())
            if (candidate->item() == item)
                return candidate;
        return nullptr;
    }
    // Selects the rows of the items in their folders, as clicks with Ctrl do.
    void selectRows(const QList<OvMediaItemBase *> &items)
    {
        for (OvMediaItemBase *item : items)
            if (OvProgreamListDispItem *shown = row(item))
                shown->entry()->setSelected(true);
    }
    QStringList namesIn(const OvMediaGroup *group) const
    {
        QStringList names;
        for (OvMediaNode *child : group->children())
            if (auto *item = dynamic_cast<OvMediaItemBase *>(child))
                names << item->name();
        return names;
    }

    OvMediaGroup *programs = nullptr;
    OvMediaGroup *subPrograms = nullptr;
    OvMediaGroup *mainKv = nullptr;
    OvMediaGroup *first = nullptr;
    OvMediaGroup *second = nullptr;
    std::unique_ptr<OvContainerListViewWidget> page;
};

} // namespace ProgramLibraryTest
