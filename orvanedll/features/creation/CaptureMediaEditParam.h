#pragma once
// The capture item the capture device dialog edits, as its opener gives it:
// a QVariantList {mode, name, settings, device ids}. Mode 1 edits; the
// settings are the item's input, colour, resolution and frame rate joined
// by ","; the device ids are [kind ("Normal" or "BlackMagic"), video id,
// sound id ("NULL" for none)]. The record comes from a stored project, so
// every part is bounded before the dialog uses it.
#include <QString>
#include <QStringList>
#include <QVariantList>

struct CaptureMediaEditParam
{
    static constexpr int editMode = 1;
    static constexpr int maxTextLength = 1024;

    qint32 mode = 0;
    QString settings;
    QString name;
    QStringList deviceIds;

    // A record of another shape, or with a text beyond the bound, gives
    // mode 0: the dialog changes nothing.
    static CaptureMediaEditParam fromRecord(const QVariantList &record);
    QVariantList toRecord() const;

    // The settings' four parts; empty when the text has another count.
    QStringList settingsParts() const;
    QString kind() const { return deviceIds.value(0); }
    QString videoId() const { return deviceIds.value(1); }
    QString audioId() const { return deviceIds.value(2); }
};
