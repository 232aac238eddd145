#pragma once
// A capture device as the add-device dialog gives it: display name, video
// and audio device texts, further device information and parameters. Its
// pack form is the five texts under their own keys; a missing key reads as
// empty text.
#include "datapack/OvDataPack.h"

#include <QStringList>

struct st_CapDevParam
{
    QString name;
    QString videoPath;
    QString audioPath;
    QString otherInfo;
    QString params;

    void pack(OvDataPack pack) const
    {
        pack.setValue(QStringLiteral("_name"), name);
        pack.setValue(QStringLiteral("_videoPath"), videoPath);
        pack.setValue(QStringLiteral("_audioPath"), audioPath);
        pack.setValue(QStringLiteral("_otherInfo"), otherInfo);
        pack.setValue(QStringLiteral("_params"), params);
    }
    void unpack(const OvDataPack &pack)
    {
        name = pack.value(QStringLiteral("_name")).toString();
        videoPath = pack.value(QStringLiteral("_videoPath")).toString();
        audioPath = pack.value(QStringLiteral("_audioPath")).toString();
        otherInfo = pack.value(QStringLiteral("_otherInfo")).toString();
        params = pack.value(QStringLiteral("_params")).toString();
    }
    // The five texts a device item is made from.
    QStringList deviceSettings() const { return {name, videoPath, audioPath, otherInfo, params}; }
};
