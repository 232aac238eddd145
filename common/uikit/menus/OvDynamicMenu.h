#pragma once
// A menu whose entries are identified by integer ids. It is built afresh for
// every showing by a builder of OvMenuManager; right before it opens every
// entry's visibility, enabled state and check mark are taken from the four
// functions its owner gave. A chosen id goes to the menu command table, else
// to the menu's fallback, else out as bus message 1006.
#include "menus/OvDynamicMenuItem.h"

#include <QMenu>
#include <map>
#include <memory>

class OvDynamicMenuStyle;

class OvDynamicMenu : public QMenu
{
    Q_OBJECT
public:
    using ItemPtr = std::shared_ptr<st_OvDynamicMenuItem>;

    static QString checkMarkIconPath();
    static QString emptyIconPath();

    OvDynamicMenu(const QString &title, int rootId, OvMenuFlagFunction enabled,
                  OvMenuFlagFunction visible, OvMenuFlagFunction marked,
                  OvMenuExecFunction fallback, QWidget *parent = nullptr);
    OvDynamicMenu(const QString &title, int rootId, const OvMenuEntryFunctions &functions,
                  QWidget *parent = nullptr);
    // Why a disabled entry cannot be chosen; set before refreshItems.
    void setDisabledReason(OvMenuTextFunction reason) { reasonFunction = std::move(reason); }
    ~OvDynamicMenu() override;

    // Adds one entry; false only when the id is already in the menu.
    bool addItem(int parentId, int id, int isAction, const QString &text,
                 const QString &shortcut = QString(), const QString &iconPath = QString(),
                 bool checkable = false);
    // Refreshes every entry, then runs the menu modally at the point.
    void execAt(const QPoint &globalPoint);
    // The refresh step of execAt: visibility, enabled state, check icons and
    // the reasons of disabled entries; a sub-menu without an entry to choose
    // is disabled, with its entries' reasons.
    void refreshItems();
    // Whether execAt would show anything.
    bool hasEntriesToShow() const;

    int rootId() const { return rootItemId; }
    const std::map<int, ItemPtr> &entries() const { return items; }
    ItemPtr item(int id) const;
    QAction *actionOf(int id) const;
    OvDynamicMenuStyle *menuStyle() const { return ownStyle; }

public slots:
    void onMenuActionTriggered(QAction *action);

private:
    QIcon iconFor(const QString &path, bool checkable) const;
    void disableEmptySubMenus();
    void explain(QAction *action, bool enabled, int id) const;

    std::map<int, ItemPtr> items;
    OvMenuFlagFunction enabledFunction;
    OvMenuFlagFunction visibleFunction;
    OvMenuFlagFunction markedFunction;
    OvMenuExecFunction fallbackFunction;
    OvMenuTextFunction reasonFunction;
    OvDynamicMenuStyle *ownStyle;
    int rootItemId;
};
