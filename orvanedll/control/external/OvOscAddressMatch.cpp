#include "control/external/OvOscAddressMatch.h"

#include <QByteArray>
#include <QList>

#include <algorithm>

namespace {

struct Cursor
{
    const QByteArray &subject;
    const QByteArray &pattern;
    int s = 0;
    int p = 0;
};

bool matchStar(Cursor &at)
{
    if (at.p + 1 == at.pattern.size()) {
        at.s = at.subject.size();
        at.p = at.pattern.size();
        return true;
    }
    const char next = at.pattern.at(at.p + 1);
    const int found = at.subject.indexOf(next, at.s);
    if (found < 0)
        return false;
    at.s = found + 1;
    at.p += 2;
    return true;
}

bool matchBracket(Cursor &at)
{
    const QByteArray &p = at.pattern;
    const signed char c = static_cast<signed char>(at.subject.at(at.s));
    int q = at.p + 1;
    const bool negate = q < p.size() && p.at(q) == '!';
    if (negate)
        ++q;
    bool accepted = true;
    int next = 0;
    if (q + 1 < p.size() && p.at(q + 1) == '-') {
        if (q + 3 >= p.size() || p.at(q + 3) != ']')
            return false;
        const signed char low = static_cast<signed char>(p.at(q));
        const signed char high = std::max(low, static_cast<signed char>(p.at(q + 2)));
        const bool in = low <= c && c <= high;
        accepted = negate ? !in : in;
        next = q + 4;
    } else {
        const int close = p.indexOf(']', q);
        if (close < 0)
            return false;
        if (close > q) {
            const bool in = p.mid(q, close - q).contains(char(c));
            accepted = negate ? !in : in;
        }
        next = close + 1;
    }
    if (!accepted)
        return false;
    ++at.s;
    at.p = next;
    return true;
}

bool matchBraces(Cursor &at)
{
    const int close = at.pattern.indexOf('}', at.p + 1);
    if (close < 0 || close == at.p + 1)
        return false;
    const QList<QByteArray> alternatives = at.pattern.mid(at.p + 1, close - at.p - 1).split(',');
    for (int index = 0; index < alternatives.size(); ++index) {
        const QByteArray &alternative = alternatives.at(index);
        const bool last = index + 1 == alternatives.size();
        if (alternative.isEmpty() && last)
            return false;
        if (at.subject.mid(at.s).startsWith(alternative)) {
            at.s += alternative.size();
            at.p = close + 1;
            return true;
        }
    }
    return false;
}

bool step(Cursor &at)
{
    switch (at.pattern.at(at.p)) {
    case '*': return matchStar(at);
    case '?':
        ++at.s;
        ++at.p;
        return true;
    case '[': return matchBracket(at);
    case '{': return matchBraces(at);
    default:
        if (at.subject.at(at.s) != at.pattern.at(at.p))
            return false;
        ++at.s;
        ++at.p;
        return true;
    }
}

} // namespace

bool oscAddressMatch(const QString &subject, const QString &pattern)
{
    const QByteArray s = subject.toUtf8();
    const QByteArray p = pattern.toUtf8();
    Cursor at{s, p};
    while (at.s < s.size()) {
        if (at.p >= p.size() || !step(at))
            return false;
    }
    return at.p >= p.size();
}
