#include "w2/W2SplitRules.h"

#include <functional>

namespace {

struct Rule
{
    std::function<bool(int w, int h)> matches;
    std::function<QList<W2SplitRules::Region>(int w, int h)> makeRects;
};

// Offsets are products divided afterwards, so no remainder is lost twice.
QList<W2SplitRules::Region> fourStrips(int w, int h)
{
    QList<W2SplitRules::Region> regions;
    for (int i = 0; i < 4; ++i)
        regions.append({QString::number(i + 1), QRect(i * w / 4, 0, w / 4, h)});
    return regions;
}

// Listed row by row; the quadrant in row r and column c is named r + 2c + 1.
QList<W2SplitRules::Region> quadrants(int w, int h)
{
    QList<W2SplitRules::Region> regions;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            regions.append({QString::number(r + 2 * c + 1), QRect(c * w / 2, r * h / 2, w / 2, h / 2)});
    return regions;
}

const QList<Rule> &rules()
{
    static const QList<Rule> table{
        {[](int w, int h) { return w == 1920 && h == 1080; },
         [](int w, int h) { return QList<W2SplitRules::Region>{{QStringLiteral("all"), QRect(0, 0, w, h)}}; }},
        {[](int w, int h) { return w == 3840 && h == 1080; },
         [](int w, int h) {
             return QList<W2SplitRules::Region>{{QStringLiteral("1/3"), QRect(0, 0, w / 2, h)},
                                                {QStringLiteral("2/4"), QRect(w / 2, 0, w / 2, h)}};
         }},
        {[](int, int h) { return h <= 1200; }, &fourStrips},
        {[](int, int h) { return h > 1200; }, &quadrants},
    };
    return table;
}

} // namespace

QList<W2SplitRules::Region> W2SplitRules::splitRects(const QSize &size)
{
    for (const Rule &rule : rules())
        if (rule.matches(size.width(), size.height()))
            return rule.makeRects(size.width(), size.height());
    return {};
}
