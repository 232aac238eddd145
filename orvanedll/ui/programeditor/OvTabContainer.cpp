#include "ui/programeditor/OvTabContainer.h"

#include "ui/medialibrary/OvTabNaviWidget.h"
#include "ui/programeditor/OvContainerListViewWidget.h"

#include "media/OvMediaGroup.h"

OvTabContainer::OvTabContainer(QWidget *parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("OvTabContainer"));
    resize(1082, 728);
    setLineWidth(0);
    // The tab bar stays hidden: a plain child beside the stack's pages,
    // never one of them.
    m_tabNavi = new OvTabNaviWidget(this);
    m_tabNavi->setObjectName(QStringLiteral("tabNavi"));
    m_tabNavi->setFixedHeight(34);
    m_tabNavi->setStyleSheet(QStringLiteral("border-bottom:1px solid black"));
    clear();
    m_tabNavi->setAddButtonEnabled(false);
    m_tabNavi->hide();
    connect(m_tabNavi, &OvTabNaviWidget::currentTabChanged, this, &OvTabContainer::showPage);
}

OvTabContainer::~OvTabContainer()
{
    clear();
}

OvContainerWidgetBase *OvTabContainer::pageOfRoot(OvMediaNode *node) const
{
    auto *root = dynamic_cast<OvMediaGroup *>(OvMediaNode::topLevelAncestor(node));
    return root ? qobject_cast<OvContainerWidgetBase *>(m_tabNavi->pageOfGroup(root)) : nullptr;
}

OvContainerWidgetBase *OvTabContainer::currentPage() const
{
    return qobject_cast<OvContainerWidgetBase *>(m_tabNavi->page(m_tabNavi->currentIndex()));
}

void OvTabContainer::addGroup(OvMediaGroup *group)
{
    if (!group)
        return;
    if (group->grandParent()) {
        if (OvContainerWidgetBase *page = pageOfRoot(group))
            page->addFolder(group);
        return;
    }
    // Announced twice (1610, then 1606): the second finds its page.
    if (m_tabNavi->pageOfGroup(group))
        return;
    auto *page = new OvContainerListViewWidget(this);
    page->hide();
    page->setRootGroup(group);
    m_tabNavi->addTab(group, page);
    m_tabNavi->setCurrentIndex(0);
    if (count() == 0)
        showPage(m_tabNavi->currentIndex());
}

void OvTabContainer::addMedia(OvMediaNode *node)
{
    if (OvContainerWidgetBase *page = node ? pageOfRoot(node) : nullptr)
        page->addMediaNode(node);
}

void OvTabContainer::removeGroup(OvMediaGroup *group)
{
    if (!group)
        return;
    if (group->grandParent()) {
        if (OvContainerWidgetBase *page = pageOfRoot(group))
            page->removeFolder(group);
        return;
    }
    if (QWidget *page = m_tabNavi->pageOfGroup(group))
        removeWidget(page);
    m_tabNavi->removeTab(group);
}

void OvTabContainer::removeMedia(OvMediaNode *node)
{
    if (!node || !node->parent())
        return;
    if (OvContainerWidgetBase *page = pageOfRoot(node->parent()))
        page->removeMediaNode(node, true);
}

void OvTabContainer::saveProgramToCurrentPage(OvProgramItem *program)
{
    OvContainerWidgetBase *page = currentPage();
    if (page && page->rootGroup())
        page->saveProgramAs(page, page->rootGroup(), program);
}

void OvTabContainer::newFolderInCurrentPage()
{
    if (OvContainerWidgetBase *page = currentPage())
        page->newFolder();
}

void OvTabContainer::clear()
{
    m_tabNavi->clear();
    while (QWidget *shown = widget(0))
        removeWidget(shown);
}

void OvTabContainer::showPage(int index)
{
    QWidget *page = m_tabNavi->page(index);
    if (!page)
        return;
    while (QWidget *shown = widget(0)) {
        removeWidget(shown);
        shown->hide();
    }
    addWidget(page);
    page->show();
    emit pageShown(index);
}
