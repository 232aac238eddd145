#include "widgets/OvSubColorDialog.h"

#include "logging/OvLogging.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace OvUILIB {

OvSubColorDialog::OvSubColorDialog(QWidget *parent) : QColorDialog(parent)
{
    // Qt's own widgets, so that the relabelling below applies on every desktop.
    setOptions(options() | QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
    relabelButtons();
    setStyleSheet(QStringLiteral("QPushButton{ background:#505566; }"
                                 "QPushButton::disabled{ background:#666666; }"
                                 "QPushButton::hover{ background:#2687FE; }"
                                 "QPushButton:pressed{ background:#1666C9;}"));
    relabelAlpha();
    setWindowTitle(tr("选择颜色"));
}

void OvSubColorDialog::relabelButtons()
{
    const QList<QPushButton *> buttons = findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        const QString text = button->text();
        qCDebug(lcOrvane) << "colour dialog button" << text;
        if (text == QLatin1String("OK"))
            button->setText(tr("确定"));
        else if (text == QLatin1String("Cancel"))
            button->setText(tr("取消"));
        else if (text == QLatin1String("&Pick Screen Color"))
            button->setText(tr("获取屏幕颜色(&P)"));
        else if (text == QLatin1String("&Add to Custom Colors"))
            button->setText(tr("添加到自定义颜色(&A)"));
    }
}

void OvSubColorDialog::relabelAlpha()
{
    // Qt's label as Qt's own catalogue shows it, or untranslated when the
    // program ships none (held in a variable: it is Qt's text, not ours).
    const char *qtAlphaLabel = "A&lpha channel:";
    const QString qtAlpha = QCoreApplication::translate("QColorDialog", qtAlphaLabel);
    const QList<QLabel *> labels = findChildren<QLabel *>();
    for (QLabel *label : labels) {
        const QString text = label->text();
        if (text == qtAlpha || text == QLatin1String(qtAlphaLabel) || text.contains(QStringLiteral("Alpha通道"))) {
            label->setText(tr("透明度(&A)："));
            label->setToolTip(tr("0表示透明，255为不透明"));
        }
    }
}

void OvSubColorDialog::setColor(const QColor &colour)
{
    startColor = colour;
    setCurrentColor(colour);
}

QColor OvSubColorDialog::currentColor() const
{
    QColor c = QColorDialog::currentColor();
    if (c.alpha() == 0 && startColor.alpha() == 0 && c != startColor)
        c.setAlpha(255);
    return c;
}

}
