#include "features/table/OvTableView.h"

#include "features/table/OvHeaderView.h"
#include "features/table/OvTableCopyData.h"
#include "features/table/OvTableDelegate.h"
#include "features/table/OvTableModel.h"

#include "logging/OvLogging.h"
#include "smallwidgets/OvMenu.h"
#include "undo/OvMirrorRetreat.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <exception>

OvTableView::OvTableView(QWidget *parent) : QTableView(parent)
{
    undoStack_ = new OvMirrorRetreat(this);
    model_ = new OvTableModel(this);
    setModel(model_);
    setSelectionModel(model_->selectionModel());
    delegate_ = new OvTableDelegate(model_, this);
    setItemDelegate(delegate_);

    auto *columns = new OvHeaderView(Qt::Horizontal, model_, this);
    setHorizontalHeader(columns);
    columns->setDefaultSectionSize(model_->defaultColumnWidth());
    auto *rows = new OvHeaderView(Qt::Vertical, model_, this);
    setVerticalHeader(rows);
    rows->setDefaultSectionSize(model_->defaultRowHeight());
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()})
        header->setMinimumSectionSize(1);

    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    undoStack_->setHandlers([this](QDataStream &in) { readTable(in); },
                            [this](QDataStream &out) { writeTable(out); });
    connect(delegate_, &OvTableDelegate::beforeEditDone, this, [this] { undoStack_->takeSnapshot(); });
    setGridColor(Qt::white);
    backgroundColor_ = Qt::black;
    textColor_ = Qt::white;
    buildContextMenu();
}

OvTableView::~OvTableView()
{
    delete undoStack_;
}

int OvTableView::defaultColumnWidth() const
{
    return horizontalHeader()->defaultSectionSize();
}

int OvTableView::defaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

int OvTableView::rowCount() const
{
    return model_->rowCount();
}

int OvTableView::columnCount() const
{
    return model_->columnCount();
}

void OvTableView::buildContextMenu()
{
    const QString items = tr("复制") + "#Ctrl+C-" + tr("粘贴") + "#Ctrl+V-" + tr("剪切") + "#Ctrl+X-separator-" +
                          tr("撤销") + "#Ctrl+Z-" + tr("重做") + "#Ctrl+Y" + "-separator-" + tr("前插入行") + "-" +
                          tr("后插入行") + "-" + tr("前插入列") + "-" + tr("后插入列") + "-separator-" +
                          tr("删除行") + "-" + tr("删除列");
    contextMenu_ = new OvMenu(items, this);
    connect(contextMenu_, &OvMenu::clicked, this, &OvTableView::runMenuItem);
    updateMenuItems();
}

void OvTableView::updateMenuItems()
{
    contextMenu_->setItemsEnabled(tr("删除行"), rowCount() > 1);
    contextMenu_->setItemsEnabled(tr("删除列"), columnCount() > 1);
    const QMimeData *clipboard = QApplication::clipboard()->mimeData();
    contextMenu_->setItemsEnabled(tr("粘贴"), selectionRange().isValid() && clipboard && (clipboard->hasFormat(QString::fromLatin1(copyFormat)) ||
                                                          clipboard->hasHtml() || clipboard->hasText()));
    contextMenu_->setItemsEnabled(tr("撤销"), !undoStack_->isAtOldest());
    contextMenu_->setItemsEnabled(tr("重做"), !undoStack_->isAtNewest());
}

void OvTableView::runMenuItem(const QString &text)
{
    const std::pair<const char *, std::function<void()>> items[] = {
        {"复制", [this] { copySelection(); }},
        {"粘贴", [this] { paste(); }},
        {"剪切", [this] { cutSelection(); }},
        {"撤销", [this] { undoStack_->undo(); }},
        {"重做", [this] { undoStack_->redo(); }},
        {"前插入行", [this] { insertRowBeside(true); }},
        {"后插入行", [this] { insertRowBeside(false); }},
        {"前插入列", [this] { insertColumnBeside(true); }},
        {"后插入列", [this] { insertColumnBeside(false); }},
        {"删除行", [this] { deleteSelectedRows(); }},
        {"删除列", [this] { deleteSelectedColumns(); }},
    };
    for (const auto &item : items) {
        if (text == tr(item.first)) {
            item.second();
            return;
        }
    }
}

void OvTableView::keyPressEvent(QKeyEvent *event)
{
    QTableView::keyPressEvent(event);
    if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_C: copySelection(); break;
        case Qt::Key_X: cutSelection(); break;
        case Qt::Key_Y: undoStack_->redo(); break;
        case Qt::Key_Z: undoStack_->undo(); break;
        case Qt::Key_V: paste(); break;
        default: break;
        }
    } else if (event->key() == Qt::Key_Delete) {
        clearSelectedText();
    }
}

void OvTableView::contextMenuEvent(QContextMenuEvent *event)
{
    if (!indexAt(event->pos()).isValid())
        return;
    updateMenuItems();
    contextMenu_->exec(event->globalPos());
}

void OvTableView::inputMethodEvent(QInputMethodEvent *event)
{
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        recordEdit([&] {
            model_->setData(current, event->commitString(), Qt::EditRole);
            repaintCell(current);
        });
    }
    QTableView::inputMethodEvent(event);
}

void OvTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The grid does not follow the current cell (no scrolling to it); only
    // the two cells' focus marks are repainted.
    repaintCell(previous);
    repaintCell(current);
    emit currentIndexChanged(current, previous);
}

void OvTableView::repaintCell(const QModelIndex &index)
{
    if (index.isValid())
        update(index);
}

namespace OvTableViewCopying {

QString plainTextOf(const OvTableModel *model, const QItemSelectionRange &range)
{
    QString text;
    for (int row = range.top(); row <= range.bottom(); ++row) {
        for (int column = range.left(); column <= range.right(); ++column)
            text += model->data(model->index(row, column), Qt::DisplayRole).toString() + QLatin1Char('\t');
        text.chop(1);
        text += QLatin1Char('\n');
    }
    return text;
}

QString htmlOf(const OvTableModel *model, const QItemSelectionRange &range, const QList<QRect> &spans)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextTable *table = cursor.insertTable(range.height(), range.width());
    for (int row = 0; row < range.height(); ++row) {
        for (int column = 0; column < range.width(); ++column) {
            const QModelIndex index = model->index(range.top() + row, range.left() + column);
            table->cellAt(row, column).firstCursorPosition().insertText(
                model->data(index, Qt::DisplayRole).toString());
        }
    }
    for (const QRect &span : spans)
        table->mergeCells(span.y() - range.top(), span.x() - range.left(), span.height(), span.width());
    return document.toHtml();
}

} // namespace OvTableViewCopying

void OvTableView::copySelection()
{
    using namespace OvTableViewCopying;
    const QItemSelectionRange range = selectionRange();
    if (!range.isValid())
        return;
    const QRect block(range.left(), range.top(), range.width(), range.height());
    const QList<QRect> inside = spansInside(block);
    OvTableCopyData copied;
    for (int row = range.top(); row <= range.bottom(); ++row) {
        QVector<OvTableRoleMap> cells;
        for (int column = range.left(); column <= range.right(); ++column)
            cells.append(model_->cells.value(model_->index(row, column)));
        copied.rows.append(cells);
    }
    for (const QRect &span : inside)
        copied.spans.append(span.translated(-block.topLeft()));
    QRect extent;
    const QImage picture = renderRange(range, extent);

    auto *mime = new QMimeData;
    mime->setText(plainTextOf(model_, range));
    mime->setImageData(picture);
    mime->setData(QString::fromLatin1(copyFormat), copied.toBytes());
    mime->setHtml(htmlOf(model_, range, inside));
    try {
        QClipboard *clipboard = QApplication::clipboard();
        clipboard->clear();
        clipboard->setMimeData(mime);
    } catch (const std::exception &) {
        qCDebug(lcOrvane) << "error";
    }
}

void OvTableView::cutSelection()
{
    recordEdit([this] {
        const QItemSelectionRange range = selectionRange();
        if (!range.isValid())
            return;
        copySelection();
        unmergeSpansIn(QRect(range.left(), range.top(), range.width(), range.height()));
        for (int row = range.top(); row <= range.bottom(); ++row) {
            for (int column = range.left(); column <= range.right(); ++column) {
                const QModelIndex index = model_->index(row, column);
                model_->cells.insert(index, OvTableRoleMap());
                repaintCell(index);
            }
        }
    });
}
