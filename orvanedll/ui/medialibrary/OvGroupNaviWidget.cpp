#include "ui/medialibrary/OvGroupNaviWidget.h"

#include "ui/mainwindow/OvListWidget.h"
#include "ui/medialibrary/OvGroupNaviItem.h"

#include "media/OvMediaGroup.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

int g_iconCounter = 0;
bool g_tileDrawn = false;
const QColor stripColour(29, 29, 29);

const char *listStyle =
    "QListWidget{background:#212226;border:none;}"
    "QListWidget::item{min-height:30px;color:rgb(124,128,140);}"
    "QListWidget::item:selected{background:#255085;color:white;}"
    "QListWidget::item:hover{background:#3c3d41;}";

OvUILIB::OvToolButton *pictureButton(const char *name, int height, const QString &picture, QWidget *parent)
{
    auto *button = new OvUILIB::OvToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedHeight(height);
    OvUILIB::setButtonImageFile(button, picture);
    return button;
}

QLabel *sideStrip(const char *name, QWidget *parent)
{
    auto *strip = new QLabel(parent);
    strip->setObjectName(QLatin1String(name));
    strip->setMinimumWidth(13);
    strip->setMaximumWidth(17);
    strip->setStyleSheet(QStringLiteral("background:#1d1d1d;"));
    // The bar paints the strips itself.
    strip->setAttribute(Qt::WA_NoSystemBackground);
    strip->setAutoFillBackground(false);
    return strip;
}

// The tile over the side strips: a rounded square on the strip colour.
QPixmap drawnTile()
{
    QPixmap tile(17, 15);
    tile.fill(stripColour);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 41));
    painter.drawRoundedRect(QRectF(2, 1, 13, 13), 3, 3);
    return tile;
}

} // namespace

OvGroupNaviWidget::OvGroupNaviWidget(QWidget *parent) : QWidget(parent)
{
    buildForm();
    m_tile = QPixmap(QStringLiteral(":/groupnavi/Resources/GroupNavi/image_fangge.png"));
    connect(m_up, &QPushButton::clicked, this, &OvGroupNaviWidget::onBtnUpClicked);
    connect(m_down, &QPushButton::clicked, this, &OvGroupNaviWidget::onBtnDownClicked);
    connect(m_addGroup, &QPushButton::clicked, this, &OvGroupNaviWidget::onAddGroup);
    connect(m_list, &QListWidget::currentRowChanged, this, &OvGroupNaviWidget::onCurrentItemChanged);
}

OvGroupNaviWidget::~OvGroupNaviWidget() = default;

void OvGroupNaviWidget::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvGroupNaviWidget"));
    resize(160, 374);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_addGroup = pictureButton("btnAddGroup", 39,
                               QStringLiteral(":/groupnavi/Resources/GroupNavi/btn_add_label_dis_nor_hot_press.png"), this);
    m_addGroup->setText(QStringLiteral("    ") + tr("添加资源标签"));
    // The text sits beside the strip's plus sign.
    OvUILIB::setImagePainters(
        m_addGroup, QImage(QStringLiteral(":/groupnavi/Resources/GroupNavi/btn_add_label_dis_nor_hot_press.png")), {},
        [](QPainter &painter, const QString &text) {
            painter.setPen(QColor(144, 148, 159));
            painter.drawText(painter.viewport().adjusted(18, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        });
    m_up = pictureButton("btnUp", 17, QStringLiteral(":/groupnavi/Resources/GroupNavi/btn_pull_up_dis_nor_hot_press.png"),
                         this);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    m_left = sideStrip("label_left", this);
    m_list = new OvListWidget(this);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setDragEnabled(true);
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->setDefaultDropAction(Qt::MoveAction);
    m_list->setAlternatingRowColors(false);
    m_list->setStyleSheet(QLatin1String(listStyle));
    m_right = sideStrip("label_right", this);
    row->addWidget(m_left);
    row->addWidget(m_list);
    row->addWidget(m_right);
    m_down = pictureButton("btnDown", 17,
                           QStringLiteral(":/groupnavi/Resources/GroupNavi/btn_drop_down_dis_nor_hot_press.png"), this);
    layout->addWidget(m_addGroup);
    layout->addWidget(m_up);
    layout->addLayout(row);
    layout->addWidget(m_down);
    m_scrollBar = m_list->verticalScrollBar();
}

int OvGroupNaviWidget::iconCounter()
{
    return g_iconCounter;
}

QString OvGroupNaviWidget::iconPath(int index)
{
    return QStringLiteral(":/groupnavi/Resources/GroupNavi/icon_%1.png").arg(index + 1);
}

QList<OvGroupNaviItem *> OvGroupNaviWidget::tabs() const
{
    QMutexLocker lock(&m_tabMutex);
    return m_tabs;
}

OvGroupNaviItem *OvGroupNaviWidget::addTab(OvMediaGroup *group)
{
    auto *tab = new OvGroupNaviItem(group, this);
    tab->setCommandFunction(m_command);
    auto *row = new QListWidgetItem(QIcon(iconPath(g_iconCounter)), group ? group->name() : QString());
    row->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    g_iconCounter = (g_iconCounter + 1) % iconCount;
    m_list->addItem(row);
    m_list->setItemWidget(row, tab);
    if (m_list->count() == 1)
        m_list->setCurrentRow(0);
    {
        QMutexLocker lock(&m_tabMutex);
        m_tabs.append(tab);
    }
    connect(tab, &OvGroupNaviItem::editName, this, &OvGroupNaviWidget::onEditName);
    connect(tab, &OvGroupNaviItem::clicked, this, &OvGroupNaviWidget::onGroupSelected);
    return tab;
}

void OvGroupNaviWidget::removeTab(const QString &name)
{
    const QList<QListWidgetItem *> rows = m_list->findItems(name, Qt::MatchExactly);
    if (rows.isEmpty())
        return;
    const int row = m_list->row(rows.first());
    OvGroupNaviItem *tab = qobject_cast<OvGroupNaviItem *>(m_list->itemWidget(rows.first()));
    {
        QMutexLocker lock(&m_tabMutex);
        if (tab)
            m_tabs.removeAll(tab);
        else if (row < m_tabs.size())
            m_tabs.removeAt(row);
    }
    if (m_current == tab)
        m_current = nullptr;
    delete m_list->takeItem(row);
    delete tab;
    g_iconCounter = qMax(0, g_iconCounter - 1);
}

QString OvGroupNaviWidget::tabName(int row) const
{
    if (row < 0 || row >= m_list->count())
        return {};
    const auto *tab = qobject_cast<OvGroupNaviItem *>(m_list->itemWidget(m_list->item(row)));
    return tab ? tab->name() : QString();
}

OvMediaGroup *OvGroupNaviWidget::groupAt(int row) const
{
    if (row < 0 || row >= m_list->count())
        return nullptr;
    const auto *tab = qobject_cast<OvGroupNaviItem *>(m_list->itemWidget(m_list->item(row)));
    return tab ? tab->group() : nullptr;
}

QString OvGroupNaviWidget::currentGroupName() const
{
    return tabName(m_list->currentRow());
}

void OvGroupNaviWidget::selectTabByName(const QString &name)
{
    for (int row = 0; row < m_list->count(); ++row)
        if (tabName(row) == name)
            m_list->setCurrentRow(row);
}

bool OvGroupNaviWidget::selectTabOf(const OvMediaGroup *group)
{
    for (int row = 0; row < m_list->count(); ++row)
        if (group && groupAt(row) == group) {
            m_list->setCurrentRow(row);
            return true;
        }
    return false;
}

void OvGroupNaviWidget::selectTab(int index)
{
    const QList<OvGroupNaviItem *> all = tabs();
    if (index >= 0 && index < all.size())
        highlightTab(all.at(index), true);
}

int OvGroupNaviWidget::rowOf(const OvGroupNaviItem *tab) const
{
    for (int row = 0; row < m_list->count(); ++row)
        if (m_list->itemWidget(m_list->item(row)) == tab)
            return row;
    return -1;
}

void OvGroupNaviWidget::markCurrent(OvGroupNaviItem *tab)
{
    if (m_current)
        m_current->setSelected(false);
    m_current = tab;
    if (tab)
        tab->setSelected(true);
}

void OvGroupNaviWidget::onCurrentItemChanged(int row)
{
    if (row < 0)
        return;
    markCurrent(qobject_cast<OvGroupNaviItem *>(m_list->itemWidget(m_list->item(row))));
    emit currentChanged(row);
}

void OvGroupNaviWidget::highlightTab(OvGroupNaviItem *tab, bool announce)
{
    if (!tab || tab == m_current)
        return;
    markCurrent(tab);
    if (announce && isVisible())
        emit currentChanged(rowOf(tab));
}

void OvGroupNaviWidget::onGroupSelected()
{
    highlightTab(qobject_cast<OvGroupNaviItem *>(sender()), true);
}

void OvGroupNaviWidget::onBtnUpClicked()
{
    m_scrollBar->setValue(m_scrollBar->value() - m_scrollBar->pageStep());
}

void OvGroupNaviWidget::onBtnDownClicked()
{
    m_scrollBar->setValue(m_scrollBar->value() + m_scrollBar->pageStep());
}

void OvGroupNaviWidget::onAddGroup()
{
    emit addGroupClicked();
}

void OvGroupNaviWidget::onEditName(const QString &name)
{
    if (QListWidgetItem *row = m_list->currentItem())
        row->setText(name);
}

void OvGroupNaviWidget::onSetListWidgetItemIcon(const QString &path)
{
    if (QListWidgetItem *row = m_list->currentItem())
        row->setIcon(QIcon(path));
}

void OvGroupNaviWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!g_tileDrawn) {
        m_tile = drawnTile();
        g_tileDrawn = true;
    }
    QPainter painter(this);
    for (const QLabel *strip : {m_left, m_right}) {
        painter.fillRect(strip->geometry(), stripColour);
        painter.drawTiledPixmap(strip->geometry(), m_tile);
    }
}
