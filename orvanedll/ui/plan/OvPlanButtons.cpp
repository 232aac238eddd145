#include "ui/plan/OvPlanButtons.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace OvPlanButtons {

const char *const moveStrip = ":/effect/Resources/effect/btn_centre_caokong_dis_nor_hot_press.png";

OvUILIB::OvToolButton *make(const char *objectName, const QString &text, const QString &strip, QWidget *parent)
{
    auto *button = new OvUILIB::OvToolButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setText(text);
    const QImage picture = OvUILIB::buttonPicture(strip);
    if (picture.isNull())
        OvUILIB::setTextButtonStyle(button);
    else
        OvUILIB::setImageTextStyle(button, picture);
    return button;
}

QVBoxLayout *moveColumn(QWidget *parent, const std::array<std::function<void()>, 4> &actions)
{
    const struct
    {
        const char *name;
        QString text;
    } moves[] = {
        {"btnMoveToRight", QStringLiteral(">>")},
        {"btnMoveToLeft", QStringLiteral("<<")},
        {"btnMoveUp", QCoreApplication::translate("OvPlanButtons", "上移")},
        {"btnMoveDown", QCoreApplication::translate("OvPlanButtons", "下移")},
    };
    auto *column = new QVBoxLayout;
    column->addStretch(1);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        OvUILIB::OvToolButton *button = make(moves[i].name, moves[i].text, QLatin1String(moveStrip), parent);
        button->setFixedSize(80, 28);
        QObject::connect(button, &QAbstractButton::clicked, parent, actions[i]);
        column->addWidget(button);
    }
    column->addStretch(1);
    return column;
}

QHBoxLayout *nameRow(QWidget *parent, int width, QLineEdit *&name, QLabel *&tip)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QCoreApplication::translate("OvPlanButtons", "名称:"), parent));
    name = new QLineEdit(parent);
    name->setObjectName(QStringLiteral("lineEdit_name"));
    name->setFixedWidth(width);
    row->addWidget(name);
    tip = new QLabel(QCoreApplication::translate("OvPlanButtons", "名称不能为空"), parent);
    tip->setObjectName(QStringLiteral("tip"));
    tip->setStyleSheet(QStringLiteral("color:rgb(170,0,0);"));
    row->addWidget(tip);
    row->addStretch(1);
    return row;
}

} // namespace OvPlanButtons
