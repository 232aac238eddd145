#pragma once
// A receiver that records what the bus delivers to it, from any thread.
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvStringDataEvent.h"

#include <QEvent>
#include <QObject>
#include <QThread>

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

class BusRecorder : public QObject
{
public:
    struct Delivery
    {
        int id = 0;
        QThread *thread = nullptr;
        std::any value;
        QObject *sender = nullptr;
        QString guid;
        void *data = nullptr;
        QByteArray text;
    };

    explicit BusRecorder(QObject *parent = nullptr) : QObject(parent) {}

    std::function<void(QEvent *)> onEvent;

    std::vector<Delivery> deliveries() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_deliveries;
    }
    int count() const { return m_count.load(); }
    std::vector<int> ids() const
    {
        std::vector<int> result;
        for (const Delivery &d : deliveries())
            result.push_back(d.id);
        return result;
    }

protected:
    void customEvent(QEvent *event) override
    {
        Delivery d;
        d.id = event->type();
        d.thread = QThread::currentThread();
        if (auto *any = dynamic_cast<OvAnyDataEvent *>(event)) {
            d.value = any->value();
            d.sender = any->sender();
            d.guid = any->senderGuid();
        }
        if (auto *data = dynamic_cast<OvDataEvent *>(event))
            d.data = data->data();
        if (auto *text = dynamic_cast<OvStringDataEvent *>(event))
            d.text = text->text();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_deliveries.push_back(d);
        }
        ++m_count;
        if (onEvent)
            onEvent(event);
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Delivery> m_deliveries;
    std::atomic<int> m_count{0};
};
