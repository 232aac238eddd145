#include "features/clickplay/OvClickPlayPassWordDlg.h"

#include "features/clickplay/OvDemandStore.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

OvClickPlayPassWordDlg::OvClickPlayPassWordDlg(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvClickPlayPassWordDlg"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#OvClickPlayPassWordDlg{background-color:#404040;}"
                                 "QLabel{color:#ffffff;}"
                                 "QLineEdit{background-color:#2a2a2b;color:#ffffff;}"
                                 "QPushButton{border-radius:2px;background-color:#5a5a5c;color:#ffffff;}"));
    resize(480, 140);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    outer->addWidget(frame);
    auto *layout = new QVBoxLayout(frame);
    layout->setSpacing(6);
    layout->setContentsMargins(58, 0, 57, 0);
    layout->addSpacerItem(new QSpacerItem(20, 27, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("密码:"), frame));
    m_field = new QLineEdit(frame);
    m_field->setEchoMode(QLineEdit::Password);
    m_field->setFixedWidth(240);
    m_field->setMinimumHeight(23);
    row->addWidget(m_field);
    m_enter = new QPushButton(tr("进入"), frame);
    m_enter->setFixedWidth(72);
    m_enter->setMaximumHeight(22);
    row->addWidget(m_enter);
    layout->addLayout(row);
    m_error = new QFrame(frame);
    m_error->setObjectName(QStringLiteral("frame_error"));
    auto *errorLayout = new QHBoxLayout(m_error);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    auto *wrong = new QLabel(tr("密码错误!"), m_error);
    wrong->setStyleSheet(QStringLiteral("color:rgb(255,0,0);"));
    errorLayout->addWidget(wrong);
    layout->addWidget(m_error);
    layout->addSpacerItem(new QSpacerItem(20, 28, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_error->hide();

    m_field->installEventFilter(this);
    m_enter->installEventFilter(this);
    connect(m_enter, &QPushButton::clicked, this, &OvClickPlayPassWordDlg::check);
    m_field->setFocus();
}

OvDemandPassword &OvClickPlayPassWordDlg::guard()
{
    static OvDemandPassword tries;
    return tries;
}

bool OvClickPlayPassWordDlg::resting()
{
    return restClock().isValid() && restClock().elapsed() < guard().delayMs();
}

QElapsedTimer &OvClickPlayPassWordDlg::restClock()
{
    static QElapsedTimer clock;
    return clock;
}

void OvClickPlayPassWordDlg::check()
{
    // The button stays enabled while it rests: disabling it would move the
    // focus and so close the prompt.
    if (resting()) {
        m_error->show();
        return;
    }
    const OvDemandData data = OvDemandStore::load();
    if (guard().check(m_field->text(), data.mgrPwd)) {
        emit passwordCorrect();
        return;
    }
    m_error->show();
    restClock().start();
}

bool OvClickPlayPassWordDlg::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusOut:
        if ((watched == m_field && !m_enter->hasFocus()) || (watched == m_enter && !m_field->hasFocus()))
            deleteLater();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!rect().contains(mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPos())))
            deleteLater();
        break;
    default:
        break;
    }
    return false;
}
