#include "smallwidgets/OvMenu.h"

#include <QAction>

OvMenu::OvMenu(QWidget *parent) : QMenu(parent) {}

OvMenu::OvMenu(const QString &text, QWidget *parent) : QMenu(parent)
{
    addItemList(text.split(QLatin1Char('-')));
}

OvMenu::OvMenu(const QStringList &texts, QWidget *parent) : QMenu(parent)
{
    addItemList(texts);
}

OvMenu::OvMenu(const QStringList &texts, const QMap<QString, QMenu *> &subMenus, QWidget *parent)
    : QMenu(parent)
{
    for (const QString &text : texts) {
        if (QMenu *sub = subMenus.value(text))
            addSubMenu(text, sub);
        else
            addItem(text);
    }
}

void OvMenu::addItem(const QString &text)
{
    if (text == QLatin1String("separator") || text == QLatin1String("seperator")) {
        addSeparator();
        return;
    }
    QString itemText = text;
    QString shortcut;
    const int hash = text.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        itemText = text.left(hash);
        shortcut = text.mid(hash + 1);
    }
    auto *action = new QAction(itemText, this);
    if (!shortcut.isEmpty()) {
        action->setShortcut(QKeySequence(shortcut, QKeySequence::NativeText));
        action->setShortcutVisibleInContextMenu(true);
    }
    items.insert(itemText, action);
    connect(action, &QAction::triggered, this, [this, itemText] { emit clicked(itemText); });
    connect(action, &QAction::toggled, this, [this, itemText](bool on) { emit toggled(itemText, on); });
    addAction(action);
}

void OvMenu::addItemList(const QStringList &texts)
{
    for (const QString &text : texts)
        addItem(text);
}

void OvMenu::addSubMenu(const QString &title, QMenu *subMenu)
{
    if (!subMenu)
        return;
    subMenu->setTitle(title);
    addMenu(subMenu);
    items.insert(title, subMenu);
}

void OvMenu::setItemsEnabled(const QString &names, bool enabled)
{
    for (const QString &name : names.split(QLatin1Char('-'))) {
        QObject *object = items.value(name);
        if (!object)
            continue;
        if (object->inherits("QMenu"))
            static_cast<QMenu *>(object)->setEnabled(enabled);
        else if (auto *action = qobject_cast<QAction *>(object))
            action->setEnabled(enabled);
    }
}
