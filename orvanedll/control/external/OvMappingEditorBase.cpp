#include "control/external/OvMappingEditorBase.h"

#include "control/external/ComboBoxNoWheel.h"
#include "control/external/OvModeCellDelegate.h"
#include "control/external/OvExternalControlDatas.h"

#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"
#include "windowfilters/OvBrushBackgroundFilter.h"
#include "windowfilters/OvRowBackground.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerMappingEditorPictures()
{
    Q_INIT_RESOURCE(mappingeditor_pictures);
}

namespace {
// The mode selectors' look comes with the table's style sheet: one sheet
// for all of them instead of one parsed per selector.
const char *const tableStyle =
    "QComboBox{background:transparent;}QComboBox QAbstractItemView {background: #2a2a2c;}"
    "QComboBox::drop-down {margin-top:6px;}"
    "QTableWidget{background:transparent;border:none;color:#dddddd;}"
    "QTableWidget::item:selected{background:#255085;color:#eeeeee;}"
    "QHeaderView::section{background:#48494c;color:#dddddd;border:none;}";
const char *const listStyle =
    "QListWidget{background:transparent;border:1px solid #666666;color:#ffffff;}"
    "QListWidget::item{height:30px;color:#ffffff;}QListWidget::item:selected{background:#255085;}";
const QString indent = QStringLiteral("       ");
} // namespace

OvMappingEditorBase::OvMappingEditorBase(QWidget *parent, int clearInset)
    : OvDialogContentBase(parent), clearInset(clearInset)
{
    static const bool pictures = (registerMappingEditorPictures(), true);
    Q_UNUSED(pictures)
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    buildTopBar(layout);
    auto *body = new QHBoxLayout;
    body->setSpacing(12);
    listWidget = new QListWidget(this);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setFixedWidth(160);
    listWidget->setStyleSheet(QString::fromLatin1(listStyle));
    body->addWidget(listWidget);
    column = new QVBoxLayout;
    buildTable();
    column->addWidget(tableWidget, 1);
    body->addLayout(column, 1);
    layout->addLayout(body, 1);
}

QWidget *OvMappingEditorBase::createTopBar(QWidget *owner, QTabWidget *&tabs, QHBoxLayout *&row)
{
    auto *bar = new QWidget(owner);
    bar->setObjectName(QStringLiteral("widgetBk"));
    bar->setFixedHeight(32);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#widgetBk{background:#252526;}"));
    row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 6, 0);
    tabs = new QTabWidget(bar);
    tabs->setObjectName(QStringLiteral("tabWidget"));
    tabs->setFixedHeight(32);
    tabs->setStyleSheet(QStringLiteral("QTabWidget::pane {margin-top: -1px;}QTabBar::tab {min-width:100px;}"));
    row->addWidget(tabs, 1);
    return bar;
}

void OvMappingEditorBase::runInFrame(const QString &title, OvMappingEditorBase *editor)
{
    editor->fillTabs();
    OvFrameDialog dialog(title, editor, OvFrameDialog::NoButton, editor->parentWidget(), false);
    dialog.setMargin(25, 25, 25, 20);
    dialog.exec();
}

void OvMappingEditorBase::buildTopBar(QVBoxLayout *layout)
{
    QHBoxLayout *row = nullptr;
    QWidget *bar = createTopBar(this, tabWidget, row);
    btnStudy = new OvUILIB::OvToolButton(bar);
    btnStudy->setObjectName(QStringLiteral("btnStudy"));
    btnStudy->setFixedSize(20, 20);
    btnStudy->setCheckable(true);
    row->addWidget(btnStudy);
    layout->addWidget(bar);
    connect(btnStudy, &QAbstractButton::toggled, this, [this](bool on) { setModeSelectorsEnabled(on); });
}

void OvMappingEditorBase::setStudyImages(const QString &tip)
{
    btnStudy->setToolTip(tip);
    btnStudy->setAccessibleName(tip);
    OvUILIB::setCheckImageFiles(btnStudy, QStringLiteral(":/dialog/Resources/dialog/btn_midiedit_dis_nor_hot_pre.png"),
                                QStringLiteral(":/dialog/Resources/dialog/btn_selmidiedit_dis_nor_hot_pre.png"));
}

void OvMappingEditorBase::buildTable()
{
    tableWidget = new QTableWidget(0, columnCount, this);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setShowGrid(false);
    tableWidget->verticalHeader()->hide();
    tableWidget->verticalHeader()->setDefaultSectionSize(rowHeight);
    tableWidget->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tableWidget->horizontalHeader()->setFixedHeight(headerHeight);
    tableWidget->horizontalHeader()->setHighlightSections(false);
    tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableWidget->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    tableWidget->verticalScrollBar()->setSingleStep(rowHeight);
    tableWidget->setStyleSheet(QString::fromLatin1(tableStyle));
    tableWidget->viewport()->installEventFilter(createRowStripeFilter(rowHeight, tableWidget->viewport()));
    tableWidget->viewport()->installEventFilter(this);
    tableWidget->setItemDelegateForColumn(
        1, new OvModeCellDelegate(modeRole, [this] { return btnStudy && btnStudy->isChecked(); }, tableWidget));
    // The current row's selector is there for the keyboard.
    connect(tableWidget, &QTableWidget::currentCellChanged, this, [this](int row) { modeSelector(row); });
    connect(tableWidget->verticalScrollBar(), &QScrollBar::valueChanged, this, &OvMappingEditorBase::onTableScrolled);

    clearBtn = new OvUILIB::OvToolButton(tableWidget);
    clearBtn->setObjectName(QStringLiteral("clearButton"));
    clearBtn->setFixedSize(clearButtonSize, clearButtonSize);
    clearBtn->setFocusPolicy(Qt::TabFocus);
    clearBtn->setToolTip(tr("清除"));
    OvUILIB::setButtonImageFile(clearBtn, QStringLiteral(":/dialog/Resources/dialog/btn_mididelete_dis_nor_hot_press.png"));
    hideClearButton();
}

QLabel *OvMappingEditorBase::rowLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setMinimumWidth(60);
    return label;
}

void OvMappingEditorBase::warnTaken(const QString &title, const QString &holder, const QString &key,
                                    const std::function<void(bool)> &setLearnAccept)
{
    warningOpen = true;
    setLearnAccept(false);
    OvTipDlg::warning(this, title, conflictText(holder, key), OvFrameDialog::Ok);
    setLearnAccept(btnStudy->isChecked());
    warningOpen = false;
}

QPair<int, int> OvMappingEditorBase::columnWidths(int category) const
{
    return category == OvExternalControlDatas::EffectParameters ? qMakePair(240, 160) : qMakePair(380, 170);
}

QString OvMappingEditorBase::conflictText(const QString &holder, const QString &key)
{
    return tr("键值%2已被\"%1\"指令占用！").arg(holder, key);
}

void OvMappingEditorBase::fillTabs()
{
    OvExternalControlDatas *datas = OvExternalControlDatas::instance();
    const QSignalBlocker blocker(tabWidget);
    while (tabWidget->count() > 0)
        delete tabWidget->widget(0);
    for (int each : datas->categories()) {
        const int tab = tabWidget->addTab(new QWidget(tabWidget), datas->categoryName(each));
        tabWidget->tabBar()->setTabData(tab, each);
    }
    tabWidget->setCurrentIndex(0);
    on_tabWidget_currentChanged(0);
}

void OvMappingEditorBase::on_tabWidget_currentChanged(int index)
{
    hideClearButton();
    resetSelection();
    const QVariant data = tabWidget->tabBar()->tabData(index);
    if (!data.isValid() || data.toInt() < 0 || data.toInt() > 2)
        return;
    category = data.toInt();
    listWidget->setVisible(category == OvExternalControlDatas::EffectParameters);
    if (QLabel *tip = preplanTip())
        tip->setVisible(category == OvExternalControlDatas::PreplanCalls);
    if (category == OvExternalControlDatas::EffectParameters)
        fillGroups();
    else
        fillTable(category, -1);
}

void OvMappingEditorBase::fillGroups()
{
    OvExternalControlDatas *datas = OvExternalControlDatas::instance();
    {
        const QSignalBlocker blocker(listWidget);
        listWidget->clear();
        for (int group : datas->effectGroups(category))
            listWidget->addItem(QStringLiteral("  ") + datas->effectGroupName(group));
    }
    // Cleared, the list has no current row: this change fills the table.
    listWidget->setCurrentRow(0);
}

void OvMappingEditorBase::on_listWidget_currentRowChanged(int row)
{
    hideClearButton();
    resetSelection();
    const QList<int> groups = OvExternalControlDatas::instance()->effectGroups(category);
    if (row < 0 || row >= groups.size())
        return;
    fillTable(category, groups.at(row));
}

void OvMappingEditorBase::fillTable(int category, int group)
{
    OvExternalControlDatas *datas = OvExternalControlDatas::instance();
    const QSignalBlocker blocker(tableWidget);
    hideClearButton();
    tableWidget->setRowCount(0);
    const QString first = category == OvExternalControlDatas::PreplanCalls ? tr(" 预案序号") : tr(" 指令");
    tableWidget->setHorizontalHeaderLabels({indent + first, tr(" 模式"), tr(" 键值")});
    const QPair<int, int> widths = columnWidths(category);
    QHeaderView *header = tableWidget->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    tableWidget->setColumnWidth(0, widths.first);
    tableWidget->setColumnWidth(1, widths.second);
    for (int id : datas->commandIds(category, group)) {
        const int row = tableWidget->rowCount();
        tableWidget->insertRow(row);
        const RowBinding binding = rowBinding(id);
        tableWidget->setItem(row, 0, new QTableWidgetItem(indent + datas->commandName(id)));
        auto *mode = new QTableWidgetItem();
        if (binding.modeSelect)
            mode->setData(modeRole, binding.mode >= 0 && binding.mode <= 2 ? binding.mode : 0);
        tableWidget->setItem(row, 1, mode);
        auto *key = new QTableWidgetItem(binding.keyText);
        key->setData(commandRole, id);
        if (binding.keyData.isValid())
            key->setData(keyRole, binding.keyData);
        tableWidget->setItem(row, 2, key);
    }
}

ComboBoxNoWheel *OvMappingEditorBase::createModeSelector(int mode)
{
    auto *selector = new ComboBoxNoWheel;
    // Tab reaches it; the wheel stays with the table.
    selector->setFocusPolicy(Qt::StrongFocus);
    selector->setFixedWidth(96);
    const QStringList names = OvModeCellDelegate::modeNames();
    for (int each = 0; each < names.size(); ++each)
        selector->addItem(names.at(each), each);
    selector->setCurrentIndex(mode);
    selector->setEnabled(btnStudy->isChecked());
    connect(selector, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this, selector](int index) { onSelectorChanged(selector, index); });
    return selector;
}

void OvMappingEditorBase::onSelectorChanged(ComboBoxNoWheel *selector, int index)
{
    // A selector acts on its own row: that row becomes the current one first.
    for (int row = 0; row < tableWidget->rowCount(); ++row)
        if (tableWidget->cellWidget(row, 1) == selector) {
            tableWidget->item(row, 1)->setData(modeRole, index);
            if (tableWidget->currentRow() != row)
                tableWidget->setCurrentCell(row, 0);
            break;
        }
    modeChosen(index);
}

ComboBoxNoWheel *OvMappingEditorBase::modeSelector(int row)
{
    if (auto *made = qobject_cast<ComboBoxNoWheel *>(tableWidget->cellWidget(row, 1)))
        return made;
    const QTableWidgetItem *cell = row >= 0 ? tableWidget->item(row, 1) : nullptr;
    const QVariant mode = cell ? cell->data(modeRole) : QVariant();
    if (!mode.isValid())
        return nullptr;
    ComboBoxNoWheel *selector = createModeSelector(mode.toInt());
    tableWidget->setCellWidget(row, 1, selector);
    return selector;
}

bool OvMappingEditorBase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tableWidget->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex at = tableWidget->indexAt(mouse->pos());
        // The press made the row current, and so its selector.
        if (mouse->button() == Qt::LeftButton && at.column() == 1) {
            ComboBoxNoWheel *selector = modeSelector(at.row());
            if (selector && selector->isEnabled())
                selector->showPopup();
        }
    }
    return OvDialogContentBase::eventFilter(watched, event);
}

void OvMappingEditorBase::setModeSelectorsEnabled(bool enabled)
{
    // The selectors made so far; the drawn cells follow the button.
    for (int row = 0; row < tableWidget->rowCount(); ++row)
        if (auto *selector = qobject_cast<ComboBoxNoWheel *>(tableWidget->cellWidget(row, 1)))
            selector->setEnabled(enabled);
    tableWidget->viewport()->update();
}

QTableWidgetItem *OvMappingEditorBase::keyCell(int row) const
{
    return tableWidget->item(row, 2);
}

int OvMappingEditorBase::commandOfRow(int row) const
{
    const QTableWidgetItem *cell = keyCell(row);
    return cell ? cell->data(commandRole).toInt() : noCommand;
}

int OvMappingEditorBase::rowOf(int id) const
{
    for (int row = 0; row < tableWidget->rowCount(); ++row)
        if (commandOfRow(row) == id)
            return row;
    return -1;
}

void OvMappingEditorBase::placeClearButton(int id)
{
    const int row = rowOf(id);
    if (row < 0) {
        hideClearButton();
        return;
    }
    clearCell = keyCell(row);
    moveClearButton();
}

void OvMappingEditorBase::moveClearButton()
{
    const QRect cell = tableWidget->visualItemRect(clearCell);
    const QPoint origin = tableWidget->viewport()->geometry().topLeft();
    const int x = origin.x() + cell.left() + cell.width() - clearInset;
    const int y = origin.y() + cell.top() + (cell.height() - clearButtonSize) / 2;
    // A row under the header keeps its button out of sight.
    if (y < origin.y() || !cell.isValid())
        clearBtn->move(-clearButtonSize, -clearButtonSize);
    else
        clearBtn->move(x, y);
    clearBtn->show();
    clearBtn->raise();
}

void OvMappingEditorBase::hideClearButton()
{
    clearCell = nullptr;
    clearBtn->move(-clearButtonSize, -clearButtonSize);
    clearBtn->hide();
}

void OvMappingEditorBase::onTableScrolled()
{
    if (clearCell)
        placeClearButton(clearCell->data(commandRole).toInt());
}
