#pragma once
// The children of a project's root pack, by name, as the managers behind them
// give and take them. A manager installs its part when it is made; a child
// whose manager this process does not have is kept as it was loaded, so a
// project opened and saved here loses nothing that another station wrote.
// Main thread only.
#include "datapack/OvDataPack.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class OvProjectParts
{
public:
    struct Part
    {
        // The manager's pack; a null handle when the manager is absent now.
        std::function<OvDataPack()> pack;
        // Takes the child; `reload` when the open project is reloaded in place.
        std::function<void(const OvDataPack &child, bool reload)> load;
        std::function<void()> clear;
        // Starts the part of a new project from the template's child: an
        // empty pack when the template has none.
        std::function<void(const OvDataPack &templateChild)> start;
    };

    static OvProjectParts &shared();

    // The children of the root pack, in their order in the file.
    static const QStringList &childNames();

    // An empty part uninstalls.
    void install(const QString &name, const Part &part);
    bool isInstalled(const QString &name) const;

    // The child named `name`: the manager's pack, else the one kept from the
    // last load (a copy), else an empty pack of that name.
    OvDataPack pack(const QString &name) const;
    void load(const QString &name, const OvDataPack &child, bool reload);
    // A new project: the template's child (kept like a loaded one) goes to
    // the manager's start.
    void start(const QString &name, const OvDataPack &templateChild);
    // Keeps the child for the next save without handing it to its manager.
    void keep(const QString &name, const OvDataPack &child);
    void clear(const QString &name);

private:
    QHash<QString, Part> parts;
    QHash<QString, OvDataPack> kept;
};
