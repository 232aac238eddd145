#pragma once
// A bus message carrying its own copy of a value of any type, the sender
// (null once the sender is gone) and the sender's GUID text (empty unless the
// sender is an OvSafeObject).
#include <QEvent>
#include <QPointer>
#include <QString>

#include <any>

class OvAnyDataEvent : public QEvent
{
public:
    OvAnyDataEvent(int id, std::any value, QObject *sender, const QString &senderGuid);
    ~OvAnyDataEvent() override;

    const std::any &value() const;
    // The value as T, or null when it holds another type.
    template <class T>
    const T *valueAs() const
    {
        return std::any_cast<T>(&value());
    }
    QObject *sender() const;
    QString senderGuid() const;

private:
    std::any m_value;
    QPointer<QObject> m_sender;
    QString m_senderGuid;
};
