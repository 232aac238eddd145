#include "remote/panels/OvNetwrokStatusPanel.h"

#include "remote/panels/OvProxyStyle.h"
#include "remote/panels/OvStatusLabel.h"
#include "remote/panels/OvStatusWords.h"
#include "remote/panels/OvWakeOnLan.h"

#include "dialogs/OvFileChooser.h"
#include "network/link/OvNetData.h"
#include "remote/OvNetworkStatusManager.h"
#include "remote/OvStatusItemData.h"
#include "shell/OvShellStyleSheets.h"
#include "ovconfig/OvConfiger.h"
#include "windowfilters/OvBrushBackgroundFilter.h"
#include "windowfilters/OvRowBackground.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QSet>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int rowHeight = 31;
constexpr double prejoinWidths[] = {0.123, 0.182, 0.128, 0.122, 0.182, 0.2, 0.056};
constexpr double otherWidths[] = {0.0, 0.244, 0.181, 0.145, 0.206, 0.143, 0.048};

OvProxyStyle *noFocusStyle()
{
    // One style for every remote window, alive as long as the program.
    static OvProxyStyle *style = new OvProxyStyle;
    return style;
}

QString roleText(int role)
{
    return OvNetData::roleName(role);
}

} // namespace

OvNetwrokStatusPanel::OvNetwrokStatusPanel(QWidget *parent)
    : OvDialogContentBase(parent), wakeSender(std::make_unique<OvWakeOnLan>()),
      installerChooser(std::make_unique<OvFileChooser>(this))
{
    buildForm();
    setStyle(noFocusStyle());
    applyStyleSheet(OvShellStyleSheet::NetworkStatusPanel, this);
    if (OvNetworkStatusManager *manager = OvNetworkStatusManager::shared())
        if (const Record local = manager->localItem())
            addRow(local, treePrejoin);
    refreshTimer.setInterval(refreshMs);
    connect(&refreshTimer, &QTimer::timeout, this, &OvNetwrokStatusPanel::refresh);
    refreshTimer.start();
}

OvNetwrokStatusPanel::~OvNetwrokStatusPanel()
{
    refreshTimer.stop();
}

void OvNetwrokStatusPanel::buildForm()
{
    setObjectName(QStringLiteral("OvNetwrokStatusPanel"));
    setMinimumSize(576, 321);
    resize(1152, 639);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(tabWidget);
    for (const bool prejoin : {true, false}) {
        auto *tab = new QWidget;
        auto *tabLayout = new QVBoxLayout(tab);
        tabLayout->setSpacing(6);
        tabLayout->setContentsMargins(0, 10, 0, 0);
        QTreeWidget *tree = makeTree(tab, prejoin);
        tabLayout->addWidget(tree);
        tabWidget->addTab(tab, prejoin ? tr("多联机") : tr("网内其他发现"));
        (prejoin ? treePrejoin : treeOther) = tree;
    }
    tabWidget->setCurrentIndex(0);
}

QTreeWidget *OvNetwrokStatusPanel::makeTree(QWidget *tab, bool prejoin)
{
    auto *tree = new QTreeWidget(tab);
    tree->setObjectName(prejoin ? QStringLiteral("treePrejoin") : QStringLiteral("treeOther"));
    tree->setFocusPolicy(Qt::NoFocus);
    tree->setColumnCount(columns);
    tree->setRootIsDecorated(true);
    // Every row is one line of labels: the view need not measure each.
    tree->setUniformRowHeights(true);
    tree->setItemsExpandable(!prejoin);
    if (prejoin) {
        tree->setDragDropOverwriteMode(false);
        tree->setDefaultDropAction(Qt::CopyAction);
        tree->setAlternatingRowColors(false);
        tree->setExpandsOnDoubleClick(true);
    }
    tree->header()->setCascadingSectionResizes(prejoin);
    tree->header()->setSectionsMovable(false);
    tree->setHeaderLabels({tr("身份"), tr("设备名"), tr("IP"), prejoin ? tr("当前工作模式") : tr("工作模式"), tr("版本"),
                           tr("状态"), tr("操作")});
    tree->setColumnHidden(0, !prejoin);
    tree->viewport()->installEventFilter(createRowLineFilter(rowHeight, QColor(QStringLiteral("#3c3d41")),
                                                             QColor(QStringLiteral("#2a2a2b")), tree->viewport()));
    return tree;
}

int OvNetwrokStatusPanel::localFlags() const
{
    OvNetworkStatusManager *manager = OvNetworkStatusManager::shared();
    const Record local = manager ? manager->localItem() : Record();
    return local ? local->statusFlags : 0;
}

QTreeWidget *OvNetwrokStatusPanel::treeFor(const OvStatusItemData &record) const
{
    return record.has(OvStatusItemData::SourceLocal) || record.has(OvStatusItemData::SourceRelation) ? treePrejoin
                                                                                                      : treeOther;
}

void OvNetwrokStatusPanel::refresh()
{
    OvNetworkStatusManager *manager = OvNetworkStatusManager::shared();
    if (!manager || !manager->localItem())
        return;
    const QList<Record> all = manager->items();
    QSet<const OvStatusItemData *> current;
    for (const Record &record : all)
        current.insert(record.data());
    for (const Row &shown : rows.values())
        if (!current.contains(shown.record.data()))
            removeRow(shown.record);
    QList<Record> added;
    const int flags = localFlags();
    const bool developer = OvConfiger::instance()->getConfigBool(QStringLiteral("DevelopTool"));
    for (const Record &record : all) {
        const auto found = rows.constFind(record.data());
        if (found == rows.cend())
            added.append(record);
        else if (found->row->treeWidget() != treeFor(*record))
            removeRow(record);
        else
            updateRow(*found, flags, developer);
    }
    for (const Record &record : added)
        addRow(record, treeFor(*record));
    update();
}

QTreeWidgetItem *OvNetwrokStatusPanel::parentRowOf(const OvStatusItemData &record, QTreeWidget *tree,
                                                    bool *ready) const
{
    *ready = true;
    if (record.observerKey.isEmpty())
        return tree->invisibleRootItem();
    OvNetworkStatusManager *manager = OvNetworkStatusManager::shared();
    const QList<Record> observers = manager->itemsOf(
        record.observerKey, [](const Record &item) { return item->has(OvStatusItemData::SourceRelation); });
    QTreeWidgetItem *observerRow = observers.isEmpty() ? nullptr : rowOf(observers.first());
    // An observer shown in the other tree cannot hold the row: it would move
    // the row into that tree, and the next tick would take it out again.
    if (!observerRow || observerRow->treeWidget() != tree) {
        *ready = false;
        return nullptr;
    }
    return observerRow;
}

bool OvNetwrokStatusPanel::sortsBefore(const OvStatusItemData &x, const OvStatusItemData &y) const
{
    const quint32 xAddress = x.address.toIPv4Address();
    const quint32 yAddress = y.address.toIPv4Address();
    if (!x.has(OvStatusItemData::SourceRelation))
        return xAddress < yAddress;
    if (y.has(OvStatusItemData::SourceLocal))
        return false;
    if (y.expectedRole != x.expectedRole)
        return y.expectedRole > x.expectedRole;
    return xAddress < yAddress;
}

QTreeWidgetItem *OvNetwrokStatusPanel::firstRowAfter(QTreeWidgetItem *parent, const OvStatusItemData &record) const
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem *child = parent->child(i);
        const Record shown = itemOfRow(child);
        if (shown && sortsBefore(record, *shown))
            return child;
        if (QTreeWidgetItem *deeper = firstRowAfter(child, record))
            return deeper;
    }
    return nullptr;
}

QLabel *OvNetwrokStatusPanel::label(QTreeWidgetItem *row, int column)
{
    return row && row->treeWidget() ? qobject_cast<QLabel *>(row->treeWidget()->itemWidget(row, column)) : nullptr;
}

void OvNetwrokStatusPanel::addRow(const Record &record, QTreeWidget *tree)
{
    bool ready = false;
    QTreeWidgetItem *parent = parentRowOf(*record, tree, &ready);
    if (!ready)
        return;
    auto *row = new QTreeWidgetItem;
    // Rows as high as the background's bands.
    row->setSizeHint(0, QSize(0, rowHeight));
    QTreeWidgetItem *next = firstRowAfter(parent, *record);
    QTreeWidgetItem *nextParent = next ? (next->parent() ? next->parent() : tree->invisibleRootItem()) : nullptr;
    if (next && nextParent == parent)
        parent->insertChild(parent->indexOfChild(next), row);
    else
        parent->addChild(row);
    const bool local = record->has(OvStatusItemData::SourceLocal);
    const QString texts[] = {local ? tr("本机") : roleText(record->expectedRole), record->machineName,
                             record->address.toString(), roleText(record->role), record->fullVersion(),
                             tr("正常")};
    Row shown{record, row, {}};
    for (int column = 0; column < OvStatusWords::labelColumns; ++column) {
        auto *cell = new OvStatusLabel(texts[column]);
        tree->setItemWidget(row, column, cell);
        // The cells are drawn by their labels; screen readers read the row.
        row->setData(column, Qt::AccessibleTextRole, texts[column]);
        shown.labels.append(cell);
    }
    addOperationsCell(row, tree);
    rows.insert(record.data(), shown);
    setColours(shown);
    tree->expandAll();
}

void OvNetwrokStatusPanel::addOperationsCell(QTreeWidgetItem *row, QTreeWidget *tree)
{
    auto *cell = new QFrame;
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *button = new QPushButton(cell);
    button->setObjectName(QStringLiteral("btnOperate"));
    layout->addWidget(button);
    layout->addStretch();
    connect(button, &QPushButton::pressed, this, &OvNetwrokStatusPanel::onOperatePressed);
    tree->setItemWidget(row, operationColumn, cell);
}

void OvNetwrokStatusPanel::updateRow(const Row &shown, int localFlags, bool developer)
{
    const OvStatusItemData &record = *shown.record;
    const bool local = record.has(OvStatusItemData::SourceLocal);
    const QString role = roleText(record.role);
    const QString texts[] = {local ? tr("本机") : roleText(record.expectedRole), record.machineName,
                             record.address.toString(), role.isEmpty() ? QStringLiteral("—") : role,
                             record.fullVersion(), OvStatusWords::statusText(record, localFlags)};
    for (int column = 0; column < OvStatusWords::labelColumns; ++column)
        if (shown.labels.at(column)->text() != texts[column]) {
            shown.labels.at(column)->setText(texts[column]);
            shown.row->setData(column, Qt::AccessibleTextRole, texts[column]);
        }
    const QString developerTip = developer ? record.debugLines().join(QLatin1Char('\n')) : QString();
    if (shown.labels.at(1)->toolTip() != developerTip)
        shown.labels.at(1)->setToolTip(developerTip);
    const QString wordsTip = OvStatusWords::words(record, localFlags).join(QLatin1Char('\n'));
    if (shown.labels.at(5)->toolTip() != wordsTip)
        shown.labels.at(5)->setToolTip(wordsTip);
    setColours(shown);
    shown.row->treeWidget()->viewport()->update();
}

void OvNetwrokStatusPanel::setColours(const Row &shown)
{
    const int flags = shown.record->statusFlags;
    const QVariant stored = shown.row->data(0, flagsRole);
    if (stored.isValid() && stored.toInt() == flags)
        return;
    // Only a label whose level changed is touched (it draws its text in the
    // level's colour; no style-sheet polish).
    const QVector<QString> levels = OvStatusWords::levels(flags);
    for (int column = 0; column < OvStatusWords::labelColumns; ++column)
        shown.labels.at(column)->setLevel(levels.at(column));
    shown.row->setData(0, flagsRole, flags);
}

void OvNetwrokStatusPanel::removeRow(const Record &record)
{
    QTreeWidgetItem *row = rowOf(record);
    if (!row)
        return;
    for (int i = row->childCount() - 1; i >= 0; --i)
        if (const Record child = itemOfRow(row->child(i)))
            removeRow(child);
    rows.remove(record.data());
    delete row;
}

OvNetwrokStatusPanel::Record OvNetwrokStatusPanel::itemOfRow(QTreeWidgetItem *row) const
{
    for (const Row &shown : rows)
        if (shown.row == row)
            return shown.record;
    return Record();
}

OvNetwrokStatusPanel::Record OvNetwrokStatusPanel::selectedItem() const
{
    QTreeWidget *tree = tabWidget->currentIndex() == 0 ? treePrejoin : treeOther;
    const QList<QTreeWidgetItem *> selected = tree->selectedItems();
    return selected.isEmpty() ? Record() : itemOfRow(selected.first());
}

void OvNetwrokStatusPanel::onOperatePressed()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    for (const Row &shown : rows) {
        QTreeWidget *tree = shown.row->treeWidget();
        QWidget *cell = tree ? tree->itemWidget(shown.row, operationColumn) : nullptr;
        if (cell && cell->isAncestorOf(button)) {
            const QRect box = button->geometry();
            openMenu(shown.row, button->parentWidget()->mapToGlobal(box.bottomRight()));
            return;
        }
    }
}

void OvNetwrokStatusPanel::fillMenu(QMenu *menu, const Record &record)
{
    menu->setToolTipsVisible(true);
    for (const OvStatusWords::MenuEntry &entry : OvStatusWords::menuEntries(*record, localFlags())) {
        QAction *action = menu->addAction(entry.text, this, entry.slot);
        if (!entry.unavailable.isEmpty()) {
            action->setEnabled(false);
            action->setToolTip(entry.unavailable);
        }
    }
}

void OvNetwrokStatusPanel::openMenu(QTreeWidgetItem *row, const QPoint &at)
{
    QTreeWidget *tree = row->treeWidget();
    tree->clearSelection();
    row->setSelected(true);
    const Record record = itemOfRow(row);
    OvNetworkStatusManager *manager = OvNetworkStatusManager::shared();
    if (!record || !manager || !manager->localItem())
        return;
    QMenu menu(this);
    fillMenu(&menu, record);
    menu.exec(at);
}

void OvNetwrokStatusPanel::customEvent(QEvent *event)
{
    event->ignore();
}

void OvNetwrokStatusPanel::resizeEvent(QResizeEvent *event)
{
    // The trees fill the panel, but are laid out only after this event.
    const int width = event->size().width();
    for (int column = 0; column < columns; ++column) {
        treePrejoin->setColumnWidth(column, int(width * prejoinWidths[column]));
        if (column > 0)
            treeOther->setColumnWidth(column, int(width * otherWidths[column]));
    }
    treePrejoin->expandAll();
    treeOther->expandAll();
    OvDialogContentBase::resizeEvent(event);
}

void OvNetwrokStatusPanel::showEvent(QShowEvent *event)
{
    if (OvFrameDialog *frame = frameDialog())
        frame->resize(1200, 722);
    OvDialogContentBase::showEvent(event);
}
