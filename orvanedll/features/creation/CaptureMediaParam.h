#pragma once
// What the capture device dialog returns: the media name, the video and
// sound source texts ("kind***id***label", or "NULL" for no sound), the
// capture input's open options ("k=v&k=v") and the format summary (input,
// colour, resolution and frame rate joined by ","). The panel hands it on
// as the five texts in this order.
#include <QString>
#include <QStringList>

struct CaptureMediaParam
{
    QString name;
    QString videoDevice;
    QString audioDevice;
    QString options;
    QString settings;

    QStringList texts() const { return {name, videoDevice, audioDevice, options, settings}; }
};
