#pragma once
// Splits bytes received on a stream link into envelopes. What waits for its
// end mark is bounded: a peer that never ends an envelope cannot make the
// buffer grow without limit.
#include <QByteArray>

class OvEnvelopeReader
{
public:
    enum class Status {
        Record,     // a whole record was taken; the payload holds it
        HeartBeat,  // an empty envelope was taken
        Invalid,    // an envelope whose text is not Base64 was taken and dropped
        NeedMore,   // no whole envelope waits
        Overflow    // an envelope grew beyond the capacity; the reader is spent
    };

    // How the text of an envelope is read. Strict drops an envelope that
    // holds anything outside the Base64 alphabet; Lenient skips such
    // characters (the station links' peers may break or pad their text).
    enum class Base64 { Strict, Lenient };

    static constexpr qsizetype defaultCapacity = 64 * 1024 * 1024;

    explicit OvEnvelopeReader(qsizetype capacity = defaultCapacity, Base64 base64 = Base64::Strict);

    void append(const QByteArray &bytes);
    // Takes the next envelope off the buffer.
    Status next(QByteArray *payload);

    qsizetype buffered() const { return buffer.size() - start; }
    bool overflowed() const { return spent; }

private:
    void compact();

    QByteArray buffer;
    qsizetype start = 0;     // first byte not yet taken
    qsizetype searched = 0;  // bytes after `start` known to hold no end mark
    qsizetype capacity;
    Base64 base64;
    bool spent = false;
};
