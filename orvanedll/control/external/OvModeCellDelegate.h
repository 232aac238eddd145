#pragma once
// The mode cell of a mapping editor's row that offers a mode, drawn as its
// selector reads (the mode's name and the drop-down arrow, dimmed while the
// selectors are off) until the row gets its real selector: a table of many
// bindings builds a selector only for the rows the operator reaches, as
// each one costs more than the rest of its row.
#include <QStyledItemDelegate>

#include <functional>

class OvModeCellDelegate : public QStyledItemDelegate
{
public:
    // The cell's data under `modeRole`: the mode (0 to 2); cells without it
    // are drawn as usual. `enabled` tells whether the selectors are on.
    OvModeCellDelegate(int modeRole, std::function<bool()> enabled, QObject *parent);

    // "当前模式", "实时模式" and "预编辑模式", the selectors' entries.
    static QStringList modeNames();

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int m_modeRole;
    std::function<bool()> m_enabled;
};
