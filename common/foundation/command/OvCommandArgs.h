#pragma once
// Argument forms of a command's pack beyond plain values, shared by every
// command family and by code that builds a command's pack for the factory.
#include <QStringList>

class OvDataPack;

namespace OvCommandArgs {

// A list of texts as argument `index`: the key "_key<index>" holds the index
// of a new child pack, which holds one grandchild per text, in order, each
// with the text under "_key0".
void setTextList(OvDataPack &pack, int index, const QStringList &texts);
// The texts back; empty when the key names no child. More than `most` texts,
// or an entry that is not a text, gives `*ok` false and an empty list.
QStringList textList(const OvDataPack &pack, int index, int most, bool *ok);

} // namespace OvCommandArgs
