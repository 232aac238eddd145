// The panel's pages: made for the top-level groups it accepts, found by a
// node's owning group, switched to by index or group, filtered by the
// media-type buttons and shown as grid or list.
#include "ui/medialibrary/OvMediaLibWidget.h"

#include "ui/OvButtonGroup.h"
#include "ui/medialibrary/OvGroupNaviItem.h"
#include "ui/medialibrary/OvGroupNaviWidget.h"
#include "ui/medialibrary/OvMediaLibWidgetUi.h"
#include "ui/medialibrary/OvSubGroupWidget.h"
#include "ui/medialibrary/OvTabContainerWidget.h"
#include "ui/medialibrary/OvTabNaviWidget.h"

#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include "widgets/OvToolButton.h"
#include "widgets/OvWidgetReaper.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QStackedWidget>

namespace {

// Play lists, sub-programs, pre-plans, tools, effects: no type filters.
constexpr int unfilteredTypes = 0x5E;
// Tools and effects: nothing is deleted or added there.
constexpr int fixedContentTypes = 0x50;
// Sub-programs, pre-plans, tools and effects take no media from the add menu.
constexpr int noAddTypes = 0x5C;
// Play lists, pre-plans, tools, effects, W6: no picture tools.
constexpr int noToolBarTypes = 0xDA;

} // namespace

OvTabContainerWidget *OvMediaLibWidget::addTabContainer(OvMediaGroup *group)
{
    auto *page = new OvTabContainerWidget(this);
    page->setShowMode(groupViewMode(group->groupType()));
    page->setMenuHandlers([this](int id) { menuExec(id); }, [this](int id) { return menuChecked(id); });
    ui->containerStacked->addWidget(page);
    page->setThumbItemSize(m_thumbItemSize.width(), m_thumbItemSize.height());
    page->setSimpleThumbnail((quint64(group->groupType()) & m_simpleThumbnailTypes.value(true)) != 0);
    page->setGroup(group, {});
    m_tabContainers.insert(group, page);
    return page;
}

OvTabContainerWidget *OvMediaLibWidget::getTabContainerWidget(OvMediaGroup *group) const
{
    return m_tabContainers.value(group);
}

OvMediaGroup *OvMediaLibWidget::owningGroup(OvMediaNode *node) const
{
    if (!node)
        return nullptr;
    auto *item = dynamic_cast<OvMediaItemBase *>(node);
    if (item && item->mediaType() == MT_PrePlan)
        return dynamic_cast<OvMediaGroup *>(node->parent());
    return dynamic_cast<OvMediaGroup *>(OvMediaNode::topLevelAncestor(node));
}

// A group with a page of its own (the pre-plan group panel's pre-plan
// groups) is shown there; every other node on its owning group's page.
OvTabContainerWidget *OvMediaLibWidget::pageOfNode(OvMediaNode *node) const
{
    if (auto *group = dynamic_cast<OvMediaGroup *>(node))
        if (OvTabContainerWidget *own = getTabContainerWidget(group))
            return own;
    return getTabContainerWidget(owningGroup(node));
}

OvMediaContainerBase *OvMediaLibWidget::getMediaContainerBase(OvMediaGroup *group, int showMode) const
{
    OvTabContainerWidget *page = pageOfNode(group);
    return page ? page->container(showMode) : nullptr;
}

void OvMediaLibWidget::removeTabContainer(OvMediaGroup *group)
{
    OvTabContainerWidget *page = m_tabContainers.value(group);
    if (!page)
        return;
    m_tabContainers.remove(group);
    retirePage(page);
}

// A closed project's pages go all in one call: each leaves sight and the
// bus at once, and is deleted over the next turns with what is left in it.
void OvMediaLibWidget::retirePage(QWidget *page)
{
    if (!page)
        return;
    if (page == m_currentTabContainer)
        m_currentTabContainer = nullptr;
    ui->containerStacked->removeWidget(page);
    // Its tiles and rows first, each alone: the page then goes in one piece.
    if (auto *tabPage = qobject_cast<OvTabContainerWidget *>(page))
        tabPage->letGoOfViews();
    OvUILIB::OvWidgetReaper::instance()->reap({page});
}

void OvMediaLibWidget::setCurrentTabContainer(OvMediaGroup *group)
{
    OvTabContainerWidget *page = m_tabContainers.value(group);
    if (!page)
        return;
    ui->containerStacked->setCurrentWidget(page);
    m_currentTabContainer = page;
    m_currentGroup = group;
    // The pre-plan group panel shows its groups' pages this way: the
    // buttons follow the group shown as they do for a tab.
    applyGroupType(group->groupType());
}

OvMediaContainerBase *OvMediaLibWidget::currentContainer() const
{
    OvTabContainerWidget *page = pageOfNode(m_currentGroup);
    return page ? page->currentContainer() : nullptr;
}

QString OvMediaLibWidget::currentGroupName() const
{
    return m_currentGroup ? m_currentGroup->name() : QString();
}

bool OvMediaLibWidget::isPlayListGroup() const
{
    OvMediaContainerBase *view = currentContainer();
    return view && view->group() && view->group()->groupType() == 2;
}

// The groups the library held before this panel was made (a second panel,
// a panel made after the project opened) get their pages as new ones would.
void OvMediaLibWidget::adoptExistingGroups()
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (!library)
        return;
    for (OvMediaGroup *group : library->topGroups())
        if ((quint64(group->groupType()) & m_acceptedGroupTypes) && group->groupType() != preplanGroupType
            && !m_tabContainers.contains(group))
            addTabForMediaGroup(group);
}

void OvMediaLibWidget::addTabForMediaGroup(OvMediaGroup *group)
{
    if (!group)
        return;
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    const bool topLevel = library && group->parent() == library->root();
    if (!topLevel) {
        OvMediaGroup *top = owningGroup(group);
        if (OvTabContainerWidget *page = getTabContainerWidget(top)) {
            page->setShowMode(groupViewMode(top->groupType()));
            page->addSubGroup(group, true);
        }
        return;
    }
    if (m_catalogMode == GroupListMode) {
        addTabContainer(group);
        OvGroupNaviItem *row = ui->groupNavi->addTab(group);
        if (row)
            row->setEditable(group->groupType() & userGroupType);
        if (!m_currentGroup) {
            onSwitchTab(0);
            ui->groupNavi->selectTab(0);
        }
        return;
    }
    if (!(quint64(group->groupType()) & m_acceptedGroupTypes))
        return;
    ui->tabNavi->addTab(group, addTabContainer(group));
    if (!m_currentGroup) {
        onSwitchTab(ui->tabNavi->groupAt(0));
        ui->tabNavi->setCurrentIndex(0);
    }
}

void OvMediaLibWidget::removeTabForDeletedGroup(OvMediaGroup *group)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (library && library->topGroups().contains(group)) {
        if (m_catalogMode == TabBarMode) {
            m_tabContainers.remove(group);
            retirePage(ui->tabNavi->takeTab(group));
        } else if (m_tabContainers.contains(group)) {
            removeTabContainer(group);
            ui->groupNavi->removeTab(group->name());
            ui->groupNavi->clearCurrentTab();
        }
    }
    ui->groupSub->removeItemNamed(group->name());
}

// A tab stands for its own group: a peer's group may carry the same name.
void OvMediaLibWidget::onSwitchTab(int index)
{
    OvMediaGroup *group = nullptr;
    if (m_catalogMode == TabBarMode) {
        const QString name = ui->tabNavi->tabText(index);
        OvMediaLibraryManager *library = OvMediaLibraryManager::library();
        group = library && !name.isEmpty() ? library->groupByName(name) : nullptr;
    } else {
        group = ui->groupNavi->groupAt(index);
    }
    if (group)
        onSwitchTab(group);
}

void OvMediaLibWidget::onSwitchTab(OvMediaGroup *group)
{
    m_mediaFilter = allMediaTypes;
    m_currentTabContainer = pageOfNode(group);
    refreshFilterChecks();
    if (!group)
        return;
    const int type = group->groupType();
    for (QAbstractButton *button : ui->filterWidget->findChildren<QAbstractButton *>())
        button->setEnabled(!(type & unfilteredTypes));
    OvTabContainerWidget *page = m_currentTabContainer;
    if (page) {
        // The page may still show the last filter; the filter is "全部" again.
        if (page->isFiltered())
            page->setGroup(page->group(), {});
        switchViewMode(group, groupViewMode(type));
        ui->containerStacked->setCurrentWidget(page);
    }
    applyGroupType(type);
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (library && type != preplanGroupType)
        library->setCurrentLibrary(group);
    ui->groupSub->hide();
    m_currentGroup = group;
    if (page)
        page->setListSelectionMode(type == 1 || type == preplanGroupType ? QAbstractItemView::ExtendedSelection
                                                                         : QAbstractItemView::SingleSelection);
}

// The buttons whose use depends on the kind of group shown.
void OvMediaLibWidget::applyGroupType(int type)
{
    if (QWidget *add = ui->addAndDelete->buttonById(AddButton))
        add->setEnabled(!(type & noAddTypes));
    if (QWidget *remove = ui->addAndDelete->buttonById(DeleteButton))
        remove->setEnabled(!(type & fixedContentTypes));
    ui->tabNavi->setAddButtonEnabled(type & ~fixedContentTypes);
    ui->frame_6->setVisible(type & ~noToolBarTypes);
}

void OvMediaLibWidget::switchViewMode(OvMediaGroup *group, int showMode)
{
    if (OvTabContainerWidget *page = pageOfNode(group))
        page->setShowMode(showMode);
}

void OvMediaLibWidget::onSwitchViewMode()
{
    const QObject *button = sender();
    if (!button || !m_currentGroup)
        return;
    switchViewMode(m_currentGroup, button->property("buttonID").toInt());
}

OvMediaContainerBase::ItemFilter OvMediaLibWidget::currentFilter() const
{
    const quint32 filter = m_mediaFilter;
    return [filter](OvMediaItemBase *item) {
        return item && (filter == allMediaTypes || (quint32(item->mediaType()) & filter));
    };
}

void OvMediaLibWidget::refreshFilterChecks()
{
    ui->filterWidget->setCheckedByMask(int(m_mediaFilter), true);
}

void OvMediaLibWidget::filterBtnClickFun(int buttonId)
{
    const quint32 id = quint32(buttonId);
    auto *button = qobject_cast<QAbstractButton *>(ui->filterWidget->buttonById(buttonId));
    if (button) {
        if (!button->isChecked())
            m_mediaFilter &= ~id;
        else if (id == allMediaTypes)
            m_mediaFilter = allMediaTypes;
        else
            m_mediaFilter = (m_mediaFilter | id) & 0x7FFFFFFFu;
        if (id != allMediaTypes && m_mediaFilter == 0)
            m_mediaFilter = allMediaTypes;
        refreshFilterChecks();
    }
    // The shown group, in either catalog mode (the group list names it only
    // in mode 0).
    OvMediaGroup *group = m_currentGroup;
    m_currentTabContainer = pageOfNode(group);
    if (!group || !m_currentTabContainer)
        return;
    m_currentTabContainer->setGroup(m_currentTabContainer->group(), currentFilter());
}
