#pragma once
// The list container on a real media library, as the panel drives it: a
// row per node announced (parents first), then the group shown; points on
// rows for drops, and the two fixed stages in a listed registry.
#include "MediaLibraryWidgetsTestSupport.h"

#include "ui/medialibrary/OvMediaListContainer.h"
#include "ui/medialibrary/OvMediaListItemWidget.h"
#include "ui/medialibrary/OvMediaTreeWidget.h"

#include "commands/GlobalCtrlIds.h"
#include "stage/OvStageManager.h"
#include "support/OvListedStages.h"
#include "support/OvOpeningFacade.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

namespace MediaLibraryWidgetsTest {

struct StagedLibraryTest : LibraryTest
{
    void SetUp() override
    {
        LibraryTest::SetUp();
        stages->listed = {&real, &preedit};
        OvStageManager::instance()->setImplementation(stages);
    }
    void TearDown() override
    {
        OvStageManager::instance()->setImplementation({});
        OvConfiger::instance()->removeConfigValue(QStringLiteral("RealMode"));
        LibraryTest::TearDown();
    }
    OvMediaGroup *folder(const QString &name, OvMediaGroup *parent)
    {
        OvMediaGroup *made = manager.createGroup(createGuid(), name, parent->groupType(), parent, -1, true, true);
        made->setAcceptedTypes(parent->acceptedTypes());
        return made;
    }
    OvStageItem real{CmdImpl::GlobalCtrl::RealStageGuid, QStringLiteral("real")};
    OvStageItem preedit{CmdImpl::GlobalCtrl::PreeditStageGuid, QStringLiteral("preedit")};
    QSharedPointer<OvListedStages> stages = QSharedPointer<OvListedStages>::create();
    OvOpeningFacade facade;
};

struct ListTest : StagedLibraryTest
{
    void SetUp() override
    {
        StagedLibraryTest::SetUp();
        list.resize(900, 500);
        list.setSelectionMode(QAbstractItemView::ExtendedSelection);
        list.show();
    }
    // What the panel forwards of the library's announcements.
    void announce(OvMediaGroup *group)
    {
        for (OvMediaNode *child : group->children()) {
            list.addMediaNode(child);
            if (auto *sub = dynamic_cast<OvMediaGroup *>(child))
                announce(sub);
        }
    }
    void showGroup(OvMediaGroup *group)
    {
        announce(group);
        list.setGroup(group, {});
    }
    OvMediaTreeWidget *tree() const { return list.getMediaTreeWidget(); }
    OvMediaListItemWidget *row(OvMediaNode *node) const { return list.rowOf(node); }
    // A point in the container at that share of the row's height.
    QPoint at(OvMediaNode *node, double share) const
    {
        const QRect rect = tree()->visualItemRect(row(node));
        const QPoint inViewport(rect.x() + 40, rect.y() + int(rect.height() * share));
        return tree()->viewport()->mapTo(&list, inViewport);
    }
    // The name editor the tree has open (closed ones linger hidden until
    // they are deleted).
    QLineEdit *openEditor() const
    {
        for (QLineEdit *line : tree()->findChildren<QLineEdit *>())
            if (line->isVisible())
                return line;
        return nullptr;
    }
    // Names of the rows in tree order, folders' rows followed by theirs.
    QStringList treeNames() const
    {
        QStringList names;
        for (QTreeWidgetItemIterator it(tree()); *it; ++it)
            names.append((*it)->text(0));
        return names;
    }
    static QStringList childNames(const OvMediaNode *node)
    {
        QStringList names;
        for (OvMediaNode *child : node->children()) {
            if (auto *item = dynamic_cast<OvMediaItemBase *>(child))
                names.append(item->name());
            else if (auto *sub = dynamic_cast<OvMediaGroup *>(child))
                names.append(sub->name());
        }
        return names;
    }
    // A drag of that data entering the list and moved over the point;
    // whether the list takes it there.
    bool dragOver(const QPoint &point, const QMimeData *data)
    {
        QDragEnterEvent enter(point, Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&list, &enter);
        QDragMoveEvent move(point, Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&list, &move);
        return move.isAccepted();
    }
    // ... and dropped there.
    void dragAndDrop(const QPoint &point, QMimeData *data)
    {
        dragOver(point, data);
        QDropEvent drop(point, Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&list, &drop);
        delete data;
    }

    OvMediaListContainer list;
};

} // namespace MediaLibraryWidgetsTest
