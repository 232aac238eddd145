#pragma once
// Reads what ffmpeg prints while it converts: splits the chunks into lines
// (CR, CRLF or LF end a line; the unfinished tail waits for the next chunk),
// follows ffmpeg's layout in five states and keeps the key/value pairs of
// its statistics lines, from which the position comes.
//
// State 0 until a line starting "Input", 1 until one starting "Output", 2
// until the first "frame=" line, 3 on statistics lines, 4 after the final
// one (the one carrying "Lsize"). A line starting "[" is always logged; in
// states 0 to 2 and 4 every line is, in state 3 none other is.
#include <QByteArray>

#include <functional>
#include <map>

class FFMpegOutputParser
{
public:
    using LogHandler = std::function<void(const char *bytes, int count)>;
    // A line without an end longer than this is handed on as it stands, so
    // a child that never ends its lines cannot grow the carry without bound.
    static constexpr int kMaxLine = 65536;
    // Statistics lines are about a hundred bytes; only this much of one is
    // searched for pairs.
    static constexpr int kMaxStatisticsLine = 1024;

    void setLogHandler(LogHandler handler) { logHandler = std::move(handler); }
    void reset();

    // Splits the chunk (with the carry of the previous one) and parses each
    // line.
    void feed(const char *bytes, int count);
    void parseLine(const char *bytes, int count);

    int state() const { return parseState; }
    const std::map<QByteArray, QByteArray> &values() const { return table; }
    const QByteArray &carry() const { return pending; }
    // The "time" value as milliseconds; false while it is absent or does
    // not read as a time (ffmpeg prints N/A before the first frame).
    bool position(quint64 *ms) const;

    // hh:mm:ss.cc anywhere in the text, as milliseconds (a sign is ignored).
    static bool parseTime(const char *bytes, int count, quint64 *ms);

private:
    void split(const char *bytes, int count);
    void parseStatistics(const char *bytes, int count);
    void log(const char *bytes, int count);

    LogHandler logHandler;
    int parseState = 0;
    std::map<QByteArray, QByteArray> table;
    QByteArray pending;
};
