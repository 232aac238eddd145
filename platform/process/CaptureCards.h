#pragma once
// The capture cards that can capture, each with its input connections,
// raw formats and display modes, and the format of the signal present on a
// named card. Each call enumerates the cards afresh through the capture
// card backend and releases them before it returns; no card is found on
// this platform's own backend (no DeckLink driver).
#include "process/CaptureCardBackend.h"
#include "process/CaptureCardInfo.h"

#include <QList>
#include <QString>

#include <utility>

// The kept devices: every card with a capture input, with its name. False,
// and none, when the iterator cannot be made or a name cannot be read.
bool listDeckLinkDevices(QList<std::pair<QByteArray, CaptureCardDevicePtr>> *devices);
void listCaptureCards(QList<CaptureCardInfo> &cards);
// Sets rawFormat ("uyvy422" for 8-bit YUV, else "bgra") and modeCode (the
// detected mode's reversed code) when a card of that name reports a
// format; leaves both otherwise. Blocks up to 500 ms per matching card.
void detectInputFormat(const QString &name, QString &rawFormat, std::int32_t &modeCode);
// The code's four bytes, lowest first, up to the first zero byte.
QString fourccText(std::uint32_t code);
// The code with its four bytes reversed, as the settings keep it.
std::int32_t reversedCode(std::uint32_t code);
