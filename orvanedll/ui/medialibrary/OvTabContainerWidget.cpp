#include "ui/medialibrary/OvTabContainerWidget.h"

#include "ui/medialibrary/OvMediaListContainer.h"
#include "ui/medialibrary/OvMediaPlayContainer.h"
#include "ui/medialibrary/OvMediaTreeWidget.h"

#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include "msgbus/OvMsgEngine.h"

#include <QAbstractItemView>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTimer>

OvTabContainerWidget::OvTabContainerWidget(QWidget *parent) : QWidget(parent)
{
    setupUi();
    // The form's placeholders only give the designer something to show; the
    // stack holds the views alone.
    while (m_stack->count() > 0) {
        QWidget *placeholder = m_stack->widget(0);
        m_stack->removeWidget(placeholder);
        delete placeholder;
    }
}

OvTabContainerWidget::~OvTabContainerWidget() = default;

void OvTabContainerWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvTabContainerWidget"));
    resize(400, 300);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("containerStacked"));
    m_stack->setGeometry(0, 0, 401, 301);
    for (const char *name : {"thumbView", "listView"}) {
        auto *placeholder = new QWidget();
        placeholder->setObjectName(QLatin1String(name));
        m_stack->addWidget(placeholder);
    }
    retranslateUi();
}

void OvTabContainerWidget::retranslateUi()
{
    setWindowTitle(tr("OvTabContainerWidget"));
}

void OvTabContainerWidget::setShowMode(int mode)
{
    if (mode != ListView && mode != ThumbView)
        return;
    OvMediaContainerBase *view = container(mode);
    if (!view)
        view = makeView(mode);
    m_stack->setCurrentWidget(view);
    m_showMode = mode;
}

OvMediaContainerBase *OvTabContainerWidget::makeView(int mode)
{
    OvMediaContainerBase *view = nullptr;
    if (mode == ThumbView) {
        m_grid = new OvMediaPlayContainer(this);
        ++m_gridsMade;
        view = m_grid;
    } else {
        m_list = new OvMediaListContainer(this);
        ++m_listsMade;
        view = m_list;
    }
    m_stack->addWidget(view);
    equipView(view);
    return view;
}

// What the page was given before this view existed.
void OvTabContainerWidget::equipView(OvMediaContainerBase *view)
{
    view->setMenuExecHandler(m_menuExec);
    view->setMenuCheckedHandler(m_menuChecked);
    if (view == m_grid) {
        if (m_tileSize.isValid())
            m_grid->setTileSize(m_tileSize.width(), m_tileSize.height());
    }
    if (m_groupGiven && m_group) {
        giveListRows();
        view->setGroup(m_group, m_filter);
    }
}

// The list makes a row as it hears of a node; the nodes of the group that
// were there before it (a list made later, a page made for a loaded
// library) get theirs here.
void OvTabContainerWidget::giveListRows()
{
    if (!m_list || !m_group)
        return;
    for (OvMediaNode *node : m_group->collectChildren(true))
        if (!m_list->rowOf(node))
            m_list->addMediaNode(node);
}

OvMediaContainerBase *OvTabContainerWidget::container(int mode) const
{
    if (mode == ThumbView)
        return m_grid;
    return m_list;
}

OvMediaContainerBase *OvTabContainerWidget::currentContainer() const
{
    return container(m_showMode);
}

OvMediaNode *OvTabContainerWidget::currentGroup() const
{
    OvMediaContainerBase *view = currentContainer();
    return view ? view->targetGroup() : nullptr;
}

template <class Operation>
void OvTabContainerWidget::forBothViews(Operation operation) const
{
    if (m_list)
        operation(static_cast<OvMediaContainerBase *>(m_list));
    if (m_grid)
        operation(static_cast<OvMediaContainerBase *>(m_grid));
}

void OvTabContainerWidget::setGroup(OvMediaGroup *group, ItemFilter filter)
{
    m_group = group;
    m_filter = filter;
    m_groupGiven = true;
    giveListRows();
    watchGroup();
    forBothViews([&](OvMediaContainerBase *view) { view->setGroup(group, filter); });
}

// Nodes moved in from another library come without the messages that make
// rows; one pass after the changes settle gives them theirs.
void OvTabContainerWidget::watchGroup()
{
    disconnect(m_groupWatch);
    if (!m_group)
        return;
    m_groupWatch = connect(m_group, &OvMediaNode::childrenChanged, this, [this] {
        if (m_rowsPending || !m_list)
            return;
        m_rowsPending = true;
        QTimer::singleShot(0, this, [this] {
            m_rowsPending = false;
            const int before = m_list ? m_list->getMediaTreeWidget()->topLevelItemCount() : 0;
            giveListRows();
            if (m_list && m_list->getMediaTreeWidget()->topLevelItemCount() != before)
                m_list->setGroup(m_group, m_filter);
        });
    });
}

void OvTabContainerWidget::setMenuHandlers(OvMediaContainerBase::MenuExecHandler exec,
                                           OvMediaContainerBase::MenuCheckedHandler checked)
{
    m_menuExec = std::move(exec);
    m_menuChecked = std::move(checked);
    forBothViews([&](OvMediaContainerBase *view) {
        view->setMenuExecHandler(m_menuExec);
        view->setMenuCheckedHandler(m_menuChecked);
    });
}

QList<OvMediaDisplayWidget *> OvTabContainerWidget::selectedItemWidgets() const
{
    OvMediaContainerBase *view = currentContainer();
    return view ? view->selectedNodes() : QList<OvMediaDisplayWidget *>();
}

void OvTabContainerWidget::addFolder(const QString &dir)
{
    if (OvMediaContainerBase *view = currentContainer())
        view->importFolder(dir);
}

OvMediaGroup *OvTabContainerWidget::addSubFolder()
{
    return m_list ? m_list->addFolder() : nullptr;
}

bool OvTabContainerWidget::insertFolder()
{
    if (OvMediaContainerBase *view = currentContainer())
        view->insertFolder();
    return false;
}

void OvTabContainerWidget::addSubGroup(OvMediaGroup *subGroup, bool projectOpen)
{
    if (m_list && subGroup)
        m_list->insertNodeRow(subGroup, projectOpen);
}

void OvTabContainerWidget::removeSubGroup(OvMediaGroup *subGroup)
{
    if (m_list && subGroup)
        m_list->dropGroupNode(subGroup);
}

void OvTabContainerWidget::addMediaNode(OvMediaNode *node)
{
    forBothViews([node](OvMediaContainerBase *view) { view->addMediaNode(node); });
}

void OvTabContainerWidget::removeMediaNode(OvMediaNode *node)
{
    if (auto *item = dynamic_cast<OvMediaItemBase *>(node))
        forBothViews([item](OvMediaContainerBase *view) { view->dropMediaNode(item); });
    else if (auto *folder = dynamic_cast<OvMediaGroup *>(node))
        forBothViews([folder](OvMediaContainerBase *view) { view->dropGroupNode(folder); });
}

void OvTabContainerWidget::childAdded(OvMediaNode *node)
{
    // A node moved in from another library has no row in this list yet.
    if (m_list && node && m_group && !m_list->rowOf(node) && OvMediaNode::topLevelAncestor(node) == m_group)
        m_list->addMediaNode(node);
    forBothViews([node](OvMediaContainerBase *view) { view->placeNode(node); });
}

void OvTabContainerWidget::childRemoved(OvMediaNode *node)
{
    forBothViews([node](OvMediaContainerBase *view) { view->takeNode(node); });
}

void OvTabContainerWidget::updateMediaNode(OvMediaNode *node)
{
    forBothViews([node](OvMediaContainerBase *view) { view->refreshNode(node); });
}

void OvTabContainerWidget::selectMediaNodes(const QList<OvMediaNode *> &nodes)
{
    forBothViews([&nodes](OvMediaContainerBase *view) { view->selectNodes(nodes); });
}

void OvTabContainerWidget::letGoOfViews()
{
    disconnect(m_groupWatch);
    OvMsgEngine *bus = OvMsgEngine::instance();
    for (OvMediaContainerBase *view : {static_cast<OvMediaContainerBase *>(m_grid),
                                       static_cast<OvMediaContainerBase *>(m_list)}) {
        if (!view)
            continue;
        bus->removeReceiver(view);
        view->clear();
    }
}

void OvTabContainerWidget::relayoutGrid()
{
    if (m_grid)
        m_grid->relayout();
}

void OvTabContainerWidget::setThumbItemSize(int width, int height)
{
    m_tileSize = QSize(width, height);
    if (!m_grid)
        return;
    m_grid->setTileSize(width, height);
    m_grid->relayout();
}

void OvTabContainerWidget::setListSelectionMode(int mode)
{
    if (m_showMode != ThumbView && m_list)
        m_list->setSelectionMode(mode);
}

void OvTabContainerWidget::resizeEvent(QResizeEvent *event)
{
    m_stack->setGeometry(0, 0, event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
}
