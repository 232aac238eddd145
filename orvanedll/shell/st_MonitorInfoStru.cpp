#include "shell/st_MonitorInfoStru.h"

#include "safeobject/OvGuid.h"

#include <cmath>

namespace {

// Keys are given as string literals, so that a layout of many records reads
// without making a key text per value.
template <class T>
T packValue(const OvDataPack &pack, const QString &key, const T &fallback)
{
    const QVariant value = pack.value(key);
    return value.isValid() ? value.value<T>() : fallback;
}

QString packText(const OvDataPack &pack, const QString &key, const QString &fallback = QString())
{
    const QVariant value = pack.value(key);
    return value.isValid() ? value.toString() : fallback;
}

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

void st_MonitorInfoStru::toPack(OvDataPack pack) const
{
    pack.setValue(QStringLiteral("guid"), guid);
    pack.setValue(QStringLiteral("splicing"), splicingText(splicing));
    pack.setValue(QStringLiteral("virtualID"), virtualID);
    pack.setValue(QStringLiteral("name"), name);
    pack.setValue(QStringLiteral("width"), width);
    pack.setValue(QStringLiteral("height"), height);
    pack.setValue(QStringLiteral("bNameHidden"), bNameHidden);
    pack.setValue(QStringLiteral("bClosed"), bClosed);
    pack.setValue(QStringLiteral("angle"), angle);
    pack.setValue(QStringLiteral("transform"), transform);
    pack.setValue(QStringLiteral("position"), pointRectToText(position));
    pack.setValue(QStringLiteral("posInSrceenMangeDlg"), pointRectToText(posInSrceenMangeDlg));
    pack.setValue(QStringLiteral("sysrect"), rectToText(sysrect));
    pack.setValue(QStringLiteral("outputrect"), rectToText(outputrect));
    pack.setValue(QStringLiteral("bPartOutput"), bPartOutput);
    pack.setValue(QStringLiteral("iBindPort"), iBindPort);
    pack.setValue(QStringLiteral("edid"), edid);
    pack.setValue(QStringLiteral("address"), address);
    pack.setValue(QStringLiteral("netdata"), netdata.toBase64());
    pack.setValue(QStringLiteral("deformation"), deformation);
    pack.setValue(QStringLiteral("merge"), merge);
    pack.setValue(QStringLiteral("spcialShaped"), spcialShaped);
    pack.setValue(QStringLiteral("scalable"), scalable);
    pack.setValue(QStringLiteral("darkCompensate"), darkCompensate);
    pack.setValue(QStringLiteral("userName"), userName);
    pack.setValue(QStringLiteral("ndi_on"), ndiConfig.on);
    pack.setValue(QStringLiteral("ndi_w"), ndiConfig.width);
    pack.setValue(QStringLiteral("ndi_h"), ndiConfig.height);
    pack.setValue(QStringLiteral("ndi_fps"), ndiConfig.fps);
    pack.setValue(QStringLiteral("spout_on"), spoutConfig.on);
    pack.setValue(QStringLiteral("spout_w"), spoutConfig.width);
    pack.setValue(QStringLiteral("spout_h"), spoutConfig.height);
    pack.setValue(QStringLiteral("spout_fps"), spoutConfig.fps);
    pack.setValue(QStringLiteral("w2"), iW2Output);
}

void st_MonitorInfoStru::fromPack(OvDataPack pack)
{
    const st_MonitorInfoStru fresh;
    guid = packText(pack, QStringLiteral("guid"));
    if (!pack.value(QStringLiteral("guid")).isValid())
        guid = createGuid();
    splicing = splicingIndex(packText(pack, QStringLiteral("splicing"), splicingText(fresh.splicing)));
    virtualID = packText(pack, QStringLiteral("virtualID"));
    if (!pack.value(QStringLiteral("virtualID")).isValid())
        virtualID = createGuid();
    name = packText(pack, QStringLiteral("name"));
    width = packValue<float>(pack, QStringLiteral("width"), fresh.width);
    height = packValue<float>(pack, QStringLiteral("height"), fresh.height);
    bNameHidden = packValue<bool>(pack, QStringLiteral("bNameHidden"), fresh.bNameHidden);
    bClosed = packValue<bool>(pack, QStringLiteral("bClosed"), fresh.bClosed);
    angle = packValue<float>(pack, QStringLiteral("angle"), fresh.angle);
    transform = packValue<int>(pack, QStringLiteral("transform"), fresh.transform);
    position = pointRectFromText(packText(pack, QStringLiteral("position")));
    posInSrceenMangeDlg = pointRectFromText(packText(pack, QStringLiteral("posInSrceenMangeDlg")));
    sysrect = rectFromText(packText(pack, QStringLiteral("sysrect")));
    outputrect = rectFromText(packText(pack, QStringLiteral("outputrect")));
    bPartOutput = packValue<bool>(pack, QStringLiteral("bPartOutput"), fresh.bPartOutput);
    iBindPort = packValue<int>(pack, QStringLiteral("iBindPort"), fresh.iBindPort);
    edid = packText(pack, QStringLiteral("edid"));
    address = packText(pack, QStringLiteral("address"));
    netdata = QByteArray::fromBase64(pack.value(QStringLiteral("netdata")).toByteArray());
    deformation = packText(pack, QStringLiteral("deformation"));
    merge = packText(pack, QStringLiteral("merge"));
    spcialShaped = packText(pack, QStringLiteral("spcialShaped"));
    scalable = packText(pack, QStringLiteral("scalable"));
    darkCompensate = packValue<int>(pack, QStringLiteral("darkCompensate"), fresh.darkCompensate);
    userName = packText(pack, QStringLiteral("userName"));
    ndiConfig.on = packValue<bool>(pack, QStringLiteral("ndi_on"), fresh.ndiConfig.on);
    ndiConfig.width = packValue<int>(pack, QStringLiteral("ndi_w"), fresh.ndiConfig.width);
    ndiConfig.height = packValue<int>(pack, QStringLiteral("ndi_h"), fresh.ndiConfig.height);
    ndiConfig.fps = packValue<int>(pack, QStringLiteral("ndi_fps"), fresh.ndiConfig.fps);
    spoutConfig.on = packValue<bool>(pack, QStringLiteral("spout_on"), fresh.spoutConfig.on);
    spoutConfig.width = packValue<int>(pack, QStringLiteral("spout_w"), fresh.spoutConfig.width);
    spoutConfig.height = packValue<int>(pack, QStringLiteral("spout_h"), fresh.spoutConfig.height);
    spoutConfig.fps = packValue<int>(pack, QStringLiteral("spout_fps"), fresh.spoutConfig.fps);
    iW2Output = packValue<int>(pack, QStringLiteral("w2"), fresh.iW2Output);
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
    record.splicing = st_MonitorInfoStru::splicingIndex(st_MonitorInfoStru::splicingText(record.splicing));
    record.position = wholeCorners(record.position);
    record.posInSrceenMangeDlg = wholeCorners(record.posInSrceenMangeDlg);
}

} // namespace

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

PointRect pointRectFromText(const QString &text)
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
    const QVector<QStringRef> pieces = text.splitRef(QLatin1Char(','));
    if (pieces.size() < 4)
        return QRect();
    return QRect(pieces.at(0).trimmed().toInt(), pieces.at(1).trimmed().toInt(), pieces.at(2).trimmed().toInt(),
                 pieces.at(3).trimmed().toInt());
}
