#pragma once
// The editor of the table items. The special media editors install the
// dialog that shows it (the media area has no widgets); until then nothing
// is shown and the built-in page says so.
#include "shell/OvInstalledSeam.h"

class OvTableMediaItem;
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
};
