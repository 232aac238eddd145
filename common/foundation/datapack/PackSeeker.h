#pragma once
// Queries over data-pack trees, e.g. every "file" pack under the media
// libraries of a project:
//
//     PackSeeker(project).children()
//         .filter(PackSeeker::either(PackSeeker::makeNameFilter("Medialibs"),
//                                    PackSeeker::makeNameFilter("AudioPlay")))
//         .descendants(false).byName("file").forEach(visit);
#include "datapack/OvDataPack.h"
#include "datapack/Seeker.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class PackSeeker : public Seeker<OvDataPack, PackSeeker>
{
public:
    explicit PackSeeker(const OvDataPack &start) : Seeker(start) {}

    // Each child of the node, in order.
    PackSeeker &children();
    // The node itself when asked, then depth first in pre-order every child
    // followed by its own descendants.
    PackSeeker &descendants(bool includeSelf);
    // Packs whose value of the key (through a binder) equals the value.
    PackSeeker &byValue(const QString &key, const QVariant &value, bool keep = true);
    // Packs whose values table holds the key.
    PackSeeker &byKey(const QString &key, bool keep = true);
    PackSeeker &byName(const QString &name, bool keep = true);
    PackSeeker &byName(const QStringList &names, bool keep = true);

    static Predicate makeNameFilter(const QString &name);
    static Predicate makeNameListFilter(const QStringList &names);
};
