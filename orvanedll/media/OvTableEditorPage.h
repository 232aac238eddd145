#pragma once
// The editor of the table items. The table feature installs the
// dialog that shows it (the media area has no widgets); until then nothing
// is shown and the built-in page says so. The installed editor also draws
// the picture of stored table bytes, since only it knows how the table looks.
#include "shell/OvInstalledSeam.h"

#include <QImage>

class OvTableMediaItem;
class QByteArray;
class QWidget;

class OvTableEditorPage : public OvInstalledSeam<OvTableEditorPage>
{
public:
    static OvTableEditorPage *instance() { return shared(); }

    virtual ~OvTableEditorPage();
    // Edits the item's table under the parent; on OK the edited table is
    // given to the item through the table-setting command. False when
    // cancelled, refused or when no editor is installed.
    virtual bool edit(OvTableMediaItem *item, QWidget *parent);
    // The picture of a table's stored bytes (the new table's for empty or
    // refused ones). GUI thread only. Null when no editor is installed.
    virtual QImage picture(const QByteArray &tableBytes);
};

// The picture of stored table bytes, through the installed editor.
QImage tablePictureOf(const QByteArray &tableBytes);
