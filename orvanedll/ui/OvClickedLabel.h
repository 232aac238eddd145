#pragma once

#include <QLabel>

// A label that shows a hover background, can be marked selected and reports
// a click with its tag text.
class OvClickedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit OvClickedLabel(QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setTag(const QString& tag) { m_tag = tag; }
    QString tag() const { return m_tag; }

signals:
    void clicked(const QString& tag);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyRestingLook(bool selected);

    QString m_tag;
    bool m_selected = false;
};
