#pragma once
// The binding files of the MIDI, OSC and DMX managers: one line of Base64
// text holding a data pack named "ExternalControlCfg" with the protocol's
// "device" word and "version" and one "cfgItem" child per command. Written
// whole or not at all (a crash or a full disk keeps the old file); read only
// up to 1 MiB, and only a pack of the right name, device and version.
#include "datapack/OvDataPack.h"

#include <QString>

class OvBindingFile
{
public:
    static constexpr qint64 maxFileBytes = 1024 * 1024;
    static const QString packName;
    static const QString itemName;

    // The application data folder followed by the file name ("/..." form).
    static QString defaultPath(const QString &fileName);
    // False, logged with the reason, when the file could not be written.
    static bool write(const QString &path, const OvDataPack &pack);
    // False, logged at debug level, for a missing, empty, oversized or
    // damaged file and for a pack of another name, device or version.
    static bool read(const QString &path, const QString &device, const QString &version, OvDataPack *pack);
    // The pack read from the bytes of a file under the same rules.
    static bool fromText(const QByteArray &text, const QString &device, const QString &version, OvDataPack *pack,
                         QString *why);
};
