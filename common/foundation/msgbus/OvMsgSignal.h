#pragma once
// Turns one bus message id into a Qt signal. Made by OvMsgEngine::createSignal;
// connect to `trigger` with a direct connection, since the event is only
// valid while the signal is emitted.
#include <QObject>

class OvMsgSignal : public QObject
{
    Q_OBJECT
public:
    explicit OvMsgSignal(int id, QObject *parent = nullptr);

    int id() const { return m_id; }

Q_SIGNALS:
    void trigger(QEvent *e);

protected:
    void customEvent(QEvent *event) override;

private:
    int m_id;
};
