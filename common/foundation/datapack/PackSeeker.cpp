#include "datapack/PackSeeker.h"

namespace {

bool visitPackDescendants(const OvDataPack &pack, const PackSeeker::Next &next)
{
    // By index, one child handle at a time: a visitor may change the tree.
    for (int i = 0; i < pack.childCount(); ++i) {
        const OvDataPack child = pack.childAt(i);
        if (!next(child) || !visitPackDescendants(child, next))
            return false;
    }
    return true;
}

} // namespace

PackSeeker &PackSeeker::children()
{
    return addStep([](const OvDataPack &pack, const Next &next) {
        for (int i = 0; i < pack.childCount(); ++i) {
            if (!next(pack.childAt(i)))
                return false;
        }
        return true;
    });
}

PackSeeker &PackSeeker::descendants(bool includeSelf)
{
    return addStep([includeSelf](const OvDataPack &pack, const Next &next) {
        if (includeSelf && !next(pack))
            return false;
        return visitPackDescendants(pack, next);
    });
}

PackSeeker &PackSeeker::byValue(const QString &key, const QVariant &value, bool keep)
{
    return filter([key, value](const OvDataPack &pack) { return pack.value(key) == value; }, keep);
}

PackSeeker &PackSeeker::byKey(const QString &key, bool keep)
{
    return filter([key](const OvDataPack &pack) { return pack.contains(key); }, keep);
}

PackSeeker &PackSeeker::byName(const QString &name, bool keep)
{
    return filter(makeNameFilter(name), keep);
}

PackSeeker &PackSeeker::byName(const QStringList &names, bool keep)
{
    return filter(makeNameListFilter(names), keep);
}

PackSeeker::Predicate PackSeeker::makeNameFilter(const QString &name)
{
    return makeNameListFilter(QStringList{name});
}

PackSeeker::Predicate PackSeeker::makeNameListFilter(const QStringList &names)
{
    return [names](const OvDataPack &pack) { return names.contains(pack.name()); };
}
