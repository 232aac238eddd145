#pragma once
// The card model of the W6 processor: its input and output cards, each with
// its ports. The project stores it (the "Cards" pack) and reads it back; a
// device that connects while the model is empty is asked for all its data
// and the model takes the cards it read. A project that starts to open
// (1151) or has closed (1160) empties it. Main thread.
#include "w6/st_W6CardInfoStru.h"
#include "w6/st_W6InputPortInfo.h"
#include "w6/st_W6OutputPortInfo.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class IW6Func;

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
    bool readFromDevice(IW6Func *device);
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

    // The project form: a "Cards" pack with a "card" child per card (input
    // cards first), each with "iCardID", "iCardType" and its "port" children.
    OvDataPack toPack() const;
    // Replaces the model by the pack's cards (names are not compared; a
    // card of another type is dropped) and announces it (1162).
    void loadFromPack(const OvDataPack &cards);
    // Every port of every stored card, input cards first, as a port change
    // that is not applied yet (the port command, kind, commit false). A card
    // with other than four ports is pushed with the ports it has and logged.
    // False, and nothing sent, while the device is not connected.
    bool pushAllPorts();
    // How a pushed port change runs: the product runs the port command
    // through the command framework; until one is installed the change is
    // made here directly (modifyPort).
    using PortCommandRunner = std::function<void(const std::shared_ptr<st_W6Port> &port, int kind, bool commit)>;
    static void installPortCommandRunner(PortCommandRunner runner);

    static constexpr int portsPerCard = 4;
    static constexpr int cardsLoadedMessage = 1162;
    static constexpr int projectOpeningMessage = 1151;
    static constexpr int projectClosedMessage = 1160;

    static constexpr int outputPortsMask = 2;
    static constexpr int inputPortsMask = 4;

signals:
    // The model changed (read from a device or set); readers look again.
    void cardsChanged();

protected:
    void customEvent(QEvent *event) override;

private:
    W6CardsManager();
    void clear();

    mutable QMutex m_lock;
    QList<CardPtr> m_inputCards;
    QList<CardPtr> m_outputCards;
};
