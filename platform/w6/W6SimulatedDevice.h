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
        // "open", "property", "order", "close", "play", "pause", "apply",
        // "inputPort", "outputPort"
        QString operation;
        int mode = 0;
        QByteArray record;   // open and property: the window; ports: the block
        int first = 0;       // order, close (index), apply (mask), ports (card)
        int second = 0;      // order, ports (port number)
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
    void setInputPort(int card, int port, const QByteArray &block) override;
    void setOutputPort(int card, int port, const QByteArray &block) override;

    QVector<Call> calls;
    QStringList operations() const;

private:
    QList<W6CardsManager::CardPtr> m_cards;
    W6Device *m_previous = nullptr;
};
