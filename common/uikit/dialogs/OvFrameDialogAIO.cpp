#include "dialogs/OvFrameDialogAIO.h"

#include "dialogs/OvFrameDialogUi.h"
#include "style/OvStyleSheet.h"

#include <QFrame>
#include <QVBoxLayout>

OvFrameDialogAIO::OvFrameDialogAIO(QWidget *parent) : OvFrameDialogDisplay(parent)
{
    useTouchLook();
    setButtonPlacer([](QWidget *row, const QList<QAbstractButton *> &list) {
        placeButtonsCentred(row, list, QMargins(0, 0, 0, 0));
    });
}

OvFrameDialogAIO::OvFrameDialogAIO(const QString &title, OvDialogContentBase *content, StandardButtons which,
                                   QWidget *parent, bool resizable)
    : OvFrameDialogDisplay(parent)
{
    useTouchLook();
    setWindowTitle(title);
    takeBody(content, resizable);
    addRowButtons(which);
}

void OvFrameDialogAIO::useTouchLook()
{
    applyStyleSheet(styleSheetTable(), OvStyleSheet::DialogAio, this);
    ui->verticalLayout->setContentsMargins(2, 2, 2, 2);
    useWhiteHeader();
    ui->header->setFixedHeight(63);
    setTouchClose(52);
}
