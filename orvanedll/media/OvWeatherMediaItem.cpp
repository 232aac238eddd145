#include "media/OvWeatherMediaItem.h"

#include "media/OvMediaGroup.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvMediaTypeTable.h"
#include "media/OvPushWhenNew.h"
#include "media/OvParseWeatherData.h"

#include "interfaces/MemoryImageRequest.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTimer>

static const OvMediaTypeRegistration weatherItemMaker(MT_Weather, &OvWeatherMediaItem::createFromPack);

namespace {

QImage drawLines(const st_WeatherMediaStru &r, const QStringList &lines, int lineHeight, bool centred)
{
    QImage picture(qMax(1, r._iWidth), qMax(1, r._iHeight), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(picture.rect(), r._bkgColor);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(r._color);
    painter.setFont(r.font);
    if (centred) {
        painter.drawText(picture.rect(), Qt::AlignHCenter | Qt::AlignVCenter, lines.value(0));
        return picture;
    }
    for (int k = 0; k < lines.size(); ++k)
        painter.drawText(QRect(0, lineHeight * k, r._iWidth, lineHeight), Qt::AlignLeft, lines.at(k));
    return picture;
}

} // namespace

OvWeatherMediaItem::OvWeatherMediaItem(const QString &guid)
    : OvCoreImageMediaItemBase(MT_Weather, guid, tr("天气"))
    , m_weather(std::dynamic_pointer_cast<st_WeatherMediaStru>(record()))
{
    if (!m_weather) {
        qCWarning(lcMedia, "weather %s: no weather record maker", qPrintable(guid));
        m_weather = std::make_shared<st_WeatherMediaStru>();
    }
    setTypeId(OvMediaTypeTable::typeId(MT_Weather));
    setIconPath(QStringLiteral(":/mediaitem/Resources/mediaItem/icon_weather.png"));
    setTypeColor(QColor(162, 113, 170, 255));
    m_weather->duration = displayLengthMs;
    QFont font(QStringLiteral("微软雅黑"));
    font.setWeight(20);
    font.setPointSize(40);
    font.setBold(false);
    m_weather->font = font;
    m_weather->_strPlace = tr("北京");
    m_weather->_color = Qt::white;
    m_weather->_bkgColor = QColor(0, 0, 0, 0);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &OvWeatherMediaItem::UpdateWeather);
    m_timer->start(updatePeriodMs);
    // Until the service answers, the picture is the failure text.
    m_updating = true;
    setParams(*m_weather);
    m_updating = false;
}

OvWeatherMediaItem::~OvWeatherMediaItem()
{
    OvSafeObject::invalidate(this);
    releaseAllCores();
}

OvMediaItemBase *OvWeatherMediaItem::createFromPack(OvDataPack pack)
{
    st_WeatherMediaStru read;
    read.unpack(pack);
    auto *item = new OvWeatherMediaItem(read.resourceid);
    item->setParams(read);
    item->queryWeather();
    return item;
}

OvWeatherMediaItem *OvWeatherMediaItem::create(OvMediaGroup *group, const QString &guid)
{
    auto *item = new OvWeatherMediaItem(guid);
    item->queryWeather();
    if (group)
        group->addChild(item, -1, false);
    return item;
}

st_WeatherMediaStru OvWeatherMediaItem::weatherRecord() const
{
    return *m_weather;
}

QImage OvWeatherMediaItem::drawPicture(st_WeatherMediaStru &r)
{
    const QFontMetrics metrics(r.font);
    const int lineHeight = metrics.height() + 20;
    const QString colon = tr("："), degrees = tr("℃"), none = tr("暂无"), space = tr(" ");
    const QString twoSpaces = QStringLiteral("  ");
    const QString pm25 = r._strPM25.isEmpty() ? none : r._strPM25;
    if (r._strTemp.isEmpty()) {
        r._iWidth = 1862;
        r._iHeight = 528;
        return drawLines(r, {tr("获取天气数据失败，请检测网络设置")}, lineHeight, true);
    }
    if (!r._bMultiLine) {
        QString text;
        if (r._bPlaceShow)
            text += r._strPlace + colon + r._strWeather + twoSpaces;
        if (r._bTempShow)
            text += r._preTemp + r._strTemp + degrees + twoSpaces;
        if (r._bWindShow)
            text += r._preWind + r._strWind + twoSpaces;
        if (r._bHumidityShow)
            text += r._preHumidity + r._strHumidity + twoSpaces;
        if (r._bPM25Show)
            text += r._prePM25 + pm25 + twoSpaces;
        if (r._bWearShow)
            text += r._preWear + r._strWear;
        r._iWidth = metrics.horizontalAdvance(text) + 20;
        r._iHeight = metrics.height() + 20;
        return drawLines(r, {text}, lineHeight, true);
    }
    const QString placeLine = space + r._strPlace + colon + r._strWeather;
    const QString tempLine = space + r._preTemp + r._strTemp + degrees;
    const QString windLine = space + r._preWind + r._strWind;
    const QString humidityLine = space + r._preHumidity + r._strHumidity;
    const QString wearLine = space + r._preWear + r._strWear;
    int height = 0;
    if (r._bWearShow) {
        r._iWidth = metrics.horizontalAdvance(r._preWear + r._strWear) + 30;
        height = lineHeight;
    } else {
        int widest = 0;
        for (const QString &line : {placeLine, windLine, tempLine, humidityLine, space + r._prePM25 + QStringLiteral("20")})
            widest = qMax(widest, metrics.horizontalAdvance(line) + 30);
        r._iWidth = widest;
    }
    for (bool shown : {r._bPlaceShow, r._bWindShow, r._bTempShow, r._bHumidityShow, r._bPM25Show})
        height += shown ? lineHeight : 0;
    r._iHeight = height;
    QStringList lines;
    const std::pair<bool, QString> ordered[] = {{r._bPlaceShow, placeLine},
                                                {r._bTempShow, tempLine},
                                                {r._bWindShow, windLine},
                                                {r._bHumidityShow, humidityLine},
                                                {r._bPM25Show, space + r._prePM25 + pm25},
                                                {r._bWearShow, wearLine}};
    for (const auto &line : ordered)
        if (line.first)
            lines.append(line.second);
    return drawLines(r, lines, lineHeight, false);
}

void OvWeatherMediaItem::setParams(const st_WeatherMediaStru &given)
{
    const QString guid = m_weather->resourceid;
    *m_weather = given;
    if (!guid.isEmpty())
        m_weather->resourceid = guid;
    m_weather->type = MT_Weather;
    m_weather->duration = m_weather->playTime;
    const QImage picture = drawPicture(*m_weather);
    m_weather->width = m_weather->_iWidth;
    m_weather->height = m_weather->_iHeight;
    {
        QMutexLocker lock(&m_pictureMutex);
        m_picture = picture;
    }
    m_redraw = true;
    if (!m_updating)
        applyToProgramFileUsers(false);
}

void OvWeatherMediaItem::query(const QString &place, const std::function<void(OvParseWeatherData &)> &answered)
{
    // The client is the item's child: deleting the item abandons the query.
    OvParseWeatherData *client = OvParseWeatherData::requestFor(this, place);
    ++m_queries;
    connect(client, &OvParseWeatherData::finished, this, [this, client, place, answered] {
        --m_queries;
        client->deleteLater();
        if (!client->answered()) {
            qCInfo(lcMedia, "weather for %s not updated: %s", qPrintable(place), qPrintable(client->errorText()));
            emit weatherQueried(false);
            return;
        }
        answered(*client);
    });
}

void OvWeatherMediaItem::applyAnswer(st_WeatherMediaStru filled, const OvParseWeatherData &client, bool updating)
{
    client.fillWeatherRecord(filled);
    filled.playTime = displayLengthMs;
    m_updating = updating;
    setParams(filled);
    m_updating = false;
    requestThumbnail();
    emit weatherQueried(true);
}

void OvWeatherMediaItem::queryOwnPlace(bool updating)
{
    const QString place = m_weather->_strPlace;
    query(place, [this, place, updating](OvParseWeatherData &client) {
        // The record as it is now: settings changed while the query was out
        // stay. A place changed meanwhile has its own query.
        if (m_weather->_strPlace != place) {
            emit weatherQueried(false);
            return;
        }
        applyAnswer(*m_weather, client, updating);
    });
}

void OvWeatherMediaItem::queryWeather()
{
    queryOwnPlace(false);
}

void OvWeatherMediaItem::UpdateWeather()
{
    queryOwnPlace(true);
}

void OvWeatherMediaItem::updateFromPack(const OvDataPack &pack)
{
    OvDataPack present;
    toPack(present);
    if (!pack.differs(present))
        return;
    // New settings apply with the answer for their place; only the latest
    // of several changes in flight applies.
    auto wanted = std::make_shared<st_WeatherMediaStru>();
    wanted->unpack(pack);
    const int change = ++m_settingsChanges;
    query(wanted->_strPlace, [this, wanted, change](OvParseWeatherData &client) {
        if (change != m_settingsChanges) {
            emit weatherQueried(false);
            return;
        }
        applyAnswer(*wanted, client, false);
    });
}

void OvWeatherMediaItem::pushImage(IOrvaneRenderObject *core, MemoryImageRequest *request)
{
    if (!request)
        return;
    if (keepsLastPicture(initState(), [this] { return m_redraw.exchange(false); }, *request))
        return;
    OvCoreImageMediaItemBase::pushImage(core, request);
}

QImage OvWeatherMediaItem::currentImage(IOrvaneRenderObject *, bool)
{
    QMutexLocker lock(&m_pictureMutex);
    return m_picture;
}
