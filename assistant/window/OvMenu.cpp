#include "window/OvMenu.h"

#include <QKeySequence>

OvMenu::OvMenu(QWidget *parent)
    : QMenu(parent)
{
}

OvMenu::OvMenu(const QString &joined, QWidget *parent)
    : QMenu(parent)
{
    addItems(joined);
}

OvMenu::OvMenu(const QStringList &list, QWidget *parent)
    : QMenu(parent)
{
    addItemList(list);
}

OvMenu::OvMenu(const QString &joined, const QHash<QString, QMenu *> &subMenus, QWidget *parent)
    : QMenu(parent)
{
    addItemListWithSubMenus(splitItems(joined), subMenus);
}

QStringList OvMenu::splitItems(const QString &joined)
{
    return joined.split(QLatin1Char('-'));
}

void OvMenu::addItem(const QString &item)
{
    if (item == QLatin1String("separator") || item == QLatin1String("seperator")) {
        addSeparator();
        return;
    }
    const int mark = item.indexOf(QLatin1Char('#'));
    const QString text = mark < 0 ? item : item.left(mark);
    const QString shortcut = mark < 0 ? QString() : item.mid(mark + 1);
    auto *made = new QAction(text, this);
    if (!shortcut.isEmpty())
        made->setShortcut(QKeySequence(shortcut));
    connect(made, &QAction::triggered, this, [this, text] { emit clicked(text); });
    connect(made, &QAction::toggled, this, [this, text](bool checked) { emit toggled(text, checked); });
    items.insert(text, made);
    addAction(made);
}

void OvMenu::addItems(const QString &joined)
{
    addItemList(splitItems(joined));
}

void OvMenu::addItemList(const QStringList &list)
{
    for (const QString &item : list)
        addItem(item);
}

void OvMenu::addItemListWithSubMenus(const QStringList &list, const QHash<QString, QMenu *> &subMenus)
{
    for (const QString &item : list) {
        QMenu *menu = subMenus.value(item);
        if (menu)
            addSubMenu(item, menu);
        else
            addItem(item);
    }
}

void OvMenu::addSubMenu(const QString &title, QMenu *menu)
{
    menu->setTitle(title);
    addMenu(menu);
    items.insert(title, menu);
}

QAction *OvMenu::action(const QString &text) const
{
    return qobject_cast<QAction *>(items.value(text).data());
}

OvMenu *OvMenu::subMenu(const QString &text) const
{
    return qobject_cast<OvMenu *>(items.value(text).data());
}

bool OvMenu::isItemChecked(const QString &text) const
{
    const QAction *found = action(text);
    return found && found->isChecked();
}

void OvMenu::setItemsCheckable(const QStringList &texts)
{
    for (const QString &text : texts)
        if (QAction *found = action(text))
            found->setCheckable(true);
}

void OvMenu::setItemsChecked(const QString &joined, bool checked)
{
    for (const QString &text : splitItems(joined))
        setItemChecked(text, checked);
}

void OvMenu::setItemChecked(const QString &text, bool checked)
{
    if (QAction *found = action(text))
        found->setChecked(checked);
}

void OvMenu::setItemsEnabled(const QStringList &texts, bool enabled)
{
    for (const QString &text : texts) {
        QObject *item = items.value(text).data();
        if (auto *menu = qobject_cast<QMenu *>(item))
            menu->setEnabled(enabled);
        else if (auto *found = qobject_cast<QAction *>(item))
            found->setEnabled(enabled);
    }
}

void OvMenu::clearItems()
{
    clear();
    items.clear();
}
