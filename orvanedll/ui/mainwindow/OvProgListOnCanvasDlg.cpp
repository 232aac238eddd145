#include "ui/mainwindow/OvProgListOnCanvasDlg.h"

#include "programs/OvProgramItem.h"
#include "stage/OvStageItem.h"

#include <QEvent>
#include <QListWidget>
#include <QVBoxLayout>

OvProgListOnCanvasDlg::OvProgListOnCanvasDlg(QWidget *parent) : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("OvProgListOnCanvasDlg"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_rows = new QListWidget(this);
    // The button sizes the popup to its rows; the list claims no more.
    m_rows->setMinimumSize(1, 1);
    m_rows->setStyleSheet(QStringLiteral("QListWidget{background:#252526;color:#eeeeee;border:1px solid #3a3a3a;}"
                                         "QListWidget::item{height:30px;}"));
    layout->addWidget(m_rows);
}

int OvProgListOnCanvasDlg::rebuildRows(OvStageItem *stage)
{
    m_rows->clear();
    if (!stage)
        return 0;
    for (OvProgramItem *program : stage->programsInStage())
        if (program)
            m_rows->addItem(program->getName());
    return m_rows->count();
}

int OvProgListOnCanvasDlg::rowCount() const
{
    return m_rows->count();
}

bool OvProgListOnCanvasDlg::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide)
        emit deleteDlg();
    return handled;
}
