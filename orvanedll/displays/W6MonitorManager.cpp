#include "displays/W6MonitorManager.h"

#include "displays/OvMonitorItem.h"
#include "shell/st_MonitorInfoStru.h"
#include "w6/W6CardsManager.h"

#include <mutex>

W6MonitorManager *W6MonitorManager::instance()
{
    static W6MonitorManager *manager = nullptr;
    static std::once_flag once;
    std::call_once(once, [] { manager = new W6MonitorManager; });
    return manager;
}

OvDataPack W6MonitorManager::toPack()
{
    OvDataPack pack;
    pack.setName(QStringLiteral("W6"));
    pack.appendChild(screensPack());
    if (!W6CardsManager::instance()->isEmpty())
        pack.appendChild(W6CardsManager::instance()->toPack());
    return pack;
}

void W6MonitorManager::loadPack(OvDataPack pack)
{
    const OvDataPack layout = namedChild(pack, QStringLiteral("W6"));
    if (!layout.isValid())
        return;
    const OvDataPack screenPack = namedChild(layout, QStringLiteral("Screens"));
    if (screenPack.isValid())
        loadScreens(screenPack);
    const OvDataPack cards = namedChild(layout, QStringLiteral("Cards"));
    if (cards.isValid())
        W6CardsManager::instance()->loadFromPack(cards);
}

void W6MonitorManager::loadScreens(OvDataPack pack)
{
    for (const OvDataPack &child : pack.children()) {
        st_W6MonitorInfoStru record;
        record.fromPack(child);
        // A stored name is kept; an empty one, or one another screen has
        // already, gives way to the next free default name.
        const bool taken = std::any_of(screens().cbegin(), screens().cend(), [&](OvMonitorItem *screen) {
            return screen->getInfo().name == record.name;
        });
        if (record.name.trimmed().isEmpty() || taken)
            record.name = newScreenName();
        if (registry())
            announceShown(registry()->createScreen(record));
    }
}
