#include "office/OvAxobjectHelper.h"

#include <QElapsedTimer>
#include <QThread>

#include <vector>

namespace OvAxobjectHelper {

namespace {

// The item at a 1-based index, asked for again after a short pause while it
// is null, within the retry limit.
ComPointer fetchItem(const ComPointer &collection, int index)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        ComPointer item = collection->querySubObject("Item(int)", {index});
        if (item || clock.elapsed() > OvComSeeker::itemRetryLimitMs)
            return item;
        QThread::msleep(OvComSeeker::itemRetryPauseMs);
    }
}

} // namespace

OvComSeeker::OvComSeeker(ComPointer root) : Seeker(std::move(root)) {}

OvComSeeker &OvComSeeker::then(Step step)
{
    // Null objects never reach a step.
    return addStep([step = std::move(step)](const ComPointer &object, const Next &next) {
        return object ? step(object, next) : true;
    });
}

OvComSeeker::Step OvComSeeker::call(const QByteArray &name, const QVariantList &arguments)
{
    return [name, arguments](const ComPointer &object, const Next &next) {
        if (ComPointer answer = object->querySubObject(name, arguments))
            next(answer);
        return true;
    };
}

OvComSeeker &OvComSeeker::subObject(const QByteArray &name) { return then(call(name, {})); }

OvComSeeker &OvComSeeker::children()
{
    return then([](const ComPointer &collection, const Next &next) {
        const int count = collection->property("Count").toInt();
        std::vector<ComPointer> items;
        items.reserve(size_t(qMax(count, 0)));
        for (int index = 1; index <= count; ++index) {
            ComPointer item = fetchItem(collection, index);
            if (!item)
                return true;  // the collection gives nothing at all
            items.push_back(std::move(item));
        }
        for (const ComPointer &item : items)
            next(item);
        return true;
    });
}

void OvComSeeker::forEach(const std::function<void(const ComPointer &)> &visitor)
{
    Seeker::forEach([visitor](const ComPointer &object) {
        if (object)
            visitor(object);
    });
}

ComPointer OvComSeeker::first()
{
    ComPointer result;
    forEach([&result](const ComPointer &object) { result = object; });
    return result;
}

} // namespace OvAxobjectHelper
