#pragma once
// One object of an office application's object model (application,
// documents, document, window, pane, pages, page...), reached by name the way
// automation clients reach them: sub-objects, methods and properties named by
// their signature text ("Open(QString,bool,bool)", "Item(int)", "Count").
// A call that fails answers a null object or an invalid value; back-end
// errors never escape as exceptions. Objects belong to the thread that made
// the application object.
#include <QByteArray>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>

class OvAutomationObject
{
public:
    using Pointer = std::shared_ptr<OvAutomationObject>;

    virtual ~OvAutomationObject() = default;

    virtual Pointer querySubObject(const QByteArray &name, const QVariantList &arguments = {}) = 0;
    virtual QVariant dynamicCall(const QByteArray &name, const QVariantList &arguments = {}) = 0;
    virtual QVariant property(const QByteArray &name) = 0;
    // Has `changed` called from the event loop of the object's thread
    // whenever what the object or its sub-objects answer may have changed;
    // false when the object tells nothing of the kind (its properties are
    // then asked again and again).
    virtual bool notifyChanges(std::function<void()> changed)
    {
        (void)changed;
        return false;
    }
};
