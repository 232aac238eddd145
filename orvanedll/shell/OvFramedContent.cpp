#include "shell/OvFramedContent.h"

#include "dialogs/OvDialogContentBase.h"

OvFramedContent::OvFramedContent(const QString &title, QWidget *content, OvFrameDialog::StandardButtons buttons,
                                 QWidget *parent)
    : dialog(make(title, content, buttons, parent))
{
}

OvFramedContent::~OvFramedContent() = default;

OvFrameDialog *OvFramedContent::make(const QString &title, QWidget *content, OvFrameDialog::StandardButtons buttons,
                                     QWidget *parent)
{
    if (auto *body = qobject_cast<OvDialogContentBase *>(content))
        return new OvFrameDialog(title, body, buttons, parent);
    const RECT noMargins{0, 0, 0, 0};
    return new OvFrameDialog(title, content, parent, buttons, OvFrameDialog::NoButton,
                             OvFrameDialog::ResizeFlags(), false, noMargins);
}

int OvFramedContent::exec()
{
    return dialog->exec();
}
