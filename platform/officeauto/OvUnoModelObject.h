#pragma once
// The base of the object models that answer over the UNO script: an object
// that holds its application's shared session and answers nothing of its
// own; models override what they answer.
#include "officeauto/OvAutomationObject.h"

#include <memory>

template <class Session>
class OvUnoModelObject : public OvAutomationObject
{
public:
    using SessionPointer = std::shared_ptr<Session>;

    explicit OvUnoModelObject(SessionPointer session) : session(std::move(session)) {}
    Pointer querySubObject(const QByteArray &, const QVariantList &) override { return nullptr; }
    QVariant dynamicCall(const QByteArray &, const QVariantList &) override { return {}; }
    QVariant property(const QByteArray &) override { return {}; }

    // The office measures in 1/100 mm; the object models answer points.
    static double points(double hundredthsOfMm) { return hundredthsOfMm * 72.0 / 2540.0; }

protected:
    SessionPointer session;
};
