#include "features/table/OvTableModel.h"

#include <QBrush>
#include <QCoreApplication>
#include <QFont>
#include <QItemSelectionModel>

OvTableModel::OvTableModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_selectionModel(new QItemSelectionModel(this, this))
    , m_selectedColumnGradient(std::make_unique<QLinearGradient>(0, 0, 0, 30))
{
    m_selectedColumnGradient->setColorAt(0, QColor(194, 138, 48));
    m_selectedColumnGradient->setColorAt(1, QColor(255, 211, 89));
}

OvTableModel::~OvTableModel() = default;

QModelIndex OvTableModel::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex OvTableModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int OvTableModel::rowCount(const QModelIndex &) const
{
    return m_rowCount;
}

int OvTableModel::columnCount(const QModelIndex &) const
{
    return m_columnCount;
}

QFont OvTableModel::defaultFont()
{
    QFont font(QCoreApplication::translate("OvTableModel", "宋体"));
    font.setPointSize(12);
    return font;
}

QVariant OvTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role == Qt::EditRole)
        return QVariant();
    const auto cell = cells.constFind(index);
    if (cell != cells.constEnd()) {
        const auto value = cell->constFind(role);
        if (value != cell->constEnd())
            return *value;
    }
    switch (role) {
    case Qt::FontRole: return defaultFont();
    case Qt::TextAlignmentRole: return centredAlignment;
    case Qt::BackgroundRole: return QColor(Qt::black);
    case Qt::ForegroundRole: return QColor(Qt::white);
    default: return QVariant();
    }
}

bool OvTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    cells[index].insert(role == Qt::EditRole ? int(Qt::DisplayRole) : role, value);
    return true;
}

QVariant OvTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const bool horizontal = orientation == Qt::Horizontal;
    const auto selected = [&] {
        return horizontal ? m_selectionModel->columnIntersectsSelection(section, QModelIndex())
                          : m_selectionModel->rowIntersectsSelection(section, QModelIndex());
    };
    switch (role) {
    case Qt::DisplayRole:
        return horizontal ? columnName(section) : QString::number(section + 1);
    case Qt::BackgroundRole:
        if (!selected())
            return QBrush(QColor(223, 227, 232));
        return horizontal ? QBrush(*m_selectedColumnGradient) : QBrush(QColor(255, 220, 97));
    case Qt::ForegroundRole:
        return QBrush(Qt::black);
    case selectedRole:
        return selected();
    default:
        return QVariant();
    }
}

Qt::ItemFlags OvTableModel::flags(const QModelIndex &) const
{
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

template <class Move>
void OvTableModel::shiftCells(Move moved)
{
    beginResetModel();
    QMap<QModelIndex, OvTableRoleMap> shifted;
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) {
        const QPair<int, int> to = moved(it.key().row(), it.key().column());
        if (to.first >= 0)
            shifted.insert(index(to.first, to.second), it.value());
    }
    cells = shifted;
}

void OvTableModel::insertColumnAt(int column)
{
    shiftCells([column](int r, int c) { return qMakePair(r, c >= column ? c + 1 : c); });
    ++m_columnCount;
    endResetModel();
}

void OvTableModel::insertRowAt(int row)
{
    shiftCells([row](int r, int c) { return qMakePair(r >= row ? r + 1 : r, c); });
    ++m_rowCount;
    endResetModel();
}

void OvTableModel::removeColumnAt(int column)
{
    shiftCells([column](int r, int c) { return c == column ? qMakePair(-1, -1) : qMakePair(r, c > column ? c - 1 : c); });
    --m_columnCount;
    endResetModel();
}

void OvTableModel::removeRowAt(int row)
{
    shiftCells([row](int r, int c) { return r == row ? qMakePair(-1, -1) : qMakePair(r > row ? r - 1 : r, c); });
    --m_rowCount;
    endResetModel();
}

QString OvTableModel::columnName(int section)
{
    qint64 n = section;
    int letters = 1;
    qint64 block = 26;
    while (n >= block) {
        n -= block;
        block *= 26;
        ++letters;
    }
    QString name;
    for (int i = 0; i < letters; ++i) {
        name.prepend(QChar('A' + int(n % 26)));
        n /= 26;
    }
    return name;
}

void OvTableModel::setCounts(int rows, int columns)
{
    beginResetModel();
    m_rowCount = rows;
    m_columnCount = columns;
    endResetModel();
}

void OvTableModel::resetCells(const QMap<QModelIndex, OvTableRoleMap> &replacement)
{
    beginResetModel();
    cells = replacement;
    endResetModel();
}
