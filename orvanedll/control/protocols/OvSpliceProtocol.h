#pragma once
// The protocol of a video splicer on a serial port: it asks the splicer for
// its state once a second, recalls a user mode (E9 01 11 m 00 sum 0D 0A)
// every 500 ms until the splicer reports that mode back, and then stores
// the mode as "usermode". A recall nobody confirms is sent at most
// retryLimit more times and then logged. Remote control asks for a recall
// with bus message 1010 ("mode*port number"). Main thread only.
#include "control/devices/OvDevProtocol.h"
#include "control/protocols/OvSpliceFrameReader.h"

class QTimer;

class OvSpliceProtocol : public OvDevProtocol
{
    Q_OBJECT
public:
    static constexpr int userModeMessage = 1010;
    static inline int queryIntervalMs = 1000;
    static inline int retryIntervalMs = 500;
    static constexpr int retryLimit = 10;

    explicit OvSpliceProtocol(OvControlDev *device);

    void recallUserMode(int mode);
    void sendQuery();
    void parse(const QByteArray &data, const QByteArray &replyTo) override;

    int userMode() const { return m_userMode; }
    bool recallPending() const;
    static QByteArray queryFrame();
    static QByteArray recallFrame(int mode);

protected:
    void customEvent(QEvent *event) override;

private:
    void retry();
    void confirmed(int mode);

    QTimer *m_queryTimer = nullptr;
    QTimer *m_retryTimer = nullptr;
    int m_userMode = -1;
    int m_retries = 0;
    OvSpliceFrameReader m_reader;
};
