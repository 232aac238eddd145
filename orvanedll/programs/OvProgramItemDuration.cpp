// The duration dialog of a program: the operator enters a new duration as a
// time of day; a time below the program's minimum is refused and the dialog
// stays open; an accepted time that was not changed sets nothing.
#include "programs/OvProgramItem.h"

#include "programs/OvProgramCommands.h"

#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"

#include <QApplication>
#include <QTime>
#include <QTimeEdit>

namespace {

const QString timeFormat = QStringLiteral("hh:mm:ss:zzz");

// Milliseconds as a time of day from midnight (a time edit holds no more than a day).
QTime timeOfDay(qint64 milliseconds)
{
    return QTime(0, 0).addMSecs(int(qBound<qint64>(0, milliseconds, 24 * 3600 * 1000 - 1)));
}

} // namespace

bool OvProgramItem::intputDuration()
{
    QTimeEdit editor(timeOfDay(duration()));
    editor.setDisplayFormat(timeFormat);
    const QTime minimum = timeOfDay(getMinDuration());
    const auto tooShort = [minimum](QWidget *entered) {
        if (static_cast<QTimeEdit *>(entered)->time() >= minimum)
            return false;
        OvTipDlg::information(entered->window(), tr("提示"), tr("节目时长不能低于%1。").arg(minimum.toString(timeFormat)),
                              OvFrameDialog::Ok);
        return true;
    };
    const int answer = OvFrameDialog::getInputValue(QApplication::activeWindow(), tr("修改节目时长"), tr("节目时长"),
                                                    &editor, tooShort);
    if (answer != OvFrameDialog::Ok)
        return false;
    // The editor holds less than a day: a program of a day or more shows as
    // its last millisecond, and accepting that unchanged must not shorten it.
    if (editor.time() == timeOfDay(duration()))
        return false;
    OvProgramCommands::instance()->setDuration(this, QTime(0, 0).msecsTo(editor.time()));
    return true;
}
