#include "ui/medialibrary/OvTabNaviWidget.h"

#include "media/OvMediaGroup.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTabBar>

OvTabNaviWidget::OvTabNaviWidget(QWidget *parent) : QWidget(parent)
{
    qRegisterMetaType<OvMediaGroup *>();
    m_tabBar = new QTabBar(this);
    m_tabBar->setObjectName(QStringLiteral("tabBar"));
    m_tabBar->setUsesScrollButtons(false);
    m_tabBar->setExpanding(false);
    m_tabBar->setDrawBase(false);
    m_tabBar->setMovable(false);
    m_tabBar->setStyleSheet(QStringLiteral(
        "QTabBar{background:#1d1d1d;}"
        "QTabBar::tab{background:#26272b;color:#9a9ea8;border:0px;border-right:1px solid #111113;"
        "padding:0px 14px;min-height:30px;}"
        "QTabBar::tab:hover{color:#ffffff;}"
        "QTabBar::tab:selected{background:#255085;color:#ffffff;}"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("OvTabNaviWidget{background:#1d1d1d;}"));
    m_addButton = new OvUILIB::OvToolButton(this);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_addButton->setProperty("buttonID", 11);
    OvUILIB::setButtonImageFile(m_addButton,
                                QStringLiteral(":/groupnavi/Resources/GroupNavi/btn_add_dis_nor_hot_press.png"));
    m_addButton->setToolTip(tr("添加素材"));
    m_addButton->raise();
    connect(m_tabBar, &QTabBar::currentChanged, this, &OvTabNaviWidget::onTabChanged);
    connect(m_addButton, &QAbstractButton::clicked, this, &OvTabNaviWidget::addBtnClicked);
}

OvTabNaviWidget::~OvTabNaviWidget()
{
    for (const QPointer<QWidget> &page : m_pages)
        delete page.data();
}

void OvTabNaviWidget::addTab(OvMediaGroup *group, QWidget *page)
{
    if (!group)
        return;
    const QString name = group->name();
    if (page)
        page->setObjectName(name);
    m_pages.append(page);
    m_groupsByName.insert(name, group);
    m_tabBar->addTab(name);
}

void OvTabNaviWidget::clear()
{
    const QSignalBlocker ownSignals(this);
    const QSignalBlocker barSignals(m_tabBar);
    while (m_tabBar->count() > 0)
        m_tabBar->removeTab(0);
}

int OvTabNaviWidget::currentIndex() const
{
    return m_tabBar->currentIndex();
}

int OvTabNaviWidget::count() const
{
    return m_tabBar->count();
}

QWidget *OvTabNaviWidget::page(int index) const
{
    if (index < 0 || index >= m_pages.size())
        return nullptr;
    return m_pages.at(index);
}

QWidget *OvTabNaviWidget::pageOfGroup(OvMediaGroup *group) const
{
    if (!group)
        return nullptr;
    return page(indexOfText(group->name()));
}

OvMediaGroup *OvTabNaviWidget::groupAt(int index) const
{
    QWidget *shown = page(index);
    return shown ? m_groupsByName.value(shown->objectName()).data() : nullptr;
}

void OvTabNaviWidget::removeTab(OvMediaGroup *group)
{
    delete takeTab(group);
}

QWidget *OvTabNaviWidget::takeTab(OvMediaGroup *group)
{
    if (!group)
        return nullptr;
    const QString name = group->name();
    const int index = indexOfText(name);
    if (index < 0)
        return nullptr;
    m_tabBar->removeTab(index);
    QWidget *removed = index < m_pages.size() ? m_pages.takeAt(index).data() : nullptr;
    m_groupsByName.remove(name);
    return removed;
}

void OvTabNaviWidget::setAddButtonEnabled(bool on)
{
    m_addButton->setVisible(on);
    m_addButton->setEnabled(on);
}

void OvTabNaviWidget::setCurrentIndex(int index)
{
    if (index >= m_tabBar->count())
        return;
    m_tabBar->setCurrentIndex(index);
    emit currentTabChanged(m_tabBar->currentIndex());
}

void OvTabNaviWidget::setCurrentTab(const QString &text)
{
    const int index = indexOfText(text);
    if (index >= 0)
        m_tabBar->setCurrentIndex(index);
}

QString OvTabNaviWidget::tabText(int index) const
{
    return m_tabBar->tabText(index);
}

int OvTabNaviWidget::indexOfText(const QString &text) const
{
    for (int i = 0; i < m_tabBar->count(); ++i)
        if (m_tabBar->tabText(i) == text)
            return i;
    return -1;
}

void OvTabNaviWidget::onTabChanged(int index)
{
    emit currentTabChanged(index);
    emit currentGroupChanged(m_groupsByName.value(m_tabBar->tabText(index)).data());
}

void OvTabNaviWidget::resizeEvent(QResizeEvent *event)
{
    const QSize size = event->size();
    m_tabBar->setGeometry(0, 0, size.width(), size.height());
    m_addButton->setGeometry(size.width() - addButtonWidth, 0, addButtonWidth, size.height());
    m_addButton->raise();
    QWidget::resizeEvent(event);
}
