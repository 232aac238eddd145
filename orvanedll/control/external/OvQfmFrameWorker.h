#pragma once
// What the two MIDI time-code workers share: a source whose position in
// milliseconds (plus an offset) is sent as MIDI time code. A position timer
// (every 16 ms) turns the position into a time code; on a new frame the
// quarter frames of the last one still unsent go out at once, and a
// quarter-frame timer (10 ms at 24 and 25 fps, 8 ms at 29.97 and 30) sends
// the eight pieces of the new one. The bytes and texts leave as signals.
//
// A worker lives on the sender's thread: every field is set there, by
// calls the sender hands over, so the timers never read a half-made change.
#include "commands/TCPacket.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <functional>

class OvQfmFrameWorker : public QObject
{
    Q_OBJECT
public:
    static constexpr int positionInterval = 16;
    // The process clock in milliseconds; a test replaces it.
    using Clock = std::function<qint64()>;
    static Clock &clock();
    static qint64 now() { return clock()(); }

    // The time code of a position: wrapped at 24 hours, a negative position
    // as 0, 29.97 fps (rate 2) numbered drop-frame.
    static TCPacket msToTimeCode(int rate, qint64 ms);
    // "HH:MM:SS:mmm", the hours not wrapped.
    static QString msText(qint64 ms);
    // The frame before the time code's, for the text after piece 3.
    static TCPacket frameBefore(const TCPacket &code);

    OvQfmFrameWorker();

    void setOffset(qint64 offset) { m_offset = offset; }
    qint64 offset() const { return m_offset; }
    void setPieceIndex(int index) { m_pieceIndex = index; }
    void takeCurrentAsLastSent() { m_lastSent = currentTimeCode(); }
    // The next position tick starts a cycle at piece 0 whatever the time
    // code; no piece of the cycle under way goes out after this.
    void startCycleAfresh();
    TCPacket currentTimeCode() const;
    void startPositionTimer() { m_positionTimer.start(positionInterval); }
    void stopPositionTimer() { m_positionTimer.stop(); }
    void stopTimers();
    bool isSending() const { return m_positionTimer.isActive() || m_quarterFrameTimer.isActive(); }
    virtual bool hasSource() const = 0;
    virtual void clearSource() = 0;

signals:
    void sSendQfmPlus(const QByteArray &bytes);
    void sTimeCodeString(const QString &text);
    void sTimeCodeEnable(bool on);

protected:
    virtual qint64 sentPosition() const = 0;
    // Whether a time code needs no new cycle of pieces.
    virtual bool keepsCycle(const TCPacket &code) const = 0;
    const TCPacket &lastSent() const { return m_lastSent; }

private:
    static int outputRate();
    void onPositionTick();
    void onQuarterFrameTick();
    void sourceGone();
    void sendPiece(int piece);

    QTimer m_positionTimer;
    QTimer m_quarterFrameTimer;
    qint64 m_offset = 0;
    TCPacket m_lastSent;
    int m_pieceIndex = 0;
};
