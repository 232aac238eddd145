#include "ui/mainwindow/OvPushButton.h"

#include "ui/mainwindow/OvProgListOnCanvasDlg.h"

#include "programs/OvProgramItem.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <QLabel>
#include <QPainter>

namespace {
enum Message { MsgWorkModeChanged = 1107, MsgCurrentCanvasChanged = 2113 };
}

OvPushButton::OvPushButton(QWidget *parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &OvPushButton::onBtnClicked);
    OvMsgEngine *bus = OvMsgEngine::instance();
    bus->subscribe(this, MsgWorkModeChanged);
    bus->subscribe(this, MsgCurrentCanvasChanged);
}

OvPushButton::~OvPushButton()
{
    OvMsgEngine::instance()->removeReceiver(this);
    if (m_popup)
        m_popup->deleteLater();
}

void OvPushButton::setProgListDlg(OvProgListOnCanvasDlg *popup)
{
    if (m_popup == popup)
        return;
    if (m_popup)
        m_popup->deleteLater();
    m_popup = popup;
}

int OvPushButton::stateWord() const
{
    int state = 0;
    if (!isEnabled())
        state |= Disabled;
    if (isChecked())
        state |= Checked;
    if (m_hovered)
        state |= Hovered;
    if (isDown())
        state |= Pressed;
    if (hasFocus())
        state |= Focused;
    return state;
}

// Cut by characters: a cut by bytes of the 8-bit form could split a
// character in two.
QString OvPushButton::shortName(const QString &name)
{
    if (name.size() <= nameLength)
        return name;
    QString cut = name.left(nameLength);
    if (cut.at(cut.size() - 1).isHighSurrogate())
        cut.chop(1);
    return cut + QStringLiteral("...");
}

void OvPushButton::onBtnClicked()
{
    if (!m_popup)
        return;
    if (m_popup->isVisible()) {
        m_popup->hide();
        return;
    }
    OvStageManager *stages = Instance<OvStageManager>::existing();
    int rows = m_popup->rebuildRows(stages ? stages->currentStage() : nullptr);
    if (rows >= 8)
        rows = maxRows;
    const int anchorHeight = m_anchor ? m_anchor->height() : 0;
    m_popup->resize(popupWidth, rowHeight * rows + 1);
    m_popup->move(1, anchorHeight - 24 * rows + 4);
    m_popup->show();
    m_popup->setFocus();
    connect(m_popup, &OvProgListOnCanvasDlg::deleteDlg, this, &OvPushButton::hideProgListDlg, Qt::UniqueConnection);
}

void OvPushButton::hideProgListDlg()
{
    if (m_popup && !hasFocus())
        m_popup->hide();
}

void OvPushButton::paintEvent(QPaintEvent *)
{
    if (!m_painter)
        return;
    QPainter painter(this);
    m_painter(painter, stateWord());
}

void OvPushButton::enterEvent(QEvent *event)
{
    m_hovered = true;
    update();
    QPushButton::enterEvent(event);
}

void OvPushButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QPushButton::leaveEvent(event);
}

void OvPushButton::customEvent(QEvent *event)
{
    const int id = int(event->type());
    if (id == MsgWorkModeChanged || id == MsgCurrentCanvasChanged) {
        event->accept();
        showCurrentProgramName();
    }
}

void OvPushButton::showCurrentProgramName()
{
    OvStageManager *stages = Instance<OvStageManager>::existing();
    OvStageItem *stage = stages ? stages->currentStage() : nullptr;
    if (!stage || !m_popup)
        return;
    OvProgramItem *program = stage->currentProgram();
    // The stage may still hold a program that is going.
    if (!program || !m_nameLabel)
        return;
    if (!OvSafeObjectRegistry::instance()->isAlive(program))
        return;
    m_nameLabel->setText(shortName(program->getName()));
    m_nameLabel->setToolTip(program->getName());
}
