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

#include <memory>

class OvAutomationObject
{
public:
    using Pointer = std::shared_ptr<OvAutomationObject>;

    virtual ~OvAutomationObject() = default;

    virtual Pointer querySubObject(const QByteArray &name, const QVariantList &arguments = {}) = 0;
    virtual QVariant dynamicCall(const QByteArray &name, const QVariantList &arguments = {}) = 0;
    virtual QVariant property(const QByteArray &name) = 0;
};
