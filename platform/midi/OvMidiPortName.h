#pragma once
// The system's port names as the user sees them. ALSA names a port
// "client:port 20:0" and JACK "client:port"; the numbers change with every
// plug-in, so they are dropped, and a port named after its client (an
// "APC40 mkII:APC40 mkII MIDI 1") reads as the client's name. The program's
// own clients all begin with ownClientPrefix and are hidden from its lists,
// so opening every input never creates an output it would open in turn.
#include <QString>

namespace OvMidiPortName {

constexpr const char *ownClientPrefix = "Orvane MIDI";

QString normalised(const QString &systemName);
bool isOwn(const QString &systemName);

} // namespace OvMidiPortName
