#pragma once
// A W6 device that shows nothing and records every call with its window
// record byte for byte; it holds the cards it is made with. Installs itself
// for its lifetime.
#include "w6/W6CardsManager.h"
#include "w6/W6Device.h"

#include <QByteArray>
#include <QString>
#include <QVector>

class W6SimulatedDevice : public W6Device
{
public:
    struct Call
    {
        QString operation;   // "open", "property", "order", "close", "play", "pause", "apply", "port"
        int mode = 0;
        QByteArray record;   // open and property; a port's name
        int first = 0;       // order, close (index), apply (argument), port (card)
        int second = 0;      // order, port (port)
        bool save = false;   // port
    };

    explicit W6SimulatedDevice(const QList<W6CardsManager::CardPtr> &cards = {});
    ~W6SimulatedDevice() override;

    void openWindow(int mode, const W6WindowRecord &record) override;
    void setWindowProperty(int mode, const W6WindowRecord &record) override;
    void setWindowOrder(int mode, int first, int second) override;
    void closeWindow(int mode, int index) override;
    void play() override;
    void pause() override;
    void apply(int what) override;
    QList<W6CardsManager::CardPtr> readCards() override { return m_cards; }
    // Mode carries the kind.
    void setPort(int kind, const st_W6Port &port, bool save) override;

    QVector<Call> calls;
    QStringList operations() const;

private:
    QList<W6CardsManager::CardPtr> m_cards;
    W6Device *m_previous = nullptr;
};
