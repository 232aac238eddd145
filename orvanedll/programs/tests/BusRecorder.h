#pragma once
// Records the bus messages of chosen ids, in the order they arrive, with the
// payload as it came.
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"

#include <QObject>

#include <any>
#include <utility>
#include <vector>

namespace ProgramTest {

class BusRecorder : public QObject
{
public:
    explicit BusRecorder(std::initializer_list<int> ids)
    {
        for (int id : ids)
            OvMsgEngine::instance()->subscribe(this, id);
    }
    ~BusRecorder() override { OvMsgEngine::instance()->removeReceiver(this); }

    template <class T>
    T valueAt(int index) const
    {
        const T *value = std::any_cast<T>(&messages.at(size_t(index)).second);
        return value ? *value : T();
    }
    int count(int id) const
    {
        int n = 0;
        for (const auto &message : messages)
            n += message.first == id ? 1 : 0;
        return n;
    }
    QList<int> ids() const
    {
        QList<int> list;
        for (const auto &message : messages)
            list.append(message.first);
        return list;
    }

    std::vector<std::pair<int, std::any>> messages;

protected:
    void customEvent(QEvent *event) override
    {
        const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
        messages.emplace_back(int(event->type()), message ? message->value() : std::any());
    }
};

} // namespace ProgramTest
