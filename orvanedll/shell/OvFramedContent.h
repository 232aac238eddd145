#pragma once
// A framed dialog made around one content for a single run of the window's
// commands, and deleted with its content afterwards. A content derived from
// OvDialogContentBase takes part in OK and Cancel (it may refuse OK).
#include "dialogs/OvFrameDialog.h"

#include <memory>

class OvFramedContent
{
public:
    OvFramedContent(const QString &title, QWidget *content, OvFrameDialog::StandardButtons buttons,
                    QWidget *parent);
    ~OvFramedContent();

    // A new framed dialog around `content` (owned by the caller).
    static OvFrameDialog *make(const QString &title, QWidget *content, OvFrameDialog::StandardButtons buttons,
                               QWidget *parent);

    OvFrameDialog *frame() const { return dialog.get(); }
    // Runs modally; the standard button that ended the run.
    int exec();

private:
    std::unique_ptr<OvFrameDialog> dialog;
};
