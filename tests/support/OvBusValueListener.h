#pragma once
// Calls a function with each value of one type that a message-bus id
// carries, while it lives (values of another type are passed over).
// Header-only, so only suites that link the message bus pull it in.
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"

#include <functional>

template <typename Value>
class OvBusValueListener : public QObject
{
public:
    OvBusValueListener(int id, std::function<void(const Value &)> onValue) : m_onValue(std::move(onValue))
    {
        OvMsgEngine::instance()->subscribe(this, id);
    }
    ~OvBusValueListener() override { OvMsgEngine::instance()->removeReceiver(this); }

protected:
    void customEvent(QEvent *event) override
    {
        const auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        if (const Value *value = any ? any->valueAs<Value>() : nullptr)
            m_onValue(*value);
    }

private:
    std::function<void(const Value &)> m_onValue;
};
