#include "media/OvTableEditorPage.h"

#include "media/OvMediaLog.h"

OvTableEditorPage::~OvTableEditorPage() = default;

bool OvTableEditorPage::edit(OvTableMediaItem *, QWidget *)
{
    qCWarning(lcMedia) << "table: the table editor is not installed";
    return false;
}
