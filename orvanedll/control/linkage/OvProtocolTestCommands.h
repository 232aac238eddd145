#pragma once
// The fixed heads of the central-control frames that the protocol test
// page composes, by command key: the frame start 0x14, then (where the
// head is long enough) class, command and the frame's total length, low
// byte first. Keys 11 to 13 leave class, command or length to the
// parameters. Built once, read only.
#include <QList>
#include <QMap>

const QMap<int, QList<int>> &protocolTestCommands();
