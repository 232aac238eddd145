#include "features/lottery/OvLotteryTableLook.h"

#include "delegates/OvItemDelegate.h"
#include "viewers/OvHeaderViewer.h"
#include "windowfilters/OvBrushBackgroundFilter.h"
#include "windowfilters/OvRowBackground.h"

#include <QPainter>
#include <QTableView>

namespace OvLotteryTableLook {

OvItemDelegate *apply(QTableView *table, OvHeaderViewer *header, const Look &look, int bandHeight)
{
    header->setParent(table);
    header->setSectionPainter([header, look](QPainter *painter, const QRect &rect, int logicalIndex) {
        painter->save();
        painter->fillRect(rect, look.headerFill);
        QFont bold = painter->font();
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(Qt::white);
        const QString title =
            header->model() ? header->model()->headerData(logicalIndex, header->orientation()).toString() : QString();
        painter->drawText(rect.adjusted(look.headerIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, title);
        painter->restore();
    });
    table->setHorizontalHeader(header);
    OvItemDelegate *delegate = OvItemDelegate::create(look.textIndent);
    delegate->setParent(table);
    table->setItemDelegate(delegate);
    table->verticalHeader()->hide();
    table->setShowGrid(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setFrameShape(QFrame::NoFrame);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int band = bandHeight > 0 ? bandHeight : table->verticalHeader()->defaultSectionSize();
    table->viewport()->installEventFilter(createRowStripeFilter(band, table->viewport()));
    return delegate;
}

}
