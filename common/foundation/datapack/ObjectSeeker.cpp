#include "datapack/ObjectSeeker.h"

namespace {

bool visitObjectDescendants(QObject *object, const ObjectSeeker::Next &next)
{
    // A copy of the child list: a visitor may add or delete children.
    const QObjectList children = object->children();
    for (QObject *child : children) {
        if (!next(child) || !visitObjectDescendants(child, next))
            return false;
    }
    return true;
}

} // namespace

ObjectSeeker &ObjectSeeker::children()
{
    return addStep([](QObject *const &object, const Next &next) {
        if (!object)
            return true;
        const QObjectList children = object->children();
        for (QObject *child : children) {
            if (!next(child))
                return false;
        }
        return true;
    });
}

ObjectSeeker &ObjectSeeker::descendants(bool includeSelf)
{
    return addStep([includeSelf](QObject *const &object, const Next &next) {
        if (!object)
            return true;
        if (includeSelf && !next(object))
            return false;
        return visitObjectDescendants(object, next);
    });
}

ObjectSeeker &ObjectSeeker::parent()
{
    return addStep([](QObject *const &object, const Next &next) {
        QObject *parent = object ? object->parent() : nullptr;
        return parent ? next(parent) : true;
    });
}

ObjectSeeker &ObjectSeeker::ancestors(bool includeSelf)
{
    return addStep([includeSelf](QObject *const &object, const Next &next) {
        if (!object)
            return true;
        if (includeSelf && !next(object))
            return false;
        for (QObject *up = object->parent(); up; up = up->parent()) {
            if (!next(up))
                return false;
        }
        return true;
    });
}

ObjectSeeker &ObjectSeeker::byClassName(const QByteArray &className, bool keep)
{
    return filter([className](QObject *const &object) { return object && object->inherits(className.constData()); },
                  keep);
}

ObjectSeeker &ObjectSeeker::byObjectName(const QString &name, bool keep)
{
    return filter([name](QObject *const &object) { return object && object->objectName() == name; }, keep);
}

QObject *ObjectSeeker::first()
{
    QObject *found = nullptr;
    stopAfterFirst();
    forEach([&found](QObject *const &object) { found = object; });
    return found;
}
