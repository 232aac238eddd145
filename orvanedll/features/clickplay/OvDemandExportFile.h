#pragma once
// The ".ovdt" file that carries the click-to-play settings from one station
// to another: the record as one indented UTF-8 JSON object. The manager
// password never leaves the station: an export leaves it out and an import
// keeps the station's own.
#include "features/clickplay/OvDemandData.h"

#include <QString>

namespace OvDemandExportFile {

// Files above this are refused unread: a real export is a few kilobytes.
constexpr qint64 maxBytes = 1024 * 1024;

// The indented JSON text of the record without its password.
QByteArray toBytes(const OvDemandData &data);
// The record of the text; false, with the record unchanged, when the text
// is not JSON. A top level that is not an object reads as an empty one.
// The record's password is kept.
bool fromBytes(const QByteArray &bytes, OvDemandData *data);

enum class Result { Done, OpenFailed, TooLarge, ParseFailed };
Result write(const QString &path, const OvDemandData &data);
Result read(const QString &path, OvDemandData *data);

}
