#include "ui/programeditor/OvBatchProduceAskDlg.h"

#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QGridLayout>
#include <QLabel>

OvBatchProduceAskDlg::OvBatchProduceAskDlg(const QString &text, QWidget *parent) : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvBatchProduceAskDlg"));
    auto *layout = new QGridLayout(this);
    auto *icon = new QLabel(this);
    icon->setPixmap(QPixmap(OvTipDlg::pixmap(OvTipDlg::Warning)));
    m_label = new QLabel(text, this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setWordWrap(true);
    m_stop = new OvUILIB::OvToolButton(this);
    m_stop->setObjectName(QStringLiteral("chkIsNotify"));
    m_stop->setText(tr("不再提醒"));
    m_stop->setCheckable(true);
    OvUILIB::setCheckBoxStyle(m_stop);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(m_label, 0, 1);
    layout->addWidget(m_stop, 1, 1);
}

bool OvBatchProduceAskDlg::ask(QWidget *parent, const QString &title, const QString &text, bool *stopNotice)
{
    auto *body = new OvBatchProduceAskDlg(text);
    OvFrameDialog frame(title, body, OvFrameDialog::StandardButtons(OvFrameDialog::Ok | OvFrameDialog::Cancel),
                        parent);
    frame.setDefaultButton(OvFrameDialog::Ok);
    const bool ok = frame.exec() == OvFrameDialog::Ok;
    if (stopNotice)
        *stopNotice = ok && body->stopSwitch()->isChecked();
    return ok;
}
