#include "features/diagnostics/OvAutoTestLogView.h"

#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

OvAutoTestLogView::OvAutoTestLogView(QTextBrowser *view, QObject *parent) : QObject(parent), m_view(view)
{
    m_flush.setSingleShot(true);
    m_flush.setInterval(flushMs);
    connect(&m_flush, &QTimer::timeout, this, &OvAutoTestLogView::flush);
}

void OvAutoTestLogView::add(const QString &line, bool emptyFirst)
{
    if (emptyFirst) {
        m_waiting.clear();
        m_emptyFirst = true;
    }
    m_waiting << line;
    if (!m_flush.isActive())
        m_flush.start();
}

void OvAutoTestLogView::clear()
{
    m_waiting.clear();
    m_emptyFirst = false;
    m_flush.stop();
    m_view->clear();
}

void OvAutoTestLogView::flush()
{
    m_flush.stop();
    if (m_emptyFirst)
        m_view->clear();
    m_emptyFirst = false;
    if (m_waiting.isEmpty())
        return;
    QScrollBar *bar = m_view->verticalScrollBar();
    const bool followsEnd = bar->value() == bar->maximum();
    QTextDocument *document = m_view->document();
    // As the view's own appending does: the log is no edit to undo.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    // Each line a paragraph, the first one in the empty view's own.
    if (!document->isEmpty())
        cursor.insertBlock();
    cursor.insertText(m_waiting.join(QLatin1Char('\n')));
    cursor.endEditBlock();
    document->setUndoRedoEnabled(undo);
    m_waiting.clear();
    if (followsEnd)
        bar->setValue(bar->maximum());
}
