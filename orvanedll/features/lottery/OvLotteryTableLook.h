#pragma once
// The look the prize-draw tables share: a header whose sections are filled
// with one colour and show their title in bold white, indented from the
// left; dark rows drawn with an indent; banded viewport; no grid.
#include <QColor>

class OvHeaderViewer;
class OvItemDelegate;
class QTableView;

namespace OvLotteryTableLook {

struct Look
{
    QColor headerFill;
    int headerIndent = 10;
    int textIndent = 8;
};

// Installs the header, the delegate (returned, a child of the table) and the
// banded background on the table. `bandHeight` 0 takes the table's default
// row height, as a table with no row yet has no first row to measure.
OvItemDelegate *apply(QTableView *table, OvHeaderViewer *header, const Look &look, int bandHeight);

}
