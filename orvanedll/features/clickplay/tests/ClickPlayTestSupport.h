#pragma once
// What the click-to-play suites share: an empty settings store for each
// test, cover pictures written to a temporary folder, and a sound-card
// mixer that only records the mute it is told.
#include "features/clickplay/OvDemandStore.h"
#include "programs/OvAudioMixerManager.h"

#include "ovconfig/OvConfiger.h"
#include "ovconfig/OvDemandKeys.h"

#include <QColor>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

namespace ClickPlayTest {

inline void wipeStore()
{
    OvDemandStore::openCells()->remove(QString());
    for (const QString &key : {OvDemandKeys::managerPassword(), OvDemandKeys::background(), OvDemandKeys::margins(),
                               OvDemandKeys::stayTime(), OvDemandKeys::layout(), OvDemandKeys::pageVisible()})
        OvConfiger::instance()->removeConfigValue(key);
}

inline QString savePicture(const QTemporaryDir &dir, const QString &name, QColor colour, QSize size = {64, 36})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

class MuteRecorder : public OvAudioMixerManager
{
public:
    MuteRecorder() { install(this); }
    ~MuteRecorder() override { install(nullptr); }
    void setMute(bool mute) override { mutes.append(mute); }
    QList<bool> mutes;
};

} // namespace ClickPlayTest
