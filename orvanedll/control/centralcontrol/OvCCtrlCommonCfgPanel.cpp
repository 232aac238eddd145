#include "control/centralcontrol/OvCCtrlCommonCfgPanel.h"

#include "control/centralcontrol/OvCCtrlCommandEditor.h"
#include "control/centralcontrol/OvCCtrlCommonCfgPanelForm.h"
#include "control/centralcontrol/OvCCtrlFormParts.h"
#include "control/centralcontrol/OvCCtrlCommonModule.h"
#include "dialogs/OvTipDlg.h"
#include "shell/OvLogCategories.h"
#include "uniquename/OvUniqueName.h"
#include "windowfilters/OvRowBackground.h"
#include "widgets/OvToolButton.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTreeView>

namespace CentralControl {

namespace commonpanel_detail {
bool nameTakenUnder(const CmdLetPtr &parent, const QString &name)
{
    return std::any_of(parent->children.cbegin(), parent->children.cend(),
                       [&name](const CmdLetPtr &child) { return child->name == name; });
}

// A button is a container two levels below the root.
bool isButton(const CmdLetPtr &node)
{
    if (!node || node->itemKind != st_CommonCmdLet::Container)
        return false;
    const CmdLetPtr parent = node->parent.toStrongRef();
    return parent && parent->parent.toStrongRef();
}

} // namespace commonpanel_detail
using namespace commonpanel_detail;
using namespace FormParts;

OvCCtrlCommonCfgPanel::OvCCtrlCommonCfgPanel(QWidget *parent)
    : QWidget(parent), m_form(new OvCCtrlCommonCfgPanelForm), m_treeModel(new QStandardItemModel(this))
{
    OvCCtrlCommonCfgPanelForm &f = *m_form;
    f.setupUi(this);
    f.btn_AddGroup->setAutoDefault(false);
    f.btn_AddCmdPack->setAutoDefault(false);
    createRowStripeFilter(30, {QColor("#2a2a2b"), QColor("#3c3d41")}, QColor("#48494c"), f.cmdListTree->viewport());
    m_editor = new OvCCtrlCommandEditor(f, {70, 100, 70, 70, 70}, this);
    f.treeView->setModel(m_treeModel);
    buildMenus();
    connect(f.btn_AddGroup, &QPushButton::clicked, this, &OvCCtrlCommonCfgPanel::addGroup);
    connect(f.btn_AddCmdPack, &QPushButton::clicked, this, &OvCCtrlCommonCfgPanel::addButton);
    connect(f.cmb_orientation, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        m_form->label_perline->setText(index == 1 ? tr("每列显示") : tr("每行显示"));
        if (OvCCtrlCommonModule *module = common())
            module->moduleData()->orientation = index + 1;
    });
    connect(f.spin_perline, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) {
        if (OvCCtrlCommonModule *module = common())
            module->moduleData()->lineMaxNum = value;
    });
    connect(m_treeModel, &QStandardItemModel::itemChanged, this, &OvCCtrlCommonCfgPanel::renameItem);
    connect(f.treeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { showCommands(nodeOf(current)); });
    f.groupBox_detail->setEnabled(false);
}

OvCCtrlCommonCfgPanel::~OvCCtrlCommonCfgPanel()
{
    delete m_form;
}

void OvCCtrlCommonCfgPanel::buildMenus()
{
    QTreeView *tree = m_form->treeView;
    m_treeMenu = new QMenu(this);
    connect(viewAction(m_treeMenu, tree, tr("上移"), QKeySequence(Qt::CTRL | Qt::Key_Up)), &QAction::triggered, this,
            [this] { moveTreeItem(-1); });
    connect(viewAction(m_treeMenu, tree, tr("下移"), QKeySequence(Qt::CTRL | Qt::Key_Down)), &QAction::triggered, this,
            [this] { moveTreeItem(1); });
    connect(viewAction(m_treeMenu, tree, tr("重命名"), QKeySequence(Qt::Key_F2)), &QAction::triggered, this, [this] {
        if (m_form->treeView->currentIndex().isValid())
            m_form->treeView->edit(m_form->treeView->currentIndex());
    });
    connect(viewAction(m_treeMenu, tree, tr("删除"), QKeySequence(Qt::Key_Delete)), &QAction::triggered, this,
            &OvCCtrlCommonCfgPanel::deleteTreeItem);
    QTreeView *list = m_form->cmdListTree;
    m_commandMenu = m_editor->buildMenu(this);
    for (QTreeView *view : {tree, list}) {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }
}

bool OvCCtrlCommonCfgPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu) {
        const bool onTree = watched == m_form->treeView->viewport();
        const bool onList = watched == m_form->cmdListTree->viewport() && m_form->groupBox_detail->isEnabled();
        QTreeView *view = onTree ? m_form->treeView : m_form->cmdListTree;
        const auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        if ((onTree || onList) && view->indexAt(menuEvent->pos()).isValid())
            (onTree ? m_treeMenu : m_commandMenu)->exec(QCursor::pos());
    }
    return QWidget::eventFilter(watched, event);
}

OvCCtrlCommonModule *OvCCtrlCommonCfgPanel::common() const
{
    const QSharedPointer<OvAbstractCentralCtrlModule> module = m_module.toStrongRef();
    return qobject_cast<OvCCtrlCommonModule *>(module.data());
}

CmdLetPtr OvCCtrlCommonCfgPanel::root() const
{
    OvCCtrlCommonModule *module = common();
    return module ? module->rootCmdLet() : CmdLetPtr();
}

void OvCCtrlCommonCfgPanel::setModule(const QSharedPointer<OvAbstractCentralCtrlModule> &module)
{
    auto *commonModule = qobject_cast<OvCCtrlCommonModule *>(module.data());
    if (!commonModule)
        return;
    m_module = module;
    m_treeModel->clear();
    for (const CmdLetPtr &group : commonModule->rootCmdLet()->children)
        if (group->itemKind == st_CommonCmdLet::Container)
            addTreeItem(group, nullptr, -1);
    connect(commonModule, &OvAbstractCentralCtrlModule::moduleNameChangedSignal, this, [this] {
        if (OvCCtrlCommonModule *owner = common())
            owner->rootCmdLet()->name = owner->moduleName();
    });
    const QSharedPointer<st_CommonModuleStru> data = commonModule->moduleData();
    data->orientation = qBound(1, data->orientation, 2);
    m_form->cmb_orientation->setCurrentIndex(data->orientation - 1);
    m_form->spin_perline->setValue(data->lineMaxNum);
    // A count outside 1..10 is kept as the box shows it.
    data->lineMaxNum = m_form->spin_perline->value();
    if (m_treeModel->rowCount() > 0)
        m_form->treeView->setCurrentIndex(m_treeModel->index(0, 0));
    showCommands(currentNode());
}

QModelIndex OvCCtrlCommonCfgPanel::addTreeItem(const CmdLetPtr &node, QStandardItem *parent, int row)
{
    auto *item = new QStandardItem(node->name);
    item->setData(QVariant::fromValue(node), Qt::UserRole);
    QStandardItem *under = parent ? parent : m_treeModel->invisibleRootItem();
    if (row < 0 || row > under->rowCount())
        under->appendRow(item);
    else
        under->insertRow(row, item);
    for (const CmdLetPtr &child : node->children)
        if (child->itemKind == st_CommonCmdLet::Container)
            addTreeItem(child, item, -1);
    return item->index();
}

CmdLetPtr OvCCtrlCommonCfgPanel::nodeOf(const QModelIndex &index) const
{
    return index.isValid() ? index.data(Qt::UserRole).value<CmdLetPtr>() : CmdLetPtr();
}

CmdLetPtr OvCCtrlCommonCfgPanel::currentNode() const
{
    return nodeOf(m_form->treeView->currentIndex());
}

void OvCCtrlCommonCfgPanel::showCommands(const CmdLetPtr &node)
{
    if (!isButton(node)) {
        // The rows shown stay, but nothing can be edited without a button.
        m_form->groupBox_detail->setEnabled(false);
        return;
    }
    m_form->groupBox_detail->setEnabled(true);
    m_editor->showCommands(node);
}

void OvCCtrlCommonCfgPanel::renameItem(QStandardItem *item)
{
    qCDebug(orvaneCategory) << "CmdItem data changed.";
    const CmdLetPtr node = item->data(Qt::UserRole).value<CmdLetPtr>();
    if (!node)
        return;
    QString text = item->text();
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    text = text.left(6);
    if (text.isEmpty())
        text = node->name;
    node->name = text;
    if (item->text() != text) {
        const QSignalBlocker blocker(m_treeModel);
        item->setText(text);
        emit m_treeModel->dataChanged(item->index(), item->index());
    }
}

void OvCCtrlCommonCfgPanel::addGroup()
{
    const CmdLetPtr top = root();
    if (!top)
        return;
    const OvUniqueName names(tr("组"), [top](const QString &name) { return nameTakenUnder(top, name); });
    const CmdLetPtr group = OvCCtrlCommonModule::newCmdLet(names.uniqueName(), st_CommonCmdLet::Container, top);
    group->connectionType = st_CommonCmdLet::Udp;
    const QModelIndex index = addTreeItem(group, nullptr, -1);
    if (index.row() > 0)
        if (const CmdLetPtr above = nodeOf(m_treeModel->index(index.row() - 1, 0)))
            group->connectionType = above->connectionType;
    m_form->treeView->setCurrentIndex(index);
    m_form->treeView->edit(index);
}

void OvCCtrlCommonCfgPanel::addButton()
{
    const QModelIndex current = m_form->treeView->currentIndex();
    const CmdLetPtr node = nodeOf(current);
    if (!node)
        return;
    const bool onButton = isButton(node);
    const CmdLetPtr group = onButton ? node->parent.toStrongRef() : node;
    const QModelIndex groupIndex = onButton ? current.parent() : current;
    const OvUniqueName names(tr("按钮"), [group](const QString &name) { return nameTakenUnder(group, name); });
    const int position = onButton ? current.row() + 1 : group->children.size();
    const CmdLetPtr button = OvCCtrlCommonModule::newCmdLet(names.uniqueName(), st_CommonCmdLet::Container, group, position);
    const QModelIndex index = addTreeItem(button, m_treeModel->itemFromIndex(groupIndex), position);
    m_form->treeView->expand(groupIndex);
    m_form->treeView->setCurrentIndex(index);
    m_form->treeView->edit(index);
}

void OvCCtrlCommonCfgPanel::moveTreeItem(int step)
{
    const QModelIndex current = m_form->treeView->currentIndex();
    const CmdLetPtr node = nodeOf(current);
    const CmdLetPtr parent = node ? node->parent.toStrongRef() : CmdLetPtr();
    if (!parent)
        return;
    QStandardItem *under = current.parent().isValid() ? m_treeModel->itemFromIndex(current.parent())
                                                      : m_treeModel->invisibleRootItem();
    const int row = current.row();
    const int other = row + step;
    if (other < 0 || other >= under->rowCount() || other >= parent->children.size())
        return;
    parent->children.swapItemsAt(row, other);
    const QList<QStandardItem *> taken = under->takeRow(row);
    under->insertRow(other, taken);
    m_form->treeView->setCurrentIndex(under->child(other)->index());
}

void OvCCtrlCommonCfgPanel::deleteTreeItem()
{
    const QModelIndex current = m_form->treeView->currentIndex();
    const CmdLetPtr node = nodeOf(current);
    const CmdLetPtr parent = node ? node->parent.toStrongRef() : CmdLetPtr();
    if (!parent)
        return;
    const QString text = isButton(node) ? tr("确认删除按钮“%1”及其所有命令?").arg(node->name)
                                        : tr("确认删除分组“%1”及其中所有按钮和命令?").arg(node->name);
    if (OvTipDlg::question(this, tr("删除"), text, OvFrameDialog::Yes | OvFrameDialog::No, OvFrameDialog::No)
        != OvFrameDialog::Yes)
        return;
    parent->children.removeOne(node);
    m_treeModel->removeRow(current.row(), current.parent());
    showCommands(currentNode());
}

} // namespace CentralControl
