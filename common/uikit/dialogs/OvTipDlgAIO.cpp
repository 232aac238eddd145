#include "dialogs/OvTipDlgAIO.h"

#include "dialogs/OvFrameDialogUi.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

OvTipDlgAIO::OvTipDlgAIO(QWidget *parent) : OvFrameDialogAIO(parent), body(nullptr, nullptr)
{
    setObjectName(QStringLiteral("OvTipDlgAIO"));
    QFont f = font();
    //: A font family, not a text: keep it; the toolkit maps it to the system fonts.
    f.setFamily(QCoreApplication::translate("OvTipDlgAIO", "微软雅黑"));
    f.setPixelSize(24);
    setFont(f);
    setCentralWidget(createCenterWidget(), true);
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

QWidget *OvTipDlgAIO::createCenterWidget()
{
    auto *content = new QWidget(this);
    iconLabel = new QLabel(content);
    iconLabel->setFixedSize(60, 60);
    textLabel = new QLabel(content);
    textLabel->setWordWrap(true);
    textLabel->setStyleSheet(QStringLiteral("color:white;"));
    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addStretch();
    layout->addWidget(iconLabel);
    layout->addWidget(textLabel);
    layout->addStretch();
    body = OvTipBody(iconLabel, textLabel);
    return content;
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
