#pragma once
// The "timeline_file" clipboard of the time line: a root pack with one
// child per copied cell (a placed file's "file" pack or an instruction's
// "ctrl" pack) and the index of the cell's layer in `layerIndex`.
//
// The system clipboard can hold such data from any process, so a paste
// reads it only through `read`, which refuses it whole, with the reason,
// unless every child holds an integer `layerIndex` and `offsettime`, a
// placed file names a media item the library holds and an instruction a
// kind it knows.
#include "datapack/OvDataPack.h"

#include <QList>
#include <QString>

#include <functional>

class OvTimeClipboardPack
{
public:
    static QString format() { return QStringLiteral("timeline_file"); }
    // More cells than one program row shows.
    static constexpr int mostCells = 10000;
    static constexpr int lastControlKind = 4;

    struct Entry
    {
        OvDataPack pack;
        int layerIndex = 0;
        int offsetTime = 0;
        bool isControl = false;
    };

    // The children in clipboard order, or false with `why` set.
    // `knownMedia` answers whether the library holds a media id.
    static bool read(const QByteArray &bytes, const std::function<bool(const QString &)> &knownMedia,
                     QList<Entry> *entries, QString *why);
    // The clipboard bytes of the cells' packs, each with its layer index,
    // sorted by layer index.
    static QByteArray write(QList<QPair<int, OvDataPack>> cells);
    // Whether a clone id names a clone group ("", "null" and the null GUID
    // do not).
    static bool isCloneId(const QString &id);

private:
    static bool readEntry(const OvDataPack &child, const std::function<bool(const QString &)> &knownMedia,
                          Entry *entry, QString *why);
};
