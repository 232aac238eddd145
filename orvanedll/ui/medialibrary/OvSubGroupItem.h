#pragma once
// One entry of the sub-group list: the sub-group's name, drawn on a blue
// band while it is the highlighted entry. A drag over it asks the list to
// highlight it, so a drop lands where the operator sees it.
#include <QLabel>

class OvSubGroupItem : public QLabel
{
    Q_OBJECT
public:
    explicit OvSubGroupItem(const QString &name, QWidget *parent = nullptr);

    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool on);

signals:
    void dragEntered(const QString &name);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;

private:
    void applyLook();

    bool m_highlighted = false;
};
