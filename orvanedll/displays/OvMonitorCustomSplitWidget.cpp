#include "displays/OvMonitorCustomSplitWidget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSpinBox>

namespace {

QLabel *rowLabel(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setMinimumHeight(22);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QSpinBox *countBox(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    box->setMinimum(1);
    return box;
}

} // namespace

OvMonitorCustomSplitWidget::OvMonitorCustomSplitWidget(QWidget *parent) : QWidget(parent)
{
    setupUi();
}

void OvMonitorCustomSplitWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvMonitorCustomSplitWidget"));
    resize(321, 97);
    label = rowLabel(this, "label", QRect(-3, 0, 21, 22));
    label_2 = rowLabel(this, "label_2", QRect(-3, 37, 21, 22));
    spinBox_row = countBox(this, "spinBox_row", QRect(24, 0, 252, 22));
    spinBox_col = countBox(this, "spinBox_col", QRect(24, 37, 252, 22));
    label_3 = new QLabel(this);
    label_3->setObjectName(QStringLiteral("label_3"));
    label_3->setGeometry(0, 75, 311, 20);
    label_3->setMinimumHeight(20);
    label_3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_3->setStyleSheet(QStringLiteral("width: 161px;\nheight: 12px;\nfont: 25 14px \"Microsoft YaHei\";\ncolor: #999999;"));
    retranslateUi();
}

void OvMonitorCustomSplitWidget::retranslateUi()
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("OvMonitorCustomSplitWidget", text); };
    setWindowTitle(tr("OvMonitorCustomSplitWidget"));
    label->setText(tr("行:"));
    label_2->setText(tr("列:"));
    label_3->setText(tr("屏幕过多会影响渲染性能"));
}

int OvMonitorCustomSplitWidget::rows() const
{
    return spinBox_row->value();
}

int OvMonitorCustomSplitWidget::columns() const
{
    return spinBox_col->value();
}

// Its meta-object code stays with it, so that programs linking the output
// manager alone do not pull in the editor and the widgets it needs.
#include "moc_OvMonitorCustomSplitWidget.cpp"
