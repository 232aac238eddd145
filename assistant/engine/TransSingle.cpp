#include "engine/TransSingle.h"

#include <QFileInfo>

void TransSingle::copyParams(const TransSingle &other)
{
    outputPath = other.outputPath;
    codecMode = other.codecMode;
    quality = other.quality;
    targetSize = other.targetSize;
    frameRate = other.frameRate;
    bitRateKbps = other.bitRateKbps;
    keepAudio = other.keepAudio;
    adaptiveBitRate = other.adaptiveBitRate;
    frameRateMode = other.frameRateMode;
    sizeMode = other.sizeMode;
}

QString TransSingle::targetFolder(const QString &outputPath)
{
    const QFileInfo info(outputPath);
    if (info.isDir())
        return outputPath;
    return info.absolutePath();
}

bool TransSingle::differs(const TransSingle &other) const
{
    return targetFolder(outputPath) != targetFolder(other.outputPath) || codecMode != other.codecMode
        || quality != other.quality || targetSize != other.targetSize || frameRate != other.frameRate
        || bitRateKbps != other.bitRateKbps || keepAudio != other.keepAudio
        || adaptiveBitRate != other.adaptiveBitRate || frameRateMode != other.frameRateMode
        || sizeMode != other.sizeMode;
}
