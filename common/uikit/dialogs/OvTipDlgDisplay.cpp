#include "dialogs/OvTipDlgDisplay.h"

#include "dialogs/OvFrameDialogUi.h"

#include <QCoreApplication>

OvTipDlgDisplay::OvTipDlgDisplay(QWidget *parent)
    : OvFrameDialogDisplay(parent)
{
    setObjectName(QStringLiteral("OvTipDlgDisplay"));
    QFont f = font();
    //: A font family, not a text: keep it; the toolkit maps it to the system fonts.
    f.setFamily(QCoreApplication::translate("OvTipDlgDisplay", "微软雅黑"));
    f.setPixelSize(12);
    setFont(f);
    setCentralWidget(body.makeContent(this, 36, true), true);
    resizeFlags = ResizeFlags();
    setButtonPlacer([](QWidget *row, const QList<QAbstractButton *> &list) {
        placeButtonsCentred(row, list, QMargins(0, 0, 0, 15));
    });
}

OvTipDlgDisplay::OvTipDlgDisplay(Icon icon, const QString &title, const QString &text, StandardButtons which,
                                 QWidget *parent)
    : OvTipDlgDisplay(parent)
{
    setIcon(icon);
    setWindowTitle(title);
    setText(text);
    addButtons(which);
    resizeFrame();
}

QString OvTipDlgDisplay::pixmap(Icon icon)
{
    return OvTipBody::iconPath(icon);
}

void OvTipDlgDisplay::setText(const QString &text)
{
    body.setText(text);
    const QSize lines = OvTipBody::measure(text, font(), 150);
    centralContent()->setFixedSize(lines.width() + 92, qMax(lines.height(), 38) + 20);
}

void OvTipDlgDisplay::setIcon(Icon icon)
{
    body.setIcon(icon, pixmap(icon));
}

OvTipDlgDisplay::Icon OvTipDlgDisplay::icon() const
{
    return Icon(body.icon());
}
