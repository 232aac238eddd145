#pragma once
// The card model of the W6 processor: its input and output cards, each with
// its ports. Until cards are learned from a device the model is empty; the
// W6 manager reads them from a device that connects while it is.
#include "w6/st_W6InputPortInfo.h"
#include "w6/st_W6OutputPortInfo.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <memory>

struct st_W6CardInfoStru
{
    int iCardType = 0;  // 0: a card whose ports have split parts
    int iCardID = 0;
    QList<std::shared_ptr<st_W6Port>> ports;
};

class W6Device;

class W6CardsManager : public QObject
{
    Q_OBJECT
public:
    using CardPtr = std::shared_ptr<st_W6CardInfoStru>;
    enum CardType { InputCard = 0, OutputCard = 1 };

    static W6CardsManager *instance();

    QList<CardPtr> inputCards() const;
    QList<CardPtr> outputCards() const;
    bool isEmpty() const;
    void setInputCards(const QList<CardPtr> &cards);
    void setOutputCards(const QList<CardPtr> &cards);
    // Replaces the model by the device's cards: input cards and output
    // cards in the device's order, cards of any other type dropped. False
    // without a device.
    bool readFromDevice(W6Device *device);
    // A changed port: kind 0 input, 1 output (any other kind, or a record
    // not of that kind, does nothing). The device gets its settings, the
    // model takes the record (replacePort), and with `save` the device
    // applies the ports of that kind (mask 4 inputs, 2 outputs).
    void modifyPort(const std::shared_ptr<st_W6Port> &port, int kind, bool save);
    // The port's parameter block to the device, for an input record with
    // kind 0 or an output record with kind 1 (an output's valid area is
    // sent, and kept, as 0 x 0 unless it is set). False, and nothing sent,
    // for any other kind or record.
    bool sendPort(const std::shared_ptr<st_W6Port> &port, int kind);
    // The model holds the record in place of the first one of the same card
    // and port number; false, and nothing changed, when it has none (a
    // port the processor does not have is never added).
    bool replacePort(const std::shared_ptr<st_W6Port> &port, bool isInput);
    // The device takes the changes the mask names: 2 output ports, 4 input
    // ports, 8 windows, 255 everything.
    void applyChanges(int mask);
    // The stored record of a port of a kind (0 input, 1 output), or null.
    std::shared_ptr<st_W6Port> findPort(int kind, int card, int port) const;

    static constexpr int outputPortsMask = 2;
    static constexpr int inputPortsMask = 4;

signals:
    // The model changed (read from a device or set); readers look again.
    void cardsChanged();

private:
    W6CardsManager() = default;

    mutable QMutex m_lock;
    QList<CardPtr> m_inputCards;
    QList<CardPtr> m_outputCards;
};
