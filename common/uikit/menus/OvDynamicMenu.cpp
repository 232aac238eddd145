#include "menus/OvDynamicMenu.h"

#include "logging/OvLogging.h"
#include "menus/OvDynamicMenuStyle.h"
#include "menus/OvMenuCommandTable.h"
#include "widgetart/OvWidgetArt.h"

#include <QAction>
#include <QHash>

#include <algorithm>

QString OvDynamicMenu::checkMarkIconPath()
{
    return QStringLiteral(":/menu/Resources/menu/icon_gouxuan.png");
}

QString OvDynamicMenu::emptyIconPath()
{
    return QStringLiteral(":/menu/Resources/menu/icon_null.png");
}

OvDynamicMenu::OvDynamicMenu(const QString &title, int rootId, OvMenuFlagFunction enabled,
                             OvMenuFlagFunction visible, OvMenuFlagFunction marked,
                             OvMenuExecFunction fallback, QWidget *parent)
    : QMenu(title, parent), enabledFunction(std::move(enabled)), visibleFunction(std::move(visible)),
      markedFunction(std::move(marked)), fallbackFunction(std::move(fallback)),
      ownStyle(new OvDynamicMenuStyle(18)), rootItemId(rootId)
{
    OvWidgetArt::ensureLoaded();
    setStyle(ownStyle);
    setToolTipsVisible(true);
    auto root = std::make_shared<st_OvDynamicMenuItem>();
    root->id = rootId;
    root->isAction = 0;
    root->text = title;
    root->action = menuAction();
    items.emplace(rootId, root);
    connect(this, &QMenu::triggered, this, &OvDynamicMenu::onMenuActionTriggered);
}

OvDynamicMenu::OvDynamicMenu(const QString &title, int rootId, const OvMenuEntryFunctions &f, QWidget *parent)
    : OvDynamicMenu(title, rootId, f.enabled, f.visible, f.marked, f.fallback, parent)
{
    reasonFunction = f.disabledReason;
}

OvDynamicMenu::~OvDynamicMenu()
{
    // The widgets keep a plain pointer to the style until their own
    // destruction, so the sub-menus go first and this menu drops it before the
    // style is deleted.
    for (QMenu *sub : findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly))
        delete sub;
    setStyle(nullptr);
    delete ownStyle;
}

// Each picture is read once: a menu of many entries would otherwise read
// the same file for every entry.
QIcon OvDynamicMenu::iconFor(const QString &path, bool checkable) const
{
    static QHash<QString, QIcon> icons;
    const QString file = !path.isEmpty() ? path : checkable ? checkMarkIconPath() : emptyIconPath();
    auto found = icons.constFind(file);
    if (found == icons.constEnd())
        found = icons.insert(file, QIcon(file));
    return *found;
}

bool OvDynamicMenu::addItem(int parentId, int id, int isAction, const QString &text,
                            const QString &shortcut, const QString &iconPath, bool checkable)
{
    // An entry hidden at build time never appears in this menu instance.
    if (visibleFunction && !visibleFunction(id))
        return true;
    if (items.count(id)) {
        qCDebug(lcOrvane) << "菜单项添加失败:ID重复" << id;
        return false;
    }
    auto entry = std::make_shared<st_OvDynamicMenuItem>();
    entry->id = id;
    entry->isAction = isAction;
    entry->text = text;
    entry->shortcut = shortcut;
    entry->enabled = enabledFunction;
    entry->visible = visibleFunction;
    entry->marked = markedFunction;
    entry->fallback = fallbackFunction;
    entry->checkable = checkable;
    entry->icon = iconFor(iconPath, checkable);

    if (isAction == 0) {
        // Sub-menus are one level deep: always on the top level.
        QMenu *sub = addMenu(entry->icon, text);
        sub->setStyle(ownStyle);
        sub->setToolTipsVisible(true);
        entry->action = sub->menuAction();
        items.emplace(id, entry);
        return true;
    }
    const auto parent = items.find(parentId);
    if (parent == items.end() || parent->second->isAction != 0 || !parent->second->action)
        return true;
    QMenu *target = parent->second->action->menu();
    if (!target)
        return true;
    QAction *action = target->addAction(entry->icon, text);
    if (!shortcut.isEmpty()) {
        action->setShortcut(QKeySequence(shortcut, QKeySequence::PortableText));
        action->setShortcutVisibleInContextMenu(true);
    }
    action->setData(int(id));
    entry->action = action;
    items.emplace(id, entry);
    return true;
}

OvDynamicMenu::ItemPtr OvDynamicMenu::item(int id) const
{
    const auto it = items.find(id);
    return it == items.end() ? ItemPtr() : it->second;
}

QAction *OvDynamicMenu::actionOf(int id) const
{
    const ItemPtr entry = item(id);
    return entry ? entry->action : nullptr;
}

void OvDynamicMenu::refreshItems()
{
    const QIcon empty = iconFor(emptyIconPath(), false);
    for (const auto &[id, entry] : items) {
        if (!entry->action)
            continue;
        bool shown = true;
        if (entry->visible) {
            shown = entry->visible(id);
            entry->action->setVisible(shown);
        }
        if (!shown)
            continue;
        if (entry->enabled)
            entry->action->setEnabled(entry->enabled(id));
        explain(entry->action, entry->action->isEnabled(), id);
        // Menus are built for one showing, so this one-way change is enough.
        if (entry->marked && entry->checkable && !entry->marked(id))
            entry->action->setIcon(empty);
    }
    disableEmptySubMenus();
}

void OvDynamicMenu::explain(QAction *action, bool enabled, int id) const
{
    // QMenu shows only a tool tip that was set, so an enabled entry shows
    // none; the status tip holds the reason alone (toolTip() falls back to
    // the text).
    const QString reason = !enabled && reasonFunction ? reasonFunction(id) : QString();
    action->setToolTip(reason);
    action->setStatusTip(reason);
}

void OvDynamicMenu::disableEmptySubMenus()
{
    // A sub-menu that offers nothing to choose is shown disabled rather than
    // opening empty or full of disabled entries.
    for (const auto &[id, entry] : items) {
        if (entry->isAction != 0 || id == rootItemId || !entry->action || !entry->action->menu())
            continue;
        const QList<QAction *> inside = entry->action->menu()->actions();
        const bool choosable = std::any_of(inside.begin(), inside.end(), [](const QAction *a) {
            return !a->isSeparator() && a->isVisible() && a->isEnabled();
        });
        if (choosable)
            continue;
        entry->action->setEnabled(false);
        // The sub-menu's reason is what keeps its entries from being chosen.
        QStringList reasons;
        for (const QAction *a : inside)
            if (!a->isSeparator() && a->isVisible() && !a->statusTip().isEmpty() && !reasons.contains(a->statusTip()))
                reasons.append(a->statusTip());
        entry->action->setToolTip(reasons.join(QLatin1Char('\n')));
        entry->action->setStatusTip(reasons.join(QLatin1Char('\n')));
    }
}

bool OvDynamicMenu::hasEntriesToShow() const
{
    // A builder may add plain actions besides the id entries (the time-line
    // menu has only those), so those count too.
    return items.size() >= 2 || !actions().isEmpty();
}

void OvDynamicMenu::execAt(const QPoint &globalPoint)
{
    if (!hasEntriesToShow())
        return;
    refreshItems();
    exec(globalPoint);
}

void OvDynamicMenu::onMenuActionTriggered(QAction *action)
{
    ItemPtr chosen;
    for (const auto &[id, entry] : items) {
        if (entry->action == action) {
            chosen = entry;
            break;
        }
    }
    if (!chosen)
        return;
    if (runRegisteredMenuCommand(chosen->id))
        return;
    if (fallbackFunction) {
        fallbackFunction(chosen->id);
        return;
    }
    sendMenuCommandMessage(chosen->id);
}
