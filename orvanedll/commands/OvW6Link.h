#pragma once
// What loading the library does for the W6 processor, run once from the
// early singletons: the W6 manager logs through the log list, writes the
// programs of the W6 real stage and then of the W6 preview stage after a
// connection, and pushes stored ports as port commands; the main window's
// connection message (1109) reaches its device.
namespace OvW6Link {

void link();

} // namespace OvW6Link
