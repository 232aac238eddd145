#pragma once
// Edits a table item: its table in the table editor, 1000 x 600, in the
// framed dialog "表格" with OK and Cancel. OK is refused with a tip while the
// table cannot be stored; an accepted table reaches the item through the
// table-setting command, so the peer stations get it too. It also draws the
// item's picture from stored bytes, with a table editor that is never shown.
// One object is installed for the process when the library is loaded.
#include "media/OvTableEditorPage.h"

#include <functional>

class OvTableForm;

class OvTableEditDialog : public OvTableEditorPage
{
public:
    bool edit(OvTableMediaItem *item, QWidget *parent) override;
    QImage picture(const QByteArray &tableBytes) override;

    // Runs once the form is built, before the dialog shows (tests fill it).
    std::function<void(OvTableForm *form)> onBuilt;
};
