#pragma once
// The touch-screen message box: the touch look with a large icon, large text
// and the buttons raised well above the bottom edge.
#include "dialogs/OvFrameDialogAIO.h"
#include "dialogs/OvTipBody.h"
#include "dialogs/OvTipBoxOperations.h"

class OvTipDlgAIO : public OvFrameDialogAIO, public OvTipBoxOperations<OvTipDlgAIO>
{
    Q_OBJECT
public:
    enum Icon { NoIcon = 0, Question = 1, Information = 2, Warning = 3, Critical = 4 };

    explicit OvTipDlgAIO(QWidget *parent = nullptr);
    OvTipDlgAIO(Icon icon, const QString &title, const QString &text, StandardButtons buttons,
                QWidget *parent = nullptr);

    void setIcon(Icon icon);
    Icon icon() const;
    void setText(const QString &text);

private:
    static QString pixmap(Icon icon);

    friend class OvTipBoxOperations<OvTipDlgAIO>;
    OvTipBody body;
};
