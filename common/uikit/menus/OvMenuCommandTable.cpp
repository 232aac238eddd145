#include "menus/OvMenuCommandTable.h"

#include "msgbus/OvMsgEngine.h"

#include <any>
#include <map>

namespace {
// Lives for the whole process; handlers leave it only when taken out.
std::map<int, std::function<void()>> &menuCommandTable()
{
    static std::map<int, std::function<void()>> table;
    return table;
}
}

bool registerMenuCommand(int id, std::function<void()> handler)
{
    return menuCommandTable().emplace(id, std::move(handler)).second;
}

bool unregisterMenuCommand(int id)
{
    return menuCommandTable().erase(id) != 0;
}

bool hasMenuCommand(int id)
{
    return menuCommandTable().count(id) != 0;
}

bool runRegisteredMenuCommand(int id)
{
    auto &table = menuCommandTable();
    const auto it = table.find(id);
    if (it == table.end())
        return false;
    // A copy, so that a handler that registers further ids stays alive.
    const std::function<void()> handler = it->second;
    if (handler)
        handler();
    return true;
}

void sendMenuCommandMessage(int id)
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(OvMenuCommands::kMenuCommandMessage, std::any(int(id)), false);
}

void runMenuCommand(int id)
{
    if (!runRegisteredMenuCommand(id))
        sendMenuCommandMessage(id);
}
