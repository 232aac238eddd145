#include "ui/mainwindow/OvProgListOnCanvasDlg.h"

#include "ui/mainwindow/OvProgStatePanel.h"

#include "programs/OvProgramItem.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "singleton/Instance.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

OvProgListOnCanvasDlg::OvProgListOnCanvasDlg(QWidget *parent) : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("OvProgListOnCanvasDlg"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    // The button sizes the popup to its rows; the list claims no more.
    m_scroll->setMinimumSize(1, 1);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea{background:#252526;border:1px solid #3a3a3a;}"
                                           "QWidget#rows{background:#252526;}QPushButton{color:#eeeeee;border:none;}"));
    auto *rows = new QWidget(m_scroll);
    rows->setObjectName(QStringLiteral("rows"));
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(4, 2, 4, 2);
    m_rows->setSpacing(0);
    m_rows->addStretch();
    m_scroll->setWidget(rows);
    layout->addWidget(m_scroll);
}

void OvProgListOnCanvasDlg::clearRows()
{
    for (OvProgStatePanel *row : qAsConst(m_rowList)) {
        m_rows->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rowList.clear();
}

int OvProgListOnCanvasDlg::rebuildRows(OvStageItem *stage)
{
    clearRows();
    if (!stage)
        return 0;
    QWidget *holder = m_scroll->widget();
    for (OvProgramItem *program : stage->programsInStage()) {
        if (!program)
            continue;
        auto *row = new OvProgStatePanel(program, holder);
        m_rows->insertWidget(m_rows->count() - 1, row);
        m_rowList.append(row);
        connect(row, &OvProgStatePanel::btnCurProgClicked, this, &OvProgListOnCanvasDlg::deleteDlg);
    }
    return m_rowList.size();
}

void OvProgListOnCanvasDlg::refresh()
{
    OvStageManager *stages = Instance<OvStageManager>::existing();
    if (OvStageItem *stage = stages ? stages->currentStage() : nullptr)
        rebuildRows(stage);
}

int OvProgListOnCanvasDlg::rowCount() const
{
    return m_rowList.size();
}

bool OvProgListOnCanvasDlg::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide)
        emit deleteDlg();
    return handled;
}
