#include "features/table/OvTableCellLimit.h"

#include "media/OvTableState.h"

#include "dialogs/OvTipDlg.h"

#include <QCoreApplication>

bool OvTableCellLimit::check(QWidget *parent, qint64 rows, qint64 columns, const QString &message)
{
    if (fits(rows, columns))
        return true;
    refuse(parent, message);
    return false;
}

bool OvTableCellLimit::checkSide(QWidget *parent, qint64 pixels, const QString &message)
{
    // The picture is one pixel longer than its sections, for the last line.
    if (pixels + 1 <= OvTableState::maxSide)
        return true;
    refuse(parent, message.arg(OvTableState::maxSide - 1));
    return false;
}

void OvTableCellLimit::refuse(QWidget *parent, const QString &message)
{
    OvTipDlg::warning(parent, QCoreApplication::translate("OvTableCellLimit", "提示"), message, OvFrameDialog::Ok);
}
