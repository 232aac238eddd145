#include "features/table/OvSelectSheetDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

OvSelectSheetDlg::OvSelectSheetDlg(int sheetCount, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("OvSelectSheetDlg"));
    resize(212, 125);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    label->setText(tr("Excel文档有") + QStringLiteral("%1").arg(sheetCount) + tr("页,选择导入的页数!"));
    layout->addWidget(label);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    spinBox = new QSpinBox(this);
    spinBox->setObjectName(QStringLiteral("spinBox"));
    spinBox->setRange(1, std::max(1, sheetCount));
    spinBox->setValue(1);
    pushButton = new QPushButton(tr("确定"), this);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setDefault(true);
    row->addWidget(spinBox);
    row->addWidget(pushButton);
    layout->addLayout(row);
    connect(pushButton, &QPushButton::clicked, this, &QDialog::accept);
}

int OvSelectSheetDlg::selectedSheet() const
{
    return spinBox->value();
}
