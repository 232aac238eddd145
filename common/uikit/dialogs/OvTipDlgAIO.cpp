#include "dialogs/OvTipDlgAIO.h"

#include "dialogs/OvFrameDialogUi.h"

#include <QCoreApplication>
#include <QFrame>

OvTipDlgAIO::OvTipDlgAIO(QWidget *parent) : OvFrameDialogAIO(parent)
{
    setObjectName(QStringLiteral("OvTipDlgAIO"));
    QFont f = font();
    //: A font family, not a text: keep it; the toolkit maps it to the system fonts.
    f.setFamily(QCoreApplication::translate("OvTipDlgAIO", "微软雅黑"));
    f.setPixelSize(24);
    setFont(f);
    setCentralWidget(body.makeContent(this, 60, true), true);
    ui->buttonGroup->setFixedHeight(100);
    setMargin(10, 10, 10, 10);
    resizeFlags = ResizeFlags();
    setButtonPlacer([](QWidget *row, const QList<QAbstractButton *> &list) {
        placeButtonsCentred(row, list, QMargins(0, 0, 0, 50));
    });
}

OvTipDlgAIO::OvTipDlgAIO(Icon icon, const QString &title, const QString &text, StandardButtons which,
                         QWidget *parent)
    : OvTipDlgAIO(parent)
{
    setIcon(icon);
    setWindowTitle(title);
    setText(text);
    addButtons(which);
    resizeFrame();
}

QString OvTipDlgAIO::pixmap(Icon icon)
{
    if (icon == Question)
        return QStringLiteral(":/display/Resources/display/icon_xunwen.png");
    return OvTipBody::iconPath(icon);
}

void OvTipDlgAIO::setText(const QString &text)
{
    body.setText(text);
    const QSize lines = OvTipBody::measure(text, font(), 600);
    centralContent()->setFixedSize(lines.width(), qMax(lines.height(), 176));
}

void OvTipDlgAIO::setIcon(Icon icon)
{
    body.setIcon(icon, pixmap(icon));
}

OvTipDlgAIO::Icon OvTipDlgAIO::icon() const
{
    return Icon(body.icon());
}
