#pragma once
// The program's message box: a framed dialog whose body shows an icon and a
// wrapped text above the standard buttons. The statics run it modally and
// return the standard button that ended it; every button ends the run.
#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipBody.h"
#include "dialogs/OvTipBoxOperations.h"

#include <QPixmap>


class OvTipDlg : public OvFrameDialog, public OvTipBoxOperations<OvTipDlg>
{
    Q_OBJECT
public:
    enum Icon { NoIcon = 0, Question = 1, Information = 2, Warning = 3, Critical = 4 };

    explicit OvTipDlg(QWidget *parent = nullptr);
    OvTipDlg(Icon icon, const QString &title, const QString &text, StandardButtons buttons,
             QWidget *parent = nullptr);

    void setIcon(Icon icon);
    Icon icon() const;
    void setText(const QString &text);

    // The resource path of an icon's picture (empty for NoIcon).
    static QString pixmap(Icon icon);

private:
    friend class OvTipBoxOperations<OvTipDlg>;
    OvTipBody body;
};
