#pragma once
// The fixed tables the media libraries rest on: the file extensions of each
// media kind, what each media type may do in a program (its trait word), the
// display names of media types, group types, end modes and play modes, the
// end-mode icons, the KV keys and the fixed GUIDs of special groups and split
// parts. Everything here is constant; the names are translated when asked.
#include <QMap>
#include <QString>
#include <QStringList>

namespace OvMediaKinds {

// Trait bits with a reader.
enum Trait : int {
    ReplacesPlaced = 0x1,    // dropped media replaces a placed item of this type
    ReplacesSelected = 0x2,  // may be the new media of a replace of selected items
    HasProperties = 0x8,     // the context menu offers its properties
    HasSound = 0x20,         // audio can be disabled and its state is shown
    FillsOutput = 0x40,      // dropped onto an output it fills that output
};

// The trait word of a media type; 0 for a type without traits.
int typeTraits(int mediaType);
bool typeHasTrait0(int mediaType);
bool typeHasTrait1(int mediaType);

// The kinds that have file extensions, ascending.
QList<int> kindsWithSuffixes();
// The lower-case extensions of one kind in table order; empty for a kind
// without any.
QStringList fileSuffixesOfType(int kind);
// "*.<extension>" for every extension, kinds ascending.
QStringList supportedFileFilters();
// The kind that the file's extension names (case-insensitive), else what the
// player core finds in the file: video when it has a video stream, audio
// when it has an audio stream, 0 otherwise or when it cannot be read.
int mediaTypeOfFile(const QString &path);
// The kind of an extension alone; 0 when no kind lists it.
int mediaTypeOfSuffix(const QString &suffix);
// The same for an extension seen in place; the files of one list mostly
// share their extension, whose kind is then found without a copy or a
// look-up.
int mediaTypeOfSuffix(QStringView suffix);

// Display texts; empty for a key without an entry.
QString mediaTypeName(int mediaType);
QString groupTypeName(int groupType);
QString endModeName(int endMode);
QString playModeName(int playMode);
QString endModeIcon(int endMode);

// "Alt+1", "Alt+2", "Alt+3", in order.
QStringList kvKeys();
// The main KV group below the pre-plans library.
QString mainKvGroupId();
// The hidden group of KV pictures. Not a valid GUID, and kept so: stored
// projects name it exactly this way.
QString kvPictureGroupId();
// The twenty fixed ids of the parts of a split media item, by part index.
const QStringList &splitPartIds();

} // namespace OvMediaKinds
