#pragma once
// A row of the output and screen editor's lists. It names its record by id
// in Qt::UserRole, as every row does, and keeps that id beside it as well:
// an Apply reads the ids of thousands of rows, and the role's value lies in
// the row's private data, two reads from memory away. Rows that the list
// makes itself (a drop from elsewhere) are plain items and answer through
// the role.
#include <QListWidgetItem>

class OvMonitorListRow : public QListWidgetItem
{
public:
    enum { Type = QListWidgetItem::UserType + 1 };

    explicit OvMonitorListRow(const QString &text);

    void setData(int role, const QVariant &value) override;
    QListWidgetItem *clone() const override;

    // The record id the row names; false in *isId when it names none.
    static int recordId(const QListWidgetItem *row, bool *isId = nullptr);

private:
    int m_id = 0;
    bool m_isId = false;
};
