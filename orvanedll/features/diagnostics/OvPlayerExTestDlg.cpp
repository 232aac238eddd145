#include "features/diagnostics/OvPlayerExTestDlg.h"

#include "interfaces/IBasePlayer.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

OvPlayerExTestDlg::OvPlayerExTestDlg(CreatePlayer create, QWidget *parent)
    : OvDialogContentBase(parent), m_create(std::move(create))
{
    buildForm();
    connect(m_play, &QPushButton::clicked, this, &OvPlayerExTestDlg::onPlaySlot);
    connect(m_pause, &QPushButton::clicked, this, &OvPlayerExTestDlg::onPauseSlot);
    connect(m_stop, &QPushButton::clicked, this, &OvPlayerExTestDlg::onStopSlot);
}

OvPlayerExTestDlg::~OvPlayerExTestDlg()
{
    release();
}

void OvPlayerExTestDlg::buildForm()
{
    setObjectName(QStringLiteral("OvPlayerExTestDlg"));
    resize(800, 560);
    m_videoArea = new QWidget(this);
    m_videoArea->setObjectName(QStringLiteral("videoArea"));
    // The player draws into this window itself, beside Qt's painting.
    m_videoArea->setAttribute(Qt::WA_NativeWindow);
    m_videoArea->setAttribute(Qt::WA_PaintOnScreen);
    m_videoArea->setAttribute(Qt::WA_NoSystemBackground);
    m_videoArea->setMinimumSize(320, 180);

    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("pathField"));
    m_path->setPlaceholderText(tr("媒体文件路径"));
    auto *browse = new QPushButton(tr("浏览..."), this);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, tr("选择媒体文件"), m_path->text());
        if (!file.isEmpty())
            m_path->setText(file);
    });
    m_play = new QPushButton(tr("播放"), this);
    m_pause = new QPushButton(tr("暂停"), this);
    m_stop = new QPushButton(tr("停止"), this);
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("notice"));

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_path, 1);
    fileRow->addWidget(browse);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_notice, 1);
    buttons->addWidget(m_play);
    buttons->addWidget(m_pause);
    buttons->addWidget(m_stop);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_videoArea, 1);
    layout->addLayout(fileRow);
    layout->addLayout(buttons);
}

QString OvPlayerExTestDlg::noticeText() const
{
    return m_notice->text();
}

void OvPlayerExTestDlg::onPlaySlot()
{
    if (!m_open) {
        const WId window = m_videoArea->winId();
        if (!m_player && m_create)
            m_player = m_create();
        if (!m_player) {
            m_notice->setText(tr("播放器内核不可用"));
            return;
        }
        m_player->SetVideoPostion(0, 0, m_videoArea->width(), m_videoArea->height());
        const QByteArray path = m_path->text().toLocal8Bit();
        m_open = m_player->Open(path.constData(), HWND(window), -1);
        // A developer's tool, but a refused file still says so.
        m_notice->setText(m_open ? QString() : tr("无法打开：%1").arg(m_path->text()));
        if (!m_open)
            return;
    }
    m_player->Play();
}

void OvPlayerExTestDlg::onPauseSlot()
{
    if (m_open)
        m_player->Pause();
}

void OvPlayerExTestDlg::onStopSlot()
{
    if (m_open)
        m_player->Close();
    m_open = false;
    update();
}

void OvPlayerExTestDlg::hideEvent(QHideEvent *event)
{
    // A hidden bench does not go on playing into a window nobody sees.
    onStopSlot();
    OvDialogContentBase::hideEvent(event);
}

void OvPlayerExTestDlg::release()
{
    if (!m_player)
        return;
    if (m_open)
        m_player->Close();
    m_open = false;
    m_player->Release();
    m_player = nullptr;
}
