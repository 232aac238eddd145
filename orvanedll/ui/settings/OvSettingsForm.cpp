#include "ui/settings/OvSettingsForm.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSize>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace OvSettingsForm {

namespace {
OvUILIB::OvToolButton *checkable(QWidget *parent, const char *objectName, const QString &text)
{
    auto *button = new OvUILIB::OvToolButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setText(text);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}
}

OvUILIB::OvToolButton *checkButton(QWidget *parent, const char *objectName, const QString &text)
{
    OvUILIB::OvToolButton *button = checkable(parent, objectName, text);
    OvUILIB::setCheckBoxStyle(button);
    return button;
}

OvUILIB::OvToolButton *radioButton(QWidget *parent, const char *objectName, const QString &text)
{
    OvUILIB::OvToolButton *button = checkable(parent, objectName, text);
    OvUILIB::setRadioStyle(button);
    return button;
}

QLabel *label(QWidget *parent, const QString &text, int width)
{
    auto *shown = new QLabel(text, parent);
    // A wider translation grows the label rather than being cut.
    if (width > 0)
        shown->setMinimumWidth(width);
    return shown;
}

QLabel *greyNote(QWidget *parent, const QString &text)
{
    auto *note = new QLabel(text, parent);
    note->setStyleSheet(QStringLiteral("color: rgb(153, 153, 153);"));
    return note;
}

QString deletePicture()
{
    return QStringLiteral(":/monitoredit/Resources/monitoredit/btn_deleteping_dis_nor_hot_pre.png");
}

QGroupBox *group(QBoxLayout *into, QWidget *parent, const char *objectName, const QString &title)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(objectName));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 18, 16, 12);
    layout->setSpacing(10);
    into->addWidget(box);
    return box;
}

QHBoxLayout *row(QBoxLayout *into, QWidget *parent, const char *objectName)
{
    auto *frame = new QFrame(parent);
    if (objectName)
        frame->setObjectName(QLatin1String(objectName));
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    into->addWidget(frame);
    return layout;
}

QHBoxLayout *row(QBoxLayout *into, QWidget *parent, std::initializer_list<QWidget *> widgets, const char *objectName)
{
    QHBoxLayout *layout = row(into, parent, objectName);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    return layout;
}

void pageListForm(QWidget *body, int spacing, QListWidget **list, QStackedWidget **stack)
{
    auto *form = new QHBoxLayout(body);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(spacing);
    auto *left = new QFrame(body);
    left->setFixedWidth(160);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    *list = new QListWidget(left);
    (*list)->setObjectName(QStringLiteral("listWidget"));
    leftLayout->addWidget(*list);
    *stack = new QStackedWidget(body);
    (*stack)->setObjectName(QStringLiteral("stackedWidget"));
    form->addWidget(left);
    form->addWidget(*stack, 1);
    (*list)->setStyleSheet(QStringLiteral(
        "QListWidget { background: #2b2e35; color: #d0d3d6; outline: none; }"
        "QListWidget::item { height: 30px; padding-left: 20px; border: none; background: transparent; }"
        "QListWidget::item:selected { background: #1666c9; color: white; }"
        "QListWidget::item:disabled { color: #6b6f76; }"));
}

QVariant plain(const QVariant &value)
{
    return value.userType() == qMetaTypeId<QVariant>() ? value.value<QVariant>() : value;
}

void putIfChanged(QVariantMap &out, const QVariantMap &loaded, const QString &key, const QVariant &value)
{
    const QVariant before = plain(loaded.value(key));
    bool same = false;
    switch (value.userType()) {
    case QMetaType::Bool:
        same = before.toBool() == value.toBool();
        break;
    case QMetaType::Int:
        same = before.toInt() == value.toInt();
        break;
    case QMetaType::QSize:
        same = before.toSize() == value.toSize();
        break;
    default:
        same = before.toString() == value.toString();
        break;
    }
    if (!same)
        out.insert(key, value);
}

QString listText(const QVariant &value)
{
    return value.type() == QVariant::StringList || value.type() == QVariant::List ? value.toStringList().join(QLatin1Char(';'))
                                                                                  : value.toString();
}

} // namespace OvSettingsForm
