#include "ui/plan/OvTimeCodeListSetDlg.h"

#include "ui/plan/OvPlanButtons.h"
#include "ui/plan/OvPlanRowLook.h"
#include "ui/plan/OvTimeCodeTimeEditWidegt.h"
#include "ui/plan/OvTimeCodeTimeList.h"

#include "commands/OvTimeCodeManager.h"
#include "control/external/st_TimeCodeSequenceStru.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"

#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"
#include "logging/OvLogging.h"
#include "safeobject/OvSafeObject.h"
#include "widgets/OvToolButton.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace TimeCodeListSetDlgParts {

constexpr int prePlanGuidRole = Qt::UserRole;
constexpr int createdTimeRole = Qt::UserRole + 1;
const QSize rowIconSize(48, 28);

QTreeWidget *makeTree(const char *name, int indentation, bool rootDecorated, QWidget *parent)
{
    auto *tree = new QTreeWidget(parent);
    tree->setObjectName(QLatin1String(name));
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Reached by Tab, not taken by a click (which would end time editing).
    tree->setFocusPolicy(Qt::TabFocus);
    tree->setIconSize(rowIconSize);
    tree->setColumnCount(3);
    tree->setHeaderHidden(true);
    tree->setIndentation(indentation);
    tree->setRootIsDecorated(rootDecorated);
    tree->setFixedWidth(400);
    tree->setMinimumHeight(500);
    // The columns are sized to the tree's width.
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return tree;
}

OvPrePlanMediaItem *livePrePlan(const QTreeWidgetItem *row)
{
    const QString guid = row ? row->data(0, prePlanGuidRole).toString() : QString();
    return guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvPrePlanMediaItem>(guid);
}


} // namespace TimeCodeListSetDlgParts

using namespace TimeCodeListSetDlgParts;

OvTimeCodeListSetDlg::OvTimeCodeListSetDlg(const QString &previousName, QWidget *parent)
    : OvDialogContentBase(parent), m_previousName(previousName)
{
    setObjectName(QStringLiteral("OvTimeCodeListSetDlg"));
    resize(922, 598);
    buildLayout();
    m_tip->hide();
    connect(m_name, &QLineEdit::textChanged, this, &OvTimeCodeListSetDlg::onNameEdit);
    connect(m_mediaTree, &QTreeWidget::itemDoubleClicked, this, &OvTimeCodeListSetDlg::onMediaTreeItemDoubleClicked);
    connect(m_playTree, &QTreeWidget::currentItemChanged, this, &OvTimeCodeListSetDlg::onPlayTreeItemChanged);
    connect(m_playTree, &QTreeWidget::itemDoubleClicked, this, &OvTimeCodeListSetDlg::onTimeItemDoubleClicked);
}

void OvTimeCodeListSetDlg::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(10);

    layout->addLayout(OvPlanButtons::nameRow(this, 200, m_name, m_tip));
    m_name->setText(tr("序列"));

    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("预案列表"), this));
    m_mediaTree = makeTree("mediaTree", 18, true, this);
    left->addWidget(m_mediaTree);
    columns->addLayout(left);

    columns->addLayout(OvPlanButtons::moveColumn(
        this, {[this] { onMoveToRight(); }, [this] { onMoveToLeft(); }, [this] { onMoveUp(); }, [this] { onMoveDown(); }}));

    auto *right = new QFrame(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto *rightHead = new QHBoxLayout;
    rightHead->addWidget(new QLabel(tr("已选择预案"), right));
    rightHead->addStretch(1);
    m_importTold = new QLabel(right);
    m_importTold->setObjectName(QStringLiteral("importTold"));
    rightHead->addWidget(m_importTold);
    m_import = OvPlanButtons::make("btnImport", tr("导入"),
                                   QStringLiteral(":/dialog/Resources/dialog/btn_daoru_dis_nor_hot_pre.png"), right);
    m_import->setToolTip(tr("导入文件"));
    m_import->setMinimumSize(18, 18);
    connect(m_import, &QAbstractButton::clicked, this, &OvTimeCodeListSetDlg::onImportClicked);
    rightHead->addWidget(m_import);
    rightLayout->addLayout(rightHead);
    m_playTree = makeTree("playTree", 20, false, right);
    rightLayout->addWidget(m_playTree);
    columns->addWidget(right);
    layout->addLayout(columns, 1);
}

// ------------------------------------------------------------------ record

void OvTimeCodeListSetDlg::setParam(void *param)
{
    fillMediaTree();
    if (!param)
        return;
    const auto *record = static_cast<const st_TimeCodeSequenceStru *>(param);
    m_name->setText(record->name);
    for (const st_TimeCodeSequenceStru::Item &item : record->items) {
        if (auto *prePlan = OvSafeObject::castGet<OvPrePlanMediaItem>(item.preplanGuid))
            addRow(prePlan, item.timeMs);
        else
            qCDebug(lcOrvane).noquote() << "The time-code sequence names no pre-plan" << item.preplanGuid;
    }
}

void OvTimeCodeListSetDlg::getParam(void *result)
{
    if (!result)
        return;
    auto *record = static_cast<st_TimeCodeSequenceStru *>(result);
    record->name = m_name->text();
    for (int row = 0; row < m_playTree->topLevelItemCount(); ++row)
        if (OvPrePlanMediaItem *prePlan = livePrePlan(m_playTree->topLevelItem(row)))
            record->items.append({prePlan->safeId(), timeWidgetOf(row)->timeMs()});
}

void OvTimeCodeListSetDlg::refuse(const QString &text)
{
    OvTipDlg::information(this, tr("保存时间码序列"), text, OvFrameDialog::Ok);
}

bool OvTimeCodeListSetDlg::onOk()
{
    const QString name = m_name->text();
    if (name.trimmed().isEmpty()) {
        refuse(tr("序列名称为空"));
        return false;
    }
    for (const TimeCodePreplansOrder__ &order : OvTimeCodeManager::instance()->orders()) {
        if (order.name == m_previousName)
            continue;
        if (order.name == name) {
            refuse(tr("与其他时间码序列名称相同"));
            return false;
        }
    }
    return true;
}

// --------------------------------------------------------------- the trees

void OvTimeCodeListSetDlg::fillMediaTree()
{
    m_mediaTree->clear();
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (!library)
        return;
    for (OvMediaGroup *group : library->topGroups())
        if (group->groupType() & OvMediaLibraryManager::prePlansGroupType)
            addGroupChildren(group, nullptr);
    for (int i = 0; i < m_mediaTree->topLevelItemCount(); ++i)
        m_mediaTree->topLevelItem(i)->setExpanded(true);
}

void OvTimeCodeListSetDlg::addGroupChildren(OvMediaGroup *group, QTreeWidgetItem *under)
{
    const auto place = [this, under](QTreeWidgetItem *node) {
        if (under)
            under->addChild(node);
        else
            m_mediaTree->addTopLevelItem(node);
    };
    for (OvMediaNode *child : group->children()) {
        if (auto *subGroup = dynamic_cast<OvMediaGroup *>(child)) {
            if (!subGroup->isVisible())
                continue;
            auto *node = new QTreeWidgetItem(QStringList{subGroup->name()});
            place(node);
            addGroupChildren(subGroup, node);
        } else if (auto *prePlan = dynamic_cast<OvPrePlanMediaItem *>(child)) {
            auto *leaf = new QTreeWidgetItem(QStringList{prePlan->name()});
            leaf->setData(0, prePlanGuidRole, prePlan->safeId());
            OvPlanRowLook::mark(leaf, prePlan, QIcon(prePlan->displayThumbnail().scaled(rowIconSize)), true);
            place(leaf);
        }
    }
}

OvTimeCodeTimeEditWidegt *OvTimeCodeListSetDlg::timeWidgetOf(int row) const
{
    QTreeWidgetItem *item = m_playTree->topLevelItem(row);
    return item ? qobject_cast<OvTimeCodeTimeEditWidegt *>(m_playTree->itemWidget(item, 2)) : nullptr;
}

OvPrePlanMediaItem *OvTimeCodeListSetDlg::prePlanOf(int row) const
{
    return livePrePlan(m_playTree->topLevelItem(row));
}

void OvTimeCodeListSetDlg::addRow(OvPrePlanMediaItem *prePlan, qint64 timeMs, int at)
{
    auto *row = new QTreeWidgetItem;
    const QIcon thumbnail(prePlan->displayThumbnail().scaled(rowIconSize));
    row->setIcon(0, thumbnail);
    row->setData(0, prePlanGuidRole, prePlan->safeId());
    row->setText(1, OvPlanRowLook::bracketedName(prePlan));
    row->setData(2, createdTimeRole, timeMs);
    row->setSizeHint(2, QSize(120, 32));
    OvPlanRowLook::mark(row, prePlan, thumbnail, false);
    if (at < 0)
        m_playTree->addTopLevelItem(row);
    else
        m_playTree->insertTopLevelItem(at, row);
    attachTimeWidget(row, timeMs);
}

void OvTimeCodeListSetDlg::attachTimeWidget(QTreeWidgetItem *row, qint64 timeMs)
{
    auto *cell = new OvTimeCodeTimeEditWidegt;
    cell->setTimeMs(timeMs);
    m_playTree->setItemWidget(row, 2, cell);
    // Pressing any row of either tree ends time editing.
    connect(m_mediaTree, &QTreeWidget::itemPressed, cell, &OvTimeCodeTimeEditWidegt::timeEditClearFocus);
    connect(m_playTree, &QTreeWidget::itemPressed, cell, &OvTimeCodeTimeEditWidegt::timeEditClearFocus);
}

// ------------------------------------------------------------------- slots

void OvTimeCodeListSetDlg::onMoveToRight()
{
    for (QTreeWidgetItem *selected : m_mediaTree->selectedItems())
        if (OvPrePlanMediaItem *prePlan = livePrePlan(selected))
            addRow(prePlan, -1);
}

void OvTimeCodeListSetDlg::onMediaTreeItemDoubleClicked(QTreeWidgetItem *, int)
{
    onMoveToRight();
}

void OvTimeCodeListSetDlg::onMoveToLeft()
{
    qDeleteAll(m_playTree->selectedItems());
}

void OvTimeCodeListSetDlg::moveCurrent(int by)
{
    QTreeWidgetItem *current = m_playTree->currentItem();
    if (!current)
        return;
    const int from = m_playTree->indexOfTopLevelItem(current);
    const int to = from + by;
    if (from < 0 || to < 0 || to >= m_playTree->topLevelItemCount())
        return;
    const qint64 timeMs = timeWidgetOf(from)->timeMs();
    QTreeWidgetItem *row = m_playTree->takeTopLevelItem(from);
    m_playTree->insertTopLevelItem(to, row);
    attachTimeWidget(row, timeMs);
    m_playTree->setCurrentItem(row);
}

void OvTimeCodeListSetDlg::onMoveUp()
{
    moveCurrent(-1);
}

void OvTimeCodeListSetDlg::onMoveDown()
{
    moveCurrent(1);
}

void OvTimeCodeListSetDlg::onNameEdit(const QString &text)
{
    const bool blank = text.trimmed().isEmpty();
    m_tip->setVisible(blank);
    if (OvFrameDialog *frame = frameDialog())
        frame->button(OvFrameDialog::Ok)->setEnabled(!blank);
}

void OvTimeCodeListSetDlg::onPlayTreeItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    const auto setEditable = [this](QTreeWidgetItem *row, bool editable) {
        if (auto *cell = row ? qobject_cast<OvTimeCodeTimeEditWidegt *>(m_playTree->itemWidget(row, 2)) : nullptr)
            cell->timeEdit()->setReadOnly(!editable);
    };
    setEditable(previous, false);
    setEditable(current, true);
}

void OvTimeCodeListSetDlg::onTimeItemDoubleClicked(QTreeWidgetItem *, int) {}

bool OvTimeCodeListSetDlg::importTimes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_importTold->setText(tr("无法读取文件"));
        return false;
    }
    const OvTimeCodeTimeList::Parsed parsed = OvTimeCodeTimeList::parse(file.readAll());
    const int rows = m_playTree->topLevelItemCount();
    for (int i = 0; i < rows && i < parsed.times.size(); ++i)
        timeWidgetOf(i)->setTimeMs(parsed.times.at(i));
    m_importTold->setText(tr("导入 %1 个时间，跳过 %2 行").arg(parsed.times.size()).arg(parsed.skippedLines));
    return true;
}

void OvTimeCodeListSetDlg::onImportClicked()
{
    const QString file =
        QFileDialog::getOpenFileName(this, tr("导入文件"), QStringLiteral("."), QStringLiteral("CSV(*.csv)"));
    if (!file.isEmpty())
        importTimes(file);
}

void OvTimeCodeListSetDlg::resizeEvent(QResizeEvent *event)
{
    OvDialogContentBase::resizeEvent(event);
    const int bar = m_playTree->verticalScrollBar()->width();
    m_mediaTree->setColumnWidth(0, 310);
    m_mediaTree->setColumnWidth(1, 70);
    m_mediaTree->setColumnWidth(2, qMax(0, m_mediaTree->width() - bar - 380));
    m_playTree->setColumnWidth(0, 70);
    m_playTree->setColumnWidth(1, 205);
    m_playTree->setColumnWidth(2, qMax(0, m_playTree->width() - bar - 295));
}
