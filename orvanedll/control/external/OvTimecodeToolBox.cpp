#include "control/external/OvTimecodeToolBox.h"

#include "control/external/OvTimeCodeListSetDlgSeam.h"
#include "control/external/OvTimecodeToolBoxButton.h"

#include "commands/TimeCodeSetCurrentUseOrder.h"

#include "command/OvCommandManager.h"
#include "logging/OvLogging.h"

#include <QMenu>
#include <QVBoxLayout>

OvTimecodeToolBox::OvTimecodeToolBox(QWidget *parent) : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->setSizeConstraint(QLayout::SetMinimumSize);
    m_emptyMenu = makeAddMenu(&OvTimecodeToolBox::firstIndex);
    m_pageMenu = makeAddMenu(&OvTimecodeToolBox::afterCurrent);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &OvTimecodeToolBox::showEmptyAreaMenu);
}

QMenu *OvTimecodeToolBox::makeAddMenu(int (OvTimecodeToolBox::*indexOfNew)() const)
{
    auto *menu = new QMenu(this);
    menu->setStyleSheet(OvTimecodeToolBoxButton::menuStyleSheet());
    menu->setToolTipsVisible(true);
    QAction *add = menu->addAction(tr("新建序列..."));
    connect(add, &QAction::triggered, this, [this, indexOfNew] { emit addItemAction((this->*indexOfNew)()); });
    connect(menu, &QMenu::aboutToShow, this, [add] { OvTimeCodeListSetDlgSeam::enableEntry(add); });
    return menu;
}

// Items cover the tool box; its own free area answers only while it is
// empty.
void OvTimecodeToolBox::showEmptyAreaMenu(const QPoint &at)
{
    if (count() == 0)
        m_emptyMenu->popup(mapToGlobal(at));
}

int OvTimecodeToolBox::addItem(QWidget *page, const QString &title)
{
    page->setParent(this);
    page->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(page, &QWidget::customContextMenuRequested, this,
            [this, page](const QPoint &at) { m_pageMenu->popup(page->mapToGlobal(at)); });
    auto *button = new OvTimecodeToolBoxButton(count(), title, this);
    connect(button, &OvTimecodeToolBoxButton::buttonClicked, this, &OvTimecodeToolBox::onBtnClicked);
    connect(button, &OvTimecodeToolBoxButton::checkBoxClicked, this, &OvTimecodeToolBox::onCheckBoxClicked);
    connect(button, &OvTimecodeToolBoxButton::addItemAction, this, &OvTimecodeToolBox::addItemAction);
    connect(button, &OvTimecodeToolBoxButton::editItemAction, this, &OvTimecodeToolBox::editItemAction);
    connect(button, &OvTimecodeToolBoxButton::deleteItemAction, this, &OvTimecodeToolBox::deleteItemAction);
    // The bar draws the dark rules above and below itself.
    m_layout->addWidget(button);
    m_layout->addWidget(page);
    m_buttons.append(button);
    m_pages.append(page);
    // Hidden until an item is made current (the callers do it right
    // after): showing and laying out every page of a whole project at once
    // would cost more than building them.
    page->hide();
    return count();
}

void OvTimecodeToolBox::takeItemWidgets(int index)
{
    QList<QWidget *> widgets{m_buttons.takeAt(index), m_pages.takeAt(index)};
    for (QWidget *widget : widgets) {
        m_layout->removeWidget(widget);
        widget->hide();
        widget->deleteLater();
    }
}

void OvTimecodeToolBox::removeItem(int index)
{
    if (index < 0 || index >= count()) {
        qCDebug(lcOrvane) << "OvTimecodeToolBox::removeItem -> invalid index :" << index;
        return;
    }
    takeItemWidgets(index);
    if (count() == 0) {
        m_currentIndex = -1;
        announceUseful(-1);
        return;
    }
    for (int i = 0; i < count(); ++i)
        m_buttons.at(i)->setIndex(i);
    if (index == m_currentIndex)
        setCurrentIndex(std::min(index, count() - 1));
    else if (index < m_currentIndex)
        --m_currentIndex;
    // The sequence in use is still in use where it moved to: nothing to
    // announce.
    if (index == m_usefulIndex)
        announceUseful(-1);
    else if (index < m_usefulIndex)
        --m_usefulIndex;
}

void OvTimecodeToolBox::clear()
{
    while (count() > 0)
        takeItemWidgets(0);
    m_currentIndex = -1;
    announceUseful(-1);
}

void OvTimecodeToolBox::announceUseful(int index)
{
    if (index == m_usefulIndex)
        return;
    m_usefulIndex = index;
    emit usefulItemIndexChanged(index);
}

void OvTimecodeToolBox::setCurrentIndex(int index)
{
    if (index < 0 || index >= count()) {
        qCDebug(lcOrvane) << "OvTimecodeToolBox::setCurrentIndex -> invalid index: " << index << " ,and size:" << count();
        return;
    }
    // Only what changes: a project's many items are made current once.
    for (int i = 0; i < count(); ++i) {
        const bool current = i == index;
        m_buttons.at(i)->setExpanded(current);
        if (m_pages.at(i)->isHidden() == current)
            m_pages.at(i)->setVisible(current);
        if ((m_layout->stretch(2 * i + 1) == 1) != current)
            m_layout->setStretch(2 * i + 1, current ? 1 : 0);
    }
    m_currentIndex = index;
}

void OvTimecodeToolBox::setUsefulIndex(int index)
{
    if (index < 0 || index >= count())
        index = -1;
    for (int i = 0; i < count(); ++i)
        m_buttons.at(i)->setChecked(i == index);
    announceUseful(index);
}

OvTimecodeToolBoxButton *OvTimecodeToolBox::itemButton(int index) const
{
    return index >= 0 && index < count() ? m_buttons.at(index) : nullptr;
}

QWidget *OvTimecodeToolBox::itemWidget(int index) const
{
    return index >= 0 && index < count() ? m_pages.at(index) : nullptr;
}

void OvTimecodeToolBox::onBtnClicked(int index)
{
    if (index != m_currentIndex)
        setCurrentIndex(index);
}

void OvTimecodeToolBox::onCheckBoxClicked(int index, bool checked)
{
    OvCMD::executeCommand(std::make_shared<CmdImpl::TimeCodeCommand::SetCurrentUseOrder>(checked ? index : -1));
    // A command that did not run leaves the boxes as the in-use index says.
    for (int i = 0; i < count(); ++i)
        m_buttons.at(i)->setChecked(i == m_usefulIndex);
}
