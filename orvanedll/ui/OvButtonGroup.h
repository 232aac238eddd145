#pragma once

#include <QList>
#include <QWidget>

// A strip of buttons that lays itself out in one row and reports clicks by
// the id each button carries in its "buttonID" property.
class OvButtonGroup : public QWidget
{
    Q_OBJECT
public:
    using Callback = void (*)(int buttonId, void* user);

    explicit OvButtonGroup(QWidget* parent = nullptr);

    void addButton(QWidget* button);
    QWidget* buttonById(int id) const;
    void setCheckedByMask(int mask, bool checked);
    void setAlignment(int alignment);
    void setCallback(Callback callback, void* user);
    void setSpacing(int spacing);
    // Lays the buttons out once the event loop runs; owners call it after
    // adding their buttons.
    void relayout();

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void onBtnClicked();

private:
    int startX() const;

    QList<QWidget*> m_buttons;
    int m_alignment = Qt::AlignLeft;
    int m_totalWidth = 0;
    int m_spacing = 15;
    Callback m_callback = nullptr;
    void* m_user = nullptr;
};
