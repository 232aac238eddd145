#pragma once
// The keys the settings pages edit, with the value each has before the
// operator sets one and the station roles that take it from a station that
// directs them (2 master, 4 backup, 8 slave, 16 display). Machine-bound keys
// (the adapter, the cache folder, the station's name, start-up and shut-down,
// crash dumps, the cloud identity) are shared with no role. The passwords and
// the user list are secrets: never listed, never sent, never taken from a
// peer.
#include <QString>
#include <QVariant>

#include <vector>

class OvConfiger;

class OvSettingsKeyTable
{
public:
    struct Key
    {
        const char *name;
        QVariant defaultValue;
        quint32 roles;
    };

    static const std::vector<Key> &keys();
    static const std::vector<QString> &secretKeys();
    // Registers every key not yet registered by its owner (an owner's getter
    // or default stays), and marks the secrets. Safe to call again.
    static void registerIn(OvConfiger *settings);
};
