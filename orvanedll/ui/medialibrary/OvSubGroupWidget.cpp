#include "ui/medialibrary/OvSubGroupWidget.h"

#include "ui/medialibrary/OvSubGroupItem.h"

#include "kit/OvOrderListWidget.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QFrame>
#include <QListWidgetItem>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

OvSubGroupWidget::OvSubGroupWidget(QWidget *parent) : QWidget(parent)
{
    setupUi();
    m_scrollBar = m_list->verticalScrollBar();
    connect(m_btnUp, &QAbstractButton::clicked, this, &OvSubGroupWidget::onBtnUpClicked);
    connect(m_btnDown, &QAbstractButton::clicked, this, &OvSubGroupWidget::onBtnDownClicked);
    connect(m_btnAdd, &QAbstractButton::clicked, this, &OvSubGroupWidget::onBtnAddClicked);
    connect(m_list, &QListWidget::currentRowChanged, this, &OvSubGroupWidget::onCurrentItemChanged);
    connect(m_list, &OvUILIB::OvOrderListWidget::itemPosChanged, this, &OvSubGroupWidget::itemOrderChanged);
    OvUILIB::setButtonImageFile(m_btnAdd,
                                QStringLiteral(":/groupnavi/Resources/GroupNavi/btn_addfile_dis_nor_hot_press.png"));
    OvUILIB::setButtonImageFile(m_btnUp,
                                QStringLiteral(":/groupnavi/Resources/GroupNavi/btn_frontpage_dis_nor_hot_press.png"));
    OvUILIB::setButtonImageFile(m_btnDown,
                                QStringLiteral(":/groupnavi/Resources/GroupNavi/btn_fellowpage_dis_nor_hot_press.png"));
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

OvSubGroupWidget::~OvSubGroupWidget() = default;

void OvSubGroupWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvSubGroupWidget"));
    resize(94, 288);
    setAcceptDrops(true);
    setStyleSheet(QString());
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_frame->setStyleSheet(QStringLiteral(
        "QFrame#frame{border-right:1px solid #000000; background:rgb(40,43,53);}\nbackground:transparent;"));
    auto *column = new QVBoxLayout(m_frame);
    column->setObjectName(QStringLiteral("verticalLayout_3"));
    column->setSpacing(5);
    column->setContentsMargins(2, 0, 2, 0);
    m_btnAdd = new OvUILIB::OvToolButton(m_frame);
    m_btnAdd->setObjectName(QStringLiteral("btnAdd"));
    m_btnAdd->setFixedHeight(30);
    m_btnAdd->setStyleSheet(QStringLiteral("font: 14pt \"微软雅黑\";"));
    column->addWidget(m_btnAdd);
    m_btnUp = new OvUILIB::OvToolButton(m_frame);
    m_btnUp->setObjectName(QStringLiteral("btnUp"));
    m_btnUp->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_btnUp->setFixedHeight(12);
    column->addWidget(m_btnUp);
    m_list = new OvUILIB::OvOrderListWidget(m_frame);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setTabKeyNavigation(false);
    m_list->setProperty("showDropIndicator", QVariant(true));
    m_list->setDragEnabled(true);
    m_list->setDragDropMode(QAbstractItemView::DragDrop);
    m_list->setDefaultDropAction(Qt::MoveAction);
    m_list->setStyleSheet(QStringLiteral(
        "QListWidget{background:transparent;border:0px;outline:0px;padding-left:1px;padding-right:1px;}"
        "QListWidget::item{min-height:22px;color:rgb(124, 128, 140);}"
        "QListWidget::item:selected{color:#ffffff;}"));
    column->addWidget(m_list);
    m_btnDown = new OvUILIB::OvToolButton(m_frame);
    m_btnDown->setObjectName(QStringLiteral("btnDown"));
    m_btnDown->setFixedHeight(12);
    column->addWidget(m_btnDown);
    outer->addWidget(m_frame);
    retranslateUi();
}

void OvSubGroupWidget::retranslateUi()
{
    setWindowTitle(tr("OvSubGroupWidget"));
    m_btnAdd->setText(tr("＋"));
    m_btnAdd->setToolTip(tr("添加分组"));
    m_btnUp->setToolTip(tr("上一页"));
    m_btnDown->setToolTip(tr("下一页"));
}

OvSubGroupItem *OvSubGroupWidget::addItem(const QString &name)
{
    auto *item = new QListWidgetItem(name, m_list);
    auto *entry = new OvSubGroupItem(name);
    connect(entry, &OvSubGroupItem::dragEntered, this, &OvSubGroupWidget::dragEnterSlot);
    m_list->setItemWidget(item, entry);
    return entry;
}

OvSubGroupItem *OvSubGroupWidget::entryAt(int row) const
{
    QListWidgetItem *item = m_list->item(row);
    return item ? qobject_cast<OvSubGroupItem *>(m_list->itemWidget(item)) : nullptr;
}

void OvSubGroupWidget::onBtnUpClicked()
{
    m_scrollBar->setValue(m_scrollBar->value() - m_scrollBar->pageStep());
}

void OvSubGroupWidget::onBtnDownClicked()
{
    m_scrollBar->setValue(m_scrollBar->value() + m_scrollBar->pageStep());
}

void OvSubGroupWidget::onBtnAddClicked()
{
    emit addGroupClicked();
}

void OvSubGroupWidget::highlightRow(int row)
{
    OvSubGroupItem *entry = entryAt(row);
    if (!entry)
        return;
    if (m_highlighted)
        m_highlighted->setHighlighted(false);
    entry->setHighlighted(true);
    m_highlighted = entry;
    emit currentChanged(row);
}

void OvSubGroupWidget::onCurrentItemChanged(int row)
{
    if (row >= 0)
        highlightRow(row);
}

void OvSubGroupWidget::onAddItems(OvMediaGroup *) {}

void OvSubGroupWidget::dragEnterSlot(const QString &name)
{
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->text() != name)
            continue;
        highlightRow(row);
        m_list->setCurrentRow(row);
    }
}

void OvSubGroupWidget::removeRow(int row)
{
    QListWidgetItem *item = m_list->item(row);
    if (!item)
        return;
    QWidget *entry = m_list->itemWidget(item);
    if (entry == m_highlighted)
        m_highlighted = nullptr;
    delete m_list->takeItem(row);
    delete entry;
    if (m_list->count() == 0) {
        m_highlighted = nullptr;
        emit currentChanged(-1);
    }
}

void OvSubGroupWidget::removeItemNamed(const QString &name)
{
    const QList<QListWidgetItem *> found = m_list->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty())
        removeRow(m_list->row(found.first()));
}

void OvSubGroupWidget::clearItems()
{
    const QSignalBlocker block(this);
    while (m_list->count() > 0)
        removeRow(0);
}
