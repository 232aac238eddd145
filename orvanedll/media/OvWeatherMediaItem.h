#pragma once
// The weather item: the weather of one place (place and weather,
// temperature, wind, humidity, PM2.5, clothing advice) drawn as a picture
// the player core shows as a memory image. The texts come from the weather
// service when the item is made, every hour, and when its settings change.
//
// Queries never block: the answer is applied when it comes (within the
// client's time limit) to the record as it is then, and an item deleted
// meanwhile takes its query with it. A failed query is an answer without
// texts: the picture then says that the weather could not be read. The picture is drawn on the main thread and handed to the core's
// thread under a lock.
#include "media/OvCoreImageMediaItemBase.h"
#include "media/st_WeatherMediaStru.h"

#include <QMutex>

#include <atomic>
#include <functional>
#include <memory>

class OvMediaGroup;
class OvParseWeatherData;
class QTimer;

class OvWeatherMediaItem : public OvCoreImageMediaItemBase
{
    Q_OBJECT
public:
    static constexpr int updatePeriodMs = 3600000;
    static constexpr qint64 displayLengthMs = 60000;

    explicit OvWeatherMediaItem(const QString &guid);
    ~OvWeatherMediaItem() override;

    static OvMediaItemBase *createFromPack(OvDataPack pack);
    static OvWeatherMediaItem *create(OvMediaGroup *group, const QString &guid);

    void setParams(const st_WeatherMediaStru &record);
    // Asks the service for the item's own place; the answer is applied when
    // it comes.
    void queryWeather();
    void updateFromPack(const OvDataPack &pack) override;
    void pushImage(IOrvaneRenderObject *core, MemoryImageRequest *request) override;
    QImage currentImage(IOrvaneRenderObject *core, bool force) override;

    st_WeatherMediaStru weatherRecord() const;
    // Draws the record's texts; sets "_iWidth" and "_iHeight".
    static QImage drawPicture(st_WeatherMediaStru &record);
    bool isQuerying() const { return m_queries > 0; }
    QTimer *updateTimer() const { return m_timer; }

signals:
    // A query ended: its answer applied (true), or not answered in time or
    // overtaken by a newer change (false).
    void weatherQueried(bool applied);

public slots:
    void UpdateWeather();

private:
    // Sends a query for the place; `answered` runs when the service
    // answers in time.
    void query(const QString &place, const std::function<void(OvParseWeatherData &)> &answered);
    void queryOwnPlace(bool updating);
    void applyAnswer(st_WeatherMediaStru filled, const OvParseWeatherData &client, bool updating);

    std::shared_ptr<st_WeatherMediaStru> m_weather;
    mutable QMutex m_pictureMutex;
    QImage m_picture;
    std::atomic<bool> m_redraw{false};
    bool m_updating = false;
    int m_queries = 0;
    int m_settingsChanges = 0;
    QTimer *m_timer = nullptr;
};
