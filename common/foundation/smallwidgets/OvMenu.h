#pragma once
// A menu built from item texts. A text may carry its shortcut after a "#"
// ("Open#Ctrl+O"); "separator" (or "seperator") adds a separator line. Clicks
// are reported by item text, and items can be enabled by text.
#include <QMap>
#include <QMenu>
#include <QStringList>

class OvMenu : public QMenu
{
    Q_OBJECT
public:
    explicit OvMenu(QWidget *parent = nullptr);
    // The text is split at every "-"; each part (empty ones too) is an item.
    OvMenu(const QString &text, QWidget *parent);
    OvMenu(const QStringList &texts, QWidget *parent);
    // A text that `subMenus` holds adds that sub-menu instead of an item.
    OvMenu(const QStringList &texts, const QMap<QString, QMenu *> &subMenus, QWidget *parent);

    void addItem(const QString &text);
    void addItemList(const QStringList &texts);
    void addSubMenu(const QString &title, QMenu *subMenu);
    // `names` is split at "-"; names nothing was recorded under are skipped.
    void setItemsEnabled(const QString &names, bool enabled);

    // The action or sub-menu recorded under an item text, or null.
    QObject *itemObject(const QString &text) const { return items.value(text); }

signals:
    void clicked(const QString &text);
    void toggled(const QString &text, bool checked);

private:
    QMap<QString, QObject *> items;
};
