#pragma once
// The process-wide table of menu commands: any subsystem enters a handler for
// a menu command id, and every menu, tool-bar button, shortcut or remote
// command runs the id through it. Ids nobody handles go out as bus message
// 1006 (sent synchronously, value: the id as int). Main thread only.
#include <functional>

namespace OvMenuCommands {
// Bus message of a menu command that neither the table nor a fallback took.
constexpr int kMenuCommandMessage = 1006;
}

// Enters the handler under the id; the first registration of an id stays.
// Returns false when the id already had a handler.
bool registerMenuCommand(int id, std::function<void()> handler);
// Takes the id's handler out again, for one that goes away before the
// process ends (its id then goes out on the bus once more). Returns false
// when the id had none.
bool unregisterMenuCommand(int id);
// Runs the id without a menu: the table's handler, else message 1006.
void runMenuCommand(int id);
// Runs the table's handler of the id; false when there is none.
bool runRegisteredMenuCommand(int id);
bool hasMenuCommand(int id);
// Sends message 1006 with the id, synchronously.
void sendMenuCommandMessage(int id);
