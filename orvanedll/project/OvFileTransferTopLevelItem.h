#pragma once
// The row of one target station on the file transfer page: an icon, the
// station's address and role, and the state of its transfers (the speed
// while files move, the outcome at the end).
#include <QWidget>

class QLabel;

class OvFileTransferTopLevelItem : public QWidget
{
    Q_OBJECT
public:
    explicit OvFileTransferTopLevelItem(const QString &title, QWidget *parent = nullptr);

    // State 0 with a text shows the text; otherwise the state's own text.
    void setState(int state, const QString &text);
    QString stateText() const;
    QString stateStyle() const;
    QString title() const;

private:
    QLabel *m_icon;
    QLabel *m_title;
    QLabel *m_state;
};
