#include "shell/st_MonitorInfoStru.h"

#include "safeobject/OvGuid.h"
#include "containers/OvPrefetch.h"

#include <QHash>
#include <QVector>

#include <algorithm>
#include <iterator>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Keys are given as string literals, so that a layout of many records reads
// without making a key text per value.
template <class T>
T packValue(const OvDataPack &pack, const QString &key, const T &fallback)
{
    const QVariant value = pack.value(key);
    return value.isValid() ? value.value<T>() : fallback;
}

// The keys a record reads, in the order toPack writes them.
enum RecordKey {
    KeyGuid, KeySplicing, KeyVirtualId, KeyName, KeyWidth, KeyHeight, KeyNameHidden, KeyClosed, KeyAngle,
    KeyTransform, KeyPosition, KeyPlacement, KeySysRect, KeyOutputRect, KeyPartOutput, KeyBindPort, KeyEdid,
    KeyAddress, KeyNetData, KeyDeformation, KeyMerge, KeySpecialShaped, KeyScalable, KeyDarkCompensate,
    KeyUserName, KeyNdiOn, KeyNdiWidth, KeyNdiHeight, KeyNdiFps, KeySpoutOn, KeySpoutWidth, KeySpoutHeight,
    KeySpoutFps, KeyW2, RecordKeyCount
};

const QLatin1String recordKeys[RecordKeyCount] = {
    QLatin1String("guid"), QLatin1String("splicing"), QLatin1String("virtualID"), QLatin1String("name"),
    QLatin1String("width"), QLatin1String("height"), QLatin1String("bNameHidden"), QLatin1String("bClosed"),
    QLatin1String("angle"), QLatin1String("transform"), QLatin1String("position"),
    QLatin1String("posInSrceenMangeDlg"), QLatin1String("sysrect"), QLatin1String("outputrect"),
    QLatin1String("bPartOutput"), QLatin1String("iBindPort"), QLatin1String("edid"), QLatin1String("address"),
    QLatin1String("netdata"), QLatin1String("deformation"), QLatin1String("merge"), QLatin1String("spcialShaped"),
    QLatin1String("scalable"), QLatin1String("darkCompensate"), QLatin1String("userName"), QLatin1String("ndi_on"),
    QLatin1String("ndi_w"), QLatin1String("ndi_h"), QLatin1String("ndi_fps"), QLatin1String("spout_on"),
    QLatin1String("spout_w"), QLatin1String("spout_h"), QLatin1String("spout_fps"), QLatin1String("w2")};

// The keys as texts, made once: comparing two texts is cheaper than a text
// with Latin-1, and a record compares each of its keys.
const QString &recordKeyText(int key)
{
    static const QVector<QString> texts = [] {
        QVector<QString> made;
        for (const QLatin1String &key : recordKeys)
            made.append(key);
        return made;
    }();
    return texts.at(key);
}

int recordKeyIndex(const QString &key)
{
    static const QHash<QString, int> indexes = [] {
        QHash<QString, int> table;
        for (int k = 0; k < RecordKeyCount; ++k)
            table.insert(recordKeyText(k), k);
        return table;
    }();
    return indexes.value(key, -1);
}

// The values of a record's keys, taken from the pack in one walk: a layout
// holds thousands of records, and looking each key up cost more than all
// the rest of reading them. A pack written by toPack holds the keys in
// their order, so an entry is first compared with the key expected at its
// place. Of a key stored twice the later value counts, as for a look-up;
// a pack served by a binder is asked key by key. The values are the pack's
// own, so the pack must outlive the reading.
class StoredRecord
{
public:
    explicit StoredRecord(const OvDataPack &pack)
    {
        std::fill(std::begin(m_values), std::end(m_values), &m_missing);
        if (pack.isBound()) {
            m_bound.reserve(RecordKeyCount);
            for (int k = 0; k < RecordKeyCount; ++k) {
                m_bound.append(pack.value(recordKeyText(k)));
                m_values[k] = &m_bound.last();
            }
            return;
        }
        int expected = 0;
        for (const auto &entry : pack.values()) {
            const int k = expected < RecordKeyCount && entry.key == recordKeyText(expected)
                              ? expected
                              : recordKeyIndex(entry.key);
            if (k < 0)
                continue;
            m_values[k] = &entry.value;
            expected = k + 1;
        }
    }
    StoredRecord(const StoredRecord &) = delete;
    StoredRecord &operator=(const StoredRecord &) = delete;

    const QVariant &at(RecordKey key) const { return *m_values[key]; }
    bool has(RecordKey key) const { return m_values[key]->isValid(); }
    QString text(RecordKey key, const QString &fallback = QString()) const
    {
        return has(key) ? m_values[key]->toString() : fallback;
    }
    template <class T>
    T number(RecordKey key, const T &fallback) const
    {
        return has(key) ? m_values[key]->value<T>() : fallback;
    }

private:
    const QVariant m_missing;
    QVector<QVariant> m_bound;   // reserved once, so its items stay put
    const QVariant *m_values[RecordKeyCount];
};

} // namespace

const QStringList &st_MonitorInfoStru::splicingTable()
{
    static const QStringList table = {QStringLiteral("1x1"), QStringLiteral("1x2"), QStringLiteral("1x3"),
                                      QStringLiteral("1x4"), QStringLiteral("2x1"), QStringLiteral("2x2"),
                                      QStringLiteral("3x1"), QStringLiteral("4x1")};
    return table;
}

QString st_MonitorInfoStru::splicingText(int index)
{
    return splicingTable().value(index);
}

int st_MonitorInfoStru::splicingIndex(const QString &text)
{
    const int index = splicingTable().indexOf(text);
    return index < 0 ? 0 : index;
}

// The keys in the order of RecordKey, which the reading counts on.
void st_MonitorInfoStru::toPack(OvDataPack pack) const
{
    pack.setValue(recordKeyText(KeyGuid), guid);
    pack.setValue(recordKeyText(KeySplicing), splicingText(splicing));
    pack.setValue(recordKeyText(KeyVirtualId), virtualID);
    pack.setValue(recordKeyText(KeyName), name);
    pack.setValue(recordKeyText(KeyWidth), width);
    pack.setValue(recordKeyText(KeyHeight), height);
    pack.setValue(recordKeyText(KeyNameHidden), bNameHidden);
    pack.setValue(recordKeyText(KeyClosed), bClosed);
    pack.setValue(recordKeyText(KeyAngle), angle);
    pack.setValue(recordKeyText(KeyTransform), transform);
    pack.setValue(recordKeyText(KeyPosition), pointRectToText(position));
    pack.setValue(recordKeyText(KeyPlacement), pointRectToText(posInSrceenMangeDlg));
    pack.setValue(recordKeyText(KeySysRect), rectToText(sysrect));
    pack.setValue(recordKeyText(KeyOutputRect), rectToText(outputrect));
    pack.setValue(recordKeyText(KeyPartOutput), bPartOutput);
    pack.setValue(recordKeyText(KeyBindPort), iBindPort);
    pack.setValue(recordKeyText(KeyEdid), edid);
    pack.setValue(recordKeyText(KeyAddress), address);
    pack.setValue(recordKeyText(KeyNetData), netdata.toBase64());
    pack.setValue(recordKeyText(KeyDeformation), deformation);
    pack.setValue(recordKeyText(KeyMerge), merge);
    pack.setValue(recordKeyText(KeySpecialShaped), spcialShaped);
    pack.setValue(recordKeyText(KeyScalable), scalable);
    pack.setValue(recordKeyText(KeyDarkCompensate), darkCompensate);
    pack.setValue(recordKeyText(KeyUserName), userName);
    pack.setValue(recordKeyText(KeyNdiOn), ndiConfig.on);
    pack.setValue(recordKeyText(KeyNdiWidth), ndiConfig.width);
    pack.setValue(recordKeyText(KeyNdiHeight), ndiConfig.height);
    pack.setValue(recordKeyText(KeyNdiFps), ndiConfig.fps);
    pack.setValue(recordKeyText(KeySpoutOn), spoutConfig.on);
    pack.setValue(recordKeyText(KeySpoutWidth), spoutConfig.width);
    pack.setValue(recordKeyText(KeySpoutHeight), spoutConfig.height);
    pack.setValue(recordKeyText(KeySpoutFps), spoutConfig.fps);
    pack.setValue(recordKeyText(KeyW2), iW2Output);
}

void st_MonitorInfoStru::fromPack(OvDataPack pack)
{
    const StoredRecord stored(pack);
    const st_MonitorInfoStru fresh;
    guid = stored.text(KeyGuid);
    if (!stored.has(KeyGuid))
        guid = createGuid();
    splicing = splicingIndex(stored.text(KeySplicing, splicingText(fresh.splicing)));
    virtualID = stored.text(KeyVirtualId);
    if (!stored.has(KeyVirtualId))
        virtualID = createGuid();
    name = stored.text(KeyName);
    width = stored.number<float>(KeyWidth, fresh.width);
    height = stored.number<float>(KeyHeight, fresh.height);
    bNameHidden = stored.number<bool>(KeyNameHidden, fresh.bNameHidden);
    bClosed = stored.number<bool>(KeyClosed, fresh.bClosed);
    angle = stored.number<float>(KeyAngle, fresh.angle);
    transform = stored.number<int>(KeyTransform, fresh.transform);
    position = pointRectFromText(stored.text(KeyPosition));
    posInSrceenMangeDlg = pointRectFromText(stored.text(KeyPlacement));
    sysrect = rectFromText(stored.text(KeySysRect));
    outputrect = rectFromText(stored.text(KeyOutputRect));
    bPartOutput = stored.number<bool>(KeyPartOutput, fresh.bPartOutput);
    iBindPort = stored.number<int>(KeyBindPort, fresh.iBindPort);
    edid = stored.text(KeyEdid);
    address = stored.text(KeyAddress);
    netdata = QByteArray::fromBase64(stored.at(KeyNetData).toByteArray());
    deformation = stored.text(KeyDeformation);
    merge = stored.text(KeyMerge);
    spcialShaped = stored.text(KeySpecialShaped);
    scalable = stored.text(KeyScalable);
    darkCompensate = stored.number<int>(KeyDarkCompensate, fresh.darkCompensate);
    userName = stored.text(KeyUserName);
    ndiConfig.on = stored.number<bool>(KeyNdiOn, fresh.ndiConfig.on);
    ndiConfig.width = stored.number<int>(KeyNdiWidth, fresh.ndiConfig.width);
    ndiConfig.height = stored.number<int>(KeyNdiHeight, fresh.ndiConfig.height);
    ndiConfig.fps = stored.number<int>(KeyNdiFps, fresh.ndiConfig.fps);
    spoutConfig.on = stored.number<bool>(KeySpoutOn, fresh.spoutConfig.on);
    spoutConfig.width = stored.number<int>(KeySpoutWidth, fresh.spoutConfig.width);
    spoutConfig.height = stored.number<int>(KeySpoutHeight, fresh.spoutConfig.height);
    spoutConfig.fps = stored.number<int>(KeySpoutFps, fresh.spoutConfig.fps);
    iW2Output = stored.number<int>(KeyW2, fresh.iW2Output);
}

void st_W6MonitorInfoStru::toPack(OvDataPack pack) const
{
    st_MonitorInfoStru::toPack(pack);
    pack.setValue(QStringLiteral("cardType"), cardType);
    pack.setValue(QStringLiteral("cardID"), cardID);
    pack.setValue(QStringLiteral("portID"), portID);
}

void st_W6MonitorInfoStru::fromPack(OvDataPack pack)
{
    st_MonitorInfoStru::fromPack(pack);
    cardType = packValue<int>(pack, QStringLiteral("cardType"), 0);
    cardID = packValue<int>(pack, QStringLiteral("cardID"), 0);
    portID = packValue<int>(pack, QStringLiteral("portID"), 0);
}

namespace {

// Corners come from project files and peers: a value that is no number reads
// as 0, and one too large for a whole coordinate is held at the largest.
constexpr double kLargestCoordinate = 1e15;

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

qint64 wholeCoordinate(double value)
{
    return qint64(std::nearbyint(qBound(-kLargestCoordinate, finiteOrZero(value), kLargestCoordinate)));
}

// Eight values joined by commas; thousands of screens are written at once,
// so the text is built in place.
template <class Print>
QString pointRectText(const PointRect &rect, Print print)
{
    QString text;
    text.reserve(96);
    for (const DPOINT &corner : rect.pt) {
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += print(corner.x);
        text += QLatin1Char(',');
        text += print(corner.y);
    }
    return text;
}

// A corner value as its text reads back.
double wholeCornerValue(double value)
{
    return finiteOrZero(double(float(wholeCoordinate(value))));
}

PointRect wholeCorners(const PointRect &rect)
{
    PointRect whole{};
    for (int i = 0; i < 4; ++i)
        whole.pt[i] = {wholeCornerValue(rect.pt[i].x), wholeCornerValue(rect.pt[i].y)};
    return whole;
}

void readBackInPlace(st_MonitorInfoStru &record)
{
    record.locked = false;
    // An index the table holds reads back as itself (its texts differ).
    if (record.splicing < 0 || record.splicing >= st_MonitorInfoStru::splicingTable().size())
        record.splicing = 0;
    // Both places are most often the same corners: rounded once then.
    const bool samePlace = std::memcmp(&record.position, &record.posInSrceenMangeDlg, sizeof(PointRect)) == 0;
    record.position = wholeCorners(record.position);
    record.posInSrceenMangeDlg = samePlace ? record.position : wholeCorners(record.posInSrceenMangeDlg);
}

} // namespace

void st_MonitorInfoStru::askForTexts() const
{
    // Only the texts' storage headers are asked for; reading them is what
    // a copy waits on. data_ptr() reads the pointer without touching it.
    for (const QString *text : {&guid, &virtualID, &name, &edid, &address, &userName, &deformation, &merge,
                                &spcialShaped, &scalable})
        OvPrefetch::read(const_cast<QString *>(text)->data_ptr());
    OvPrefetch::read(const_cast<QByteArray &>(netdata).data_ptr());
}

std::unique_ptr<st_MonitorInfoStru> st_MonitorInfoStru::packedCopy() const
{
    auto copy = std::make_unique<st_MonitorInfoStru>(*this);
    readBackInPlace(*copy);
    return copy;
}

std::unique_ptr<st_MonitorInfoStru> st_W6MonitorInfoStru::packedCopy() const
{
    auto copy = std::make_unique<st_W6MonitorInfoStru>(*this);
    readBackInPlace(*copy);
    return copy;
}

QString pointRectToText(const PointRect &rect)
{
    return pointRectText(rect, [](double value) { return QString::number(wholeCoordinate(value)); });
}

QString pointRectToTextExact(const PointRect &rect)
{
    return pointRectText(rect, [](double value) { return QString::number(value, 'g', 6); });
}

namespace {

// The written form of corners and rectangles is whole numbers joined by
// commas. They are read here without Qt's general number reading, which
// cost more than the rest of loading a layout; any other piece (a fraction,
// an exponent, a sign other than "-", other blanks, too many digits, "-0") leaves
// the text to the general reading, so every text reads as Qt reads it.
// Pieces before the comma count: at most `wanted` are read, and `pieces`
// tells how many there are in all.
template <int Digits>
bool readWholeNumbers(const QString &text, qint64 *values, int wanted, int &pieces)
{
    const QChar *at = text.constData();
    const QChar *const end = at + text.size();
    pieces = 0;
    for (;;) {
        while (at < end && *at == QLatin1Char(' '))
            ++at;
        const bool negative = at < end && *at == QLatin1Char('-');
        if (negative)
            ++at;
        qint64 value = 0;
        int digits = 0;
        // Digits past the most a value may have are counted, not added:
        // such a piece goes to the general reading anyway.
        for (; at < end && at->unicode() >= '0' && at->unicode() <= '9'; ++at, ++digits)
            if (digits < Digits)
                value = value * 10 + (at->unicode() - '0');
        while (at < end && *at == QLatin1Char(' '))
            ++at;
        if (pieces < wanted) {
            // "-0" is a negative zero to Qt, which a whole number cannot hold.
            if (digits == 0 || digits > Digits || (negative && value == 0))
                return false;
            values[pieces] = negative ? -value : value;
        }
        ++pieces;
        if (at == end)
            return true;
        if (*at != QLatin1Char(','))
            return pieces > wanted;
        ++at;
    }
}

PointRect pointRectFromQtText(const QString &text)
{
    PointRect rect{};
    const QVector<QStringRef> pieces = text.splitRef(QLatin1Char(','), Qt::KeepEmptyParts);
    if (pieces.size() < 8)
        return rect;
    for (int i = 0; i < 4; ++i) {
        rect.pt[i].x = finiteOrZero(double(pieces.at(2 * i).trimmed().toFloat()));
        rect.pt[i].y = finiteOrZero(double(pieces.at(2 * i + 1).trimmed().toFloat()));
    }
    return rect;
}

// A rectangle whose right or bottom edge would leave the int range reads as
// the null rectangle: the texts come from files and peers, and QRect keeps
// its edges, not its size.
QRect rectWithinRange(qint64 left, qint64 top, qint64 width, qint64 height)
{
    const auto fits = [](qint64 value) {
        return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    };
    if (!fits(left + width - 1) || !fits(top + height - 1))
        return QRect();
    return QRect(int(left), int(top), int(width), int(height));
}

QRect rectFromQtText(const QString &text)
{
    const QVector<QStringRef> pieces = text.splitRef(QLatin1Char(','));
    if (pieces.size() < 4)
        return QRect();
    return rectWithinRange(pieces.at(0).trimmed().toInt(), pieces.at(1).trimmed().toInt(),
                           pieces.at(2).trimmed().toInt(), pieces.at(3).trimmed().toInt());
}

} // namespace

PointRect pointRectFromText(const QString &text)
{
    // Up to 15 digits a value is exact as a double, so one rounding to a
    // float gives what Qt's reading gives (a double, then a float). The whole
    // number goes to a float at once: GCC 12 at -O2 drops the float step of
    // a whole number taken to a double, then a float, then a double again.
    qint64 values[8];
    int pieces = 0;
    if (text.isEmpty())
        return PointRect{};
    if (!readWholeNumbers<15>(text, values, 8, pieces))
        return pointRectFromQtText(text);
    PointRect rect{};
    if (pieces < 8)
        return rect;
    for (int i = 0; i < 4; ++i) {
        rect.pt[i].x = double(float(values[2 * i]));
        rect.pt[i].y = double(float(values[2 * i + 1]));
    }
    return rect;
}

QString rectToText(const QRect &rect)
{
    QString text;
    text.reserve(24);
    for (int value : {rect.left(), rect.top(), rect.width(), rect.height()}) {
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += QString::number(value);
    }
    return text;
}

QRect rectFromText(const QString &text)
{
    // Up to 9 digits a value fits an int.
    qint64 values[4];
    int pieces = 0;
    if (text.isEmpty())
        return QRect();
    if (!readWholeNumbers<9>(text, values, 4, pieces))
        return rectFromQtText(text);
    if (pieces < 4)
        return QRect();
    return rectWithinRange(values[0], values[1], values[2], values[3]);
}
