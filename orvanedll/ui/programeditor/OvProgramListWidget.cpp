#include "ui/programeditor/OvProgramListWidget.h"

#include "ui/programeditor/OvContainerListViewWidget.h"
#include "ui/programeditor/OvTabContainer.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "programs/OvProgramItem.h"

#include "menus/OvMenuCommandTable.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvSafeObject.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

const QString pictures = QStringLiteral(":/project/Resources/project/");

QFrame *frame(QWidget *parent, const char *name)
{
    auto *made = new QFrame(parent);
    made->setObjectName(QLatin1String(name));
    return made;
}

OvUILIB::OvToolButton *barButton(QWidget *parent, const char *name, const char *picture)
{
    auto *button = new OvUILIB::OvToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(24, 24);
    OvUILIB::setButtonImageFile(button, pictures + QLatin1String(picture));
    return button;
}

} // namespace

OvProgramListWidget::OvProgramListWidget(QWidget *parent) : QWidget(parent)
{
    buildForm();
    m_addFolder->setToolTip(tr("新建分组"));
    m_addProgram->setToolTip(tr("另存为节目"));
    connect(m_addFolder, &QAbstractButton::clicked, m_tabs, &OvTabContainer::newFolderInCurrentPage);
    connect(m_addProgram, &QAbstractButton::clicked, this, &OvProgramListWidget::onAddProgram);
    connect(m_tabs, &OvTabContainer::pageShown, this, [this](int index) { m_currentPage = index; });
    for (int id : {GroupCreated, GroupRemoved, ItemCreated, ItemRemoved, WorkModeMessage, SaveProgramMessage, NodePutIn,
                   NodeTakenOut})
        OvMsgEngine::instance()->subscribe(this, id);
    // Only the two buttons' hover matters: the tool tip of the program button
    // follows the page on show.
    m_addFolder->installEventFilter(this);
    m_addProgram->installEventFilter(this);
}

OvProgramListWidget::~OvProgramListWidget() = default;

void OvProgramListWidget::buildForm()
{
    setObjectName(QStringLiteral("OvProgramListWidget"));
    resize(1022, 630);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    // The page switcher sits on the panel itself: each level of widgets
    // between the window and the rows is one more step for every pointer
    // move to pass.
    m_tabs = new OvTabContainer(this);
    m_tabs->setObjectName(QStringLiteral("tabContainer"));
    // Transparent as every child widget is by default; no style sheet, which
    // would make the whole library below restyle through it.
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFrame *bar = frame(this, "frame_8");
    bar->setFixedHeight(28);
    bar->setStyleSheet(QStringLiteral("background-color: #1d1d1d;"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    QFrame *buttons = frame(bar, "frame_11");
    buttons->setFixedWidth(60);
    auto *buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(5, 0, 0, 0);
    m_addFolder = barButton(buttons, "btnAddFolder", "btn_addfile_dis_nor_hover_press.png");
    m_addProgram = barButton(buttons, "btnAddProgram", "btn_listaddyuan_dis_nor_hover_press.png");
    buttonLayout->addWidget(m_addFolder);
    buttonLayout->addWidget(m_addProgram);
    barLayout->addWidget(buttons);
    barLayout->addStretch(1);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(bar);
}

void OvProgramListWidget::WorkModeChanged(bool)
{
    OvContainerListViewWidget::announceInUsePrePlans();
}

void OvProgramListWidget::addGroup(OvMediaGroup *group)
{
    m_tabs->addGroup(group);
}

void OvProgramListWidget::addMedia(OvMediaItemBase *item)
{
    m_tabs->addMedia(item);
}

void OvProgramListWidget::removeGroup(OvMediaGroup *group)
{
    m_tabs->removeGroup(group);
}

void OvProgramListWidget::removeMedia(OvMediaItemBase *item)
{
    m_tabs->removeMedia(item);
}

bool OvProgramListWidget::masked(const OvMediaGroup *group)
{
    return group && (group->groupType() & groupTypeMask);
}

void OvProgramListWidget::onAddProgram()
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *active = library ? library->activeGroup() : nullptr;
    if (!active)
        return;
    runMenuCommand(active->isReservedGroup() ? SaveAsMainKvCommand : SaveAsPrePlanCommand);
}

void OvProgramListWidget::handleNode(int id, OvMediaNode *node)
{
    if (!node)
        return;
    if (auto *group = dynamic_cast<OvMediaGroup *>(node)) {
        if (node->kind() == OvMediaNode::GroupNode && masked(group))
            id == NodePutIn ? addGroup(group) : removeGroup(group);
        return;
    }
    auto *item = dynamic_cast<OvMediaItemBase *>(node);
    if (item && masked(dynamic_cast<OvMediaGroup *>(node->parent())))
        id == NodePutIn ? addMedia(item) : removeMedia(item);
}

void OvProgramListWidget::customEvent(QEvent *event)
{
    const int id = int(event->type());
    const auto *pointer = dynamic_cast<OvDataEvent *>(event);
    const auto *value = dynamic_cast<OvAnyDataEvent *>(event);
    switch (id) {
    case WorkModeMessage:
        if (const bool *real = value ? value->valueAs<bool>() : nullptr)
            WorkModeChanged(*real);
        break;
    case ItemCreated:
        if (auto *item = pointer ? static_cast<OvMediaItemBase *>(pointer->data()) : nullptr;
            item && masked(dynamic_cast<OvMediaGroup *>(item->parent())))
            addMedia(item);
        break;
    case ItemRemoved:
        if (pointer && pointer->data())
            removeMedia(static_cast<OvMediaItemBase *>(pointer->data()));
        break;
    case GroupCreated:
        if (auto *group = pointer ? static_cast<OvMediaGroup *>(pointer->data()) : nullptr; masked(group))
            addGroup(group);
        break;
    case GroupRemoved:
        if (pointer && pointer->data())
            removeGroup(static_cast<OvMediaGroup *>(pointer->data()));
        break;
    case NodeTakenOut:
    case NodePutIn:
        if (OvMediaNode *const *node = value ? value->valueAs<OvMediaNode *>() : nullptr)
            handleNode(id, *node);
        break;
    case SaveProgramMessage:
        if (const QString *guid = value ? value->valueAs<QString>() : nullptr)
            m_tabs->saveProgramToCurrentPage(OvSafeObject::castGet<OvProgramItem>(*guid));
        break;
    default:
        return QWidget::customEvent(event);
    }
    event->accept();
}

bool OvProgramListWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::Enter) {
        if (watched == m_addFolder)
            m_addFolder->setToolTip(tr("新建分组"));
        else if (watched == m_addProgram)
            m_addProgram->setToolTip(m_currentPage == 0 ? tr("另存为节目") : tr("添加子节目"));
    }
    return QWidget::eventFilter(watched, event);
}
