#include "project/OvFileTransferTopLevelItem.h"

#include <QHBoxLayout>
#include <QLabel>

OvFileTransferTopLevelItem::OvFileTransferTopLevelItem(const QString &title, QWidget *parent)
    : QWidget(parent), m_icon(new QLabel(this)), m_title(new QLabel(this)), m_state(new QLabel(this))
{
    setStyleSheet(QStringLiteral("background:transparent;"));
    setMinimumWidth(300);
    resize(300, 35);
    m_icon->setObjectName(QStringLiteral("lbl_icon"));
    m_icon->setFixedSize(26, 26);
    m_icon->setPixmap(QPixmap(QStringLiteral(":/settingPanel/Resources/settingPanel/icon_iplist.png")));
    m_title->setObjectName(QStringLiteral("lbl_ip"));
    m_title->setMinimumWidth(105);
    m_title->setText(title);
    m_state->setObjectName(QStringLiteral("lbl_state"));
    m_state->setMinimumWidth(60);
    m_state->setText(tr("传输中"));
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_icon);
    layout->addWidget(m_title);
    layout->addSpacerItem(new QSpacerItem(17, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(m_state);
}

void OvFileTransferTopLevelItem::setState(int state, const QString &text)
{
    if (state == 0 && !text.isEmpty()) {
        m_state->setText(text);
    } else {
        switch (state) {
        case 0: m_state->setText(tr("传输中")); break;
        case 1: m_state->setText(tr("传输完成")); break;
        case 2: m_state->setText(tr("传输失败")); break;
        case 3: m_state->setText(tr("空间不足")); break;
        default: m_state->clear(); break;
        }
    }
    QString colour = QStringLiteral("white");
    if (state == 2 || state == 3)
        colour = QStringLiteral("red");
    else if (state == 0)
        colour = QStringLiteral("#8befdb");
    m_state->setStyleSheet(QStringLiteral("background:transparent; color: %1").arg(colour));
}

QString OvFileTransferTopLevelItem::stateText() const
{
    return m_state->text();
}

QString OvFileTransferTopLevelItem::stateStyle() const
{
    return m_state->styleSheet();
}

QString OvFileTransferTopLevelItem::title() const
{
    return m_title->text();
}
