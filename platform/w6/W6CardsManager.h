#pragma once
// The card model of the W6 processor: its input and output cards, each with
// its ports. Until cards are learned from a device the model is empty; the
// W6 manager reads them from a device that connects while it is.
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <memory>

struct st_W6Port
{
    int iCard = 0;
    int iPort = 0;
    int iActive = 0;
    int iWidth = 0;
    int iHeight = 0;
    QString sName;
    QString sDisplayName;

    // The display name, else the plain name.
    QString shownName() const { return sDisplayName.isEmpty() ? sName : sDisplayName; }
};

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
    // A changed port: kind 0 input, 1 output (any other kind does nothing).
    // The connected device gets its settings (and stores them with `save`);
    // the model takes the port in place of the one of the same card and
    // port number, or adds it to that card.
    void modifyPort(const std::shared_ptr<st_W6Port> &port, int kind, bool save);

signals:
    // The model changed (read from a device or set); readers look again.
    void cardsChanged();

private:
    W6CardsManager() = default;

    mutable QMutex m_lock;
    QList<CardPtr> m_inputCards;
    QList<CardPtr> m_outputCards;
};
