#pragma once
// The one table of the media kinds: per kind its type id text (drag-and-drop
// and identification), its display name and its icon. Kinds read their type
// id and icon from here, and the item base its display name.
#include <QString>

namespace OvMediaTypeTable {
// "ovmedia/..." of the kind; empty for a kind without one.
QString typeId(int type);
// The translated display name; "未知类型" for a kind outside the table, and
// the empty text for the virtual kind 0x4000000.
QString displayName(int type);
// The icon resource path; empty for a kind without one.
QString iconPath(int type);
// Both texts of a kind, for a caller that wants them together.
struct KindLook
{
    QString typeId;
    QString iconPath;
};
// The kind's texts, made once and kept for the program's life; null for a
// kind outside the table.
const KindLook *kindLook(int type);
}
