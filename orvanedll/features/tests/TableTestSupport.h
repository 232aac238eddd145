#pragma once
// Shared helpers of the table editor's tests: views with texts and styles,
// selections, and reading pictures.
#include "features/table/OvTableModel.h"
#include "features/table/OvTableView.h"

#include "invoker/InvokerHelper.h"
#include "support/OvDialogAutoAnswer.h"
#include "undo/OvMirrorRetreat.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>

namespace TableTestSupport {

inline void setText(OvTableView &view, int row, int column, const QString &text)
{
    view.tableModel()->setData(view.tableModel()->index(row, column), text, Qt::DisplayRole);
}

inline QString textAt(const OvTableView &view, int row, int column)
{
    return view.tableModel()->data(view.tableModel()->index(row, column), Qt::DisplayRole).toString();
}

inline OvTableRoleMap rolesAt(const OvTableView &view, int row, int column)
{
    return view.tableModel()->cells.value(view.tableModel()->index(row, column));
}

// Selects the block of cells from (row, column), rows x columns.
inline void selectBlock(OvTableView &view, int row, int column, int rows, int columns)
{
    OvTableModel *model = view.tableModel();
    view.selectionModel()->select(
        QItemSelection(model->index(row, column), model->index(row + rows - 1, column + columns - 1)),
        QItemSelectionModel::ClearAndSelect);
}

inline void makeCurrent(OvTableView &view, int row, int column)
{
    view.setCurrentIndex(view.tableModel()->index(row, column));
}

// A cell with every style role set, as the form sets them.
inline OvTableRoleMap styledRoles(const QString &text)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(20);
    font.setItalic(true);
    OvTableRoleMap roles;
    roles.insert(Qt::DisplayRole, text);
    roles.insert(Qt::FontRole, font);
    roles.insert(Qt::TextAlignmentRole, int(Qt::AlignLeft | Qt::AlignTop));
    roles.insert(Qt::BackgroundRole, QBrush(QColor(200, 10, 20)));
    roles.insert(Qt::ForegroundRole, QBrush(QColor(10, 200, 30)));
    roles.insert(Qt::UserRole + 1, true);
    return roles;
}

inline void ensureInvoker()
{
    InvokerHelper::initOnLoad();
}

// The texts of the labels of a dialog (a tip's message).
inline QString dialogText(QWidget *dialog)
{
    QString text;
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        text += label->text();
    return text;
}

// Answers the next dialog (a tip) with its Ok, keeping its message.
inline void confirmTip(OvDialogAutoAnswer &answers, QString *told)
{
    answers.run([told](QWidget *dialog) {
        *told = dialogText(dialog);
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
}

// Counts the undo steps back to the oldest.
inline int undoSteps(const OvTableView &view)
{
    return view.undoStack()->position();
}

} // namespace TableTestSupport
