#include "displays/W6MonitorManager.h"

#include "displays/OvMonitorItem.h"
#include "shell/st_MonitorInfoStru.h"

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
    if (m_cards.isValid()) {
        OvDataPack cards = m_cards.clone();
        cards.setName(QStringLiteral("Cards"));
        pack.appendChild(cards);
    }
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
        m_cards = cards.clone();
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
