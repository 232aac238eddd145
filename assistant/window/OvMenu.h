#pragma once
// The assistant's menu: built from item texts joined by "-" (an empty part
// is an item with an empty text), each "text#shortcut" an action named by
// its text and showing the shortcut, "separator" a separator. Items are
// remembered by their text; clicked() names the item triggered.
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QStringList>

class OvMenu : public QMenu
{
    Q_OBJECT
public:
    explicit OvMenu(QWidget *parent = nullptr);
    OvMenu(const QString &joined, QWidget *parent);
    OvMenu(const QStringList &items, QWidget *parent);
    OvMenu(const QString &joined, const QHash<QString, QMenu *> &subMenus, QWidget *parent);

    // The parts of a joined text.
    static QStringList splitItems(const QString &joined);

    void addItem(const QString &item);
    void addItems(const QString &joined);
    void addItemList(const QStringList &items);
    void addItemListWithSubMenus(const QStringList &items, const QHash<QString, QMenu *> &subMenus);
    void addSubMenu(const QString &title, QMenu *menu);

    QAction *action(const QString &text) const;
    OvMenu *subMenu(const QString &text) const;
    bool isItemChecked(const QString &text) const;
    void setItemsCheckable(const QStringList &texts);
    void setItemsChecked(const QString &joined, bool checked);
    void setItemChecked(const QString &text, bool checked);
    void setItemsEnabled(const QStringList &texts, bool enabled);
    void clearItems();
    // The remembered item texts (actions and sub-menus).
    QStringList itemTexts() const { return items.keys(); }

Q_SIGNALS:
    void clicked(const QString &text);
    void toggled(const QString &text, bool checked);

private:
    QHash<QString, QPointer<QObject>> items;
};
