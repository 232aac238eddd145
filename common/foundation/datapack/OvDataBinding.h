#pragma once
// One bound key of a live object: the getter reads the object's state, the
// setter writes it. A bound key always has both closures.
#include <QVariant>

#include <functional>

struct OvDataBinding
{
    std::function<QVariant()> getter;
    std::function<void(const QVariant &)> setter;
};

// One field of a kind of record, reached through the record's address: one
// table of these serves every record of the kind, where closures would be
// made again for every object.
struct OvFieldBinding
{
    QVariant (*get)(const void *record) = nullptr;
    void (*set)(void *record, const QVariant &value) = nullptr;
};
