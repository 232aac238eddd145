#include "features/clickplay/OvDemandDataFileHandleFrame.h"

#include <QHBoxLayout>
#include <QPushButton>

OvDemandDataFileHandleFrame::OvDemandDataFileHandleFrame(QWidget *parent) : QFrame(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_edit = new QPushButton(this);
    m_edit->setObjectName(QStringLiteral("btnEdit"));
    m_delete = new QPushButton(this);
    m_delete->setObjectName(QStringLiteral("btnDel"));
    row->addStretch();
    row->addWidget(m_edit);
    row->addSpacing(10);
    row->addWidget(m_delete);
    row->addStretch();
    for (QPushButton *button : {m_edit, m_delete})
        button->setFixedSize(52, 52);
    connect(m_edit, &QPushButton::clicked, this, [this] { emit sigModify(rowIndex); });
    connect(m_delete, &QPushButton::clicked, this, [this] { emit sigDelete(rowIndex); });
}
