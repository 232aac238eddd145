#pragma once
// Handles on automation objects and chained queries over them: from a root
// object through named sub-objects, the converters' own steps and the items
// of collections, to the objects a caller visits. Null objects end their
// branch of a chain silently, so a chain that breaks anywhere yields nothing.
#include "datapack/Seeker.h"
#include "officeauto/OvAutomationObject.h"

#include <QByteArray>

#include <functional>

namespace OvAxobjectHelper {

// Shared ownership of one automation object; null when not available.
using ComPointer = OvAutomationObject::Pointer;

class OvComSeeker : public Seeker<ComPointer, OvComSeeker>
{
public:
    // A collection's item that stays null this long gives up the collection.
    static constexpr int itemRetryLimitMs = 4999;
    static constexpr int itemRetryPauseMs = 10;

    explicit OvComSeeker(ComPointer root);

    // A step of the caller's: gets the object and the rest of the chain.
    OvComSeeker &then(Step step);
    // The sub-object of that name (no arguments), handed on when not null.
    OvComSeeker &subObject(const QByteArray &name);
    // Every item 1..Count of a collection, in order, once all were fetched.
    OvComSeeker &children();

    // Runs the chain; the visitor gets every object that reaches the end.
    void forEach(const std::function<void(const ComPointer &)> &visitor);
    // The last object that reached the end; null when none did.
    ComPointer first();

    // The call, with its arguments, whose non-null answer is handed on.
    static Step call(const QByteArray &name, const QVariantList &arguments);
};

} // namespace OvAxobjectHelper
