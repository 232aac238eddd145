#pragma once
// A capture card as the capture settings name it: its input connections,
// the raw formats it can hand over, and its display modes with their
// resolution and frame-rate texts. A mode is chosen by its code; the
// frame-rate text drops fractions (59.94 Hz reads "59") and is kept only
// for the settings it feeds.
#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>

struct CaptureModeInfo
{
    QString resolution;     // "1920*1080"
    QString frameRate;      // "59", "25i"
    std::int32_t modeCode = 0;   // the display-mode code with its bytes reversed
};

struct CaptureCardInfo
{
    QString name;
    QSet<QString> videoInputs;
    QSet<QString> rawFormats;
    QSet<QString> frameRates;
    QSet<QString> resolutions;
    QList<CaptureModeInfo> modes;

    // The mode with that code, or null: the texts may be shared by modes.
    const CaptureModeInfo *modeByCode(std::int32_t code) const;
};
