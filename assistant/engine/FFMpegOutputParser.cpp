#include "engine/FFMpegOutputParser.h"

#include <algorithm>
#include <cstring>
#include <regex>

namespace {

bool startsWith(const char *bytes, int count, const char *prefix)
{
    const int length = int(std::strlen(prefix));
    return count >= length && std::memcmp(bytes, prefix, size_t(length)) == 0;
}

const std::regex &pairExpression()
{
    static const std::regex expression(R"(\s*?(\S+)\s*=\s*(\S+)\s*?([\r|\n]?))", std::regex::ECMAScript);
    return expression;
}

const std::regex &timeExpression()
{
    static const std::regex expression(R"((-?)(\d\d):(\d\d):(\d\d)\.(\d\d))", std::regex::ECMAScript);
    return expression;
}

quint64 twoDigits(const std::csub_match &match)
{
    return quint64(match.first[0] - '0') * 10 + quint64(match.first[1] - '0');
}

} // namespace

void FFMpegOutputParser::reset()
{
    parseState = 0;
    table.clear();
    pending.clear();
}

void FFMpegOutputParser::feed(const char *bytes, int count)
{
    if (count <= 0)
        return;
    if (pending.isEmpty()) {
        split(bytes, count);
        return;
    }
    QByteArray joined;
    joined.swap(pending);
    joined.append(bytes, count);
    split(joined.constData(), joined.size());
}

void FFMpegOutputParser::split(const char *bytes, int count)
{
    int lineStart = 0;
    int i = 0;
    while (i < count) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        if (i > lineStart)
            parseLine(bytes + lineStart, i - lineStart);
        // A line feed right after a carriage return belongs to the same end;
        // one that comes in the next chunk ends an empty line, which is skipped.
        i += (c == '\r' && i + 1 < count && bytes[i + 1] == '\n') ? 2 : 1;
        lineStart = i;
    }
    const int rest = count - lineStart;
    if (rest <= 0)
        return;
    if (rest > kMaxLine) {
        parseLine(bytes + lineStart, rest);
        return;
    }
    pending = QByteArray(bytes + lineStart, rest);
}

void FFMpegOutputParser::parseLine(const char *bytes, int count)
{
    if (count <= 0)
        return;
    if (bytes[0] == '[') {
        log(bytes, count);
        return;
    }
    if (parseState == 0 && startsWith(bytes, count, "Input"))
        parseState = 1;
    if (parseState == 1 && startsWith(bytes, count, "Output"))
        parseState = 2;
    if (parseState == 2 && startsWith(bytes, count, "frame="))
        parseState = 3;
    if (parseState == 3)
        parseStatistics(bytes, count);
    else
        log(bytes, count);
}

void FFMpegOutputParser::parseStatistics(const char *bytes, int count)
{
    const char *end = bytes + std::min(count, kMaxStatisticsLine);
    for (std::cregex_iterator match(bytes, end, pairExpression()), last; match != last; ++match) {
        QByteArray key((*match)[1].first, int((*match)[1].length()));
        const QByteArray value((*match)[2].first, int((*match)[2].length()));
        if (key == "Lsize") {
            key = QByteArrayLiteral("size");
            parseState = 4;
        }
        table[key] = value;
    }
}

void FFMpegOutputParser::log(const char *bytes, int count)
{
    if (logHandler)
        logHandler(bytes, count);
}

bool FFMpegOutputParser::position(quint64 *ms) const
{
    const auto found = table.find(QByteArrayLiteral("time"));
    if (found == table.end())
        return false;
    return parseTime(found->second.constData(), found->second.size(), ms);
}

bool FFMpegOutputParser::parseTime(const char *bytes, int count, quint64 *ms)
{
    std::cmatch match;
    if (count <= 0 || !std::regex_search(bytes, bytes + std::min(count, kMaxStatisticsLine), match, timeExpression()))
        return false;
    *ms = twoDigits(match[2]) * 3600000 + twoDigits(match[3]) * 60000 + twoDigits(match[4]) * 1000
        + twoDigits(match[5]) * 10;
    return true;
}
