#pragma once
// The colours a pad controller shows for the velocity of its note-on
// messages, index 0 to 127, as "#RRGGBB": what the program draws for each
// colour index. Only the index is ever sent.
#include <QStringList>

namespace OvPadPalette {

constexpr int size = 128;
const QStringList &colours();

} // namespace OvPadPalette
