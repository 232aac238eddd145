#include "control/external/OvTimecodePage.h"

#include "control/external/OvTimecodePrePlanOrderListDelegate.h"
#include "control/external/OvTimecodePrePlanOrderListModel.h"

#include <QListView>

OvTimecodePage::OvTimecodePage(const QList<TimecodePrePlanListItem__> &rows, int rowHeight, QWidget *parent)
    : QWidget(parent), m_rowHeight(rowHeight), m_model(new OvTimecodePrePlanOrderListModel(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setRows(rows);
}

QSize OvTimecodePage::sizeHint() const
{
    return m_view ? m_view->sizeHint() : QWidget::sizeHint();
}

QSize OvTimecodePage::minimumSizeHint() const
{
    return m_view ? m_view->minimumSizeHint() : QWidget::minimumSizeHint();
}

void OvTimecodePage::setRows(const QList<TimecodePrePlanListItem__> &rows)
{
    m_model->setItems(rows);
    setMinimumHeight(std::max(int(rows.size()), 1) * m_rowHeight);
}

void OvTimecodePage::setVisible(bool visible)
{
    if (visible && !m_view)
        makeView();
    QWidget::setVisible(visible);
}

void OvTimecodePage::makeView()
{
    m_view = new QListView(this);
    m_view->setModel(m_model);
    m_view->setItemDelegate(new OvTimecodePrePlanOrderListDelegate(m_view));
    // "border:none" through the frame: a style sheet per page costs more
    // than the page.
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setGeometry(rect());
    m_view->show();
    updateGeometry();
}

void OvTimecodePage::resizeEvent(QResizeEvent *event)
{
    if (m_view)
        m_view->setGeometry(rect());
    QWidget::resizeEvent(event);
}
