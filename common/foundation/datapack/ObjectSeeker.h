#pragma once
// Queries over trees of QObjects (parent and children), e.g. the nearest
// ancestor widget of a class:
//
//     auto *view = qobject_cast<QGraphicsView *>(
//         ObjectSeeker(widget).ancestors(true).byClassName("QGraphicsView").first());
#include "datapack/Seeker.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class ObjectSeeker : public Seeker<QObject *, ObjectSeeker>
{
public:
    explicit ObjectSeeker(QObject *start) : Seeker(start) {}

    // Each child object, in the framework's child order.
    ObjectSeeker &children();
    ObjectSeeker &descendants(bool includeSelf);
    // The parent object; a top-level object produces nothing.
    ObjectSeeker &parent();
    // The object itself when asked, then its parent, the parent's parent, ...
    ObjectSeeker &ancestors(bool includeSelf);
    // Objects that inherit the class of that name (base classes match).
    ObjectSeeker &byClassName(const QByteArray &className, bool keep = true);
    ObjectSeeker &byObjectName(const QString &name, bool keep = true);

    // The first object that reaches the end of the chain, or null.
    QObject *first();
};
