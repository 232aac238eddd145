#pragma once
// The display-station message box: the display look around a centred icon
// and text. Same operations and statics as OvTipDlg.
#include "dialogs/OvFrameDialogDisplay.h"
#include "dialogs/OvTipBody.h"
#include "dialogs/OvTipBoxOperations.h"

class OvTipDlgDisplay : public OvFrameDialogDisplay, public OvTipBoxOperations<OvTipDlgDisplay>
{
    Q_OBJECT
public:
    enum Icon { NoIcon = 0, Question = 1, Information = 2, Warning = 3, Critical = 4 };

    explicit OvTipDlgDisplay(QWidget *parent = nullptr);
    OvTipDlgDisplay(Icon icon, const QString &title, const QString &text, StandardButtons buttons,
                    QWidget *parent = nullptr);

    void setIcon(Icon icon);
    Icon icon() const;
    void setText(const QString &text);

private:
    static QString pixmap(Icon icon);

    friend class OvTipBoxOperations<OvTipDlgDisplay>;
    OvTipBody body;
};
