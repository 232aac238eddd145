#include "shell/OvShortCutHandler.h"

OvShortCutHandler::OvShortCutHandler(QWidget *receiver, QObject *parent)
    : QObject(parent), receiverWidget(receiver)
{
    if (receiver)
        connect(receiver, &QObject::destroyed, this, &OvShortCutHandler::onReceiverDestroyed);
}

OvShortCutHandler::~OvShortCutHandler() = default;

bool OvShortCutHandler::addShortcut(const QString &name, const QKeySequence &key,
                                    std::function<void()> function, bool applicationWide, bool autoRepeat)
{
    if (!receiverWidget || entryTable.contains(name))
        return false;
    auto entry = std::make_shared<OvShortCutEntry>();
    entry->name = name;
    entry->function = std::move(function);
    entry->applicationWide = applicationWide;
    auto *shortcut = new QShortcut(key, receiverWidget);
    shortcut->setContext(applicationWide ? Qt::ApplicationShortcut : Qt::WidgetWithChildrenShortcut);
    shortcut->setAutoRepeat(autoRepeat);
    entry->shortcut = shortcut;
    // The connection holds the entry weakly: removing the entry destroys the
    // shortcut and with it the connection.
    std::weak_ptr<OvShortCutEntry> weak = entry;
    connect(shortcut, &QShortcut::activated, this, [this, weak] {
        OvShortCutEntryPtr fired = weak.lock();
        if (!fired)
            return;
        if (fired->function)
            fired->function();
        else
            onActivated(fired);
    });
    entryTable.insert(name, entry);
    return true;
}

bool OvShortCutHandler::addShortcut(const QString &name, const QKeySequence &key, std::function<void()> function)
{
    return addShortcut(name, key, std::move(function), false, true);
}

bool OvShortCutHandler::addShortcut(const QString &name, const QKeySequence &key)
{
    return addShortcut(name, key, std::function<void()>(), false, true);
}

bool OvShortCutHandler::removeShortcut(const QString &name)
{
    return entryTable.remove(name) > 0;
}

void OvShortCutHandler::setShortcutsEnabled(const QStringList &names, bool enabled, bool invert)
{
    for (const OvShortCutEntryPtr &entry : qAsConst(entryTable)) {
        if (entry->shortcut && names.contains(entry->name) != invert)
            entry->shortcut->setEnabled(enabled);
    }
}

void OvShortCutHandler::setShortcutEnabled(const QString &name, bool enabled)
{
    const OvShortCutEntryPtr entry = entryTable.value(name);
    if (entry && entry->shortcut)
        entry->shortcut->setEnabled(enabled);
}

void OvShortCutHandler::onActivated(const OvShortCutEntryPtr &)
{
}

void OvShortCutHandler::setFilter(Filter newFilter)
{
    filter = std::move(newFilter);
}

void OvShortCutHandler::refreshEnabled()
{
    if (!filter)
        return;
    for (const OvShortCutEntryPtr &entry : qAsConst(entryTable)) {
        if (entry->shortcut)
            entry->shortcut->setEnabled(filter(entry->name));
    }
}

OvShortCutEntryPtr OvShortCutHandler::find(const QString &name) const
{
    return entryTable.value(name);
}

QList<OvShortCutEntryPtr> OvShortCutHandler::entries() const
{
    return entryTable.values();
}

void OvShortCutHandler::onReceiverDestroyed()
{
    receiverWidget = nullptr;
    emit receiverGone(this);
}
