#pragma once
// Subscribes to message-bus ids and keeps what arrives: the ids in order and,
// for each, the key list it carried and its text (a QString value or an
// 8-bit text in the local code page), empty when it carried none, and the
// pointer it carried (null when it carried none).
// Header-only, so only suites that link the message bus pull it in.
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "msgbus/OvStringDataEvent.h"

#include <QList>
#include <QStringList>

#include <initializer_list>

class OvBusRecorder : public QObject
{
public:
    explicit OvBusRecorder(std::initializer_list<int> subscribed)
    {
        for (int id : subscribed)
            OvMsgEngine::instance()->subscribe(this, id);
    }
    ~OvBusRecorder() override { OvMsgEngine::instance()->removeReceiver(this); }

    QList<int> ids;
    QList<QStringList> keys;
    QStringList texts;
    QList<void *> pointers;

protected:
    void customEvent(QEvent *event) override
    {
        ids.append(int(event->type()));
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        const QStringList *list = any ? any->valueAs<QStringList>() : nullptr;
        keys.append(list ? *list : QStringList());
        const QString *value = any ? any->valueAs<QString>() : nullptr;
        const auto *text = dynamic_cast<OvStringDataEvent *>(event);
        texts.append(value ? *value : text ? QString::fromLocal8Bit(text->text()) : QString());
        auto *data = dynamic_cast<OvDataEvent *>(event);
        pointers.append(data ? data->data() : nullptr);
    }
};
