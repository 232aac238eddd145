#pragma once
// One row of the program list of the current stage: a mark of the current
// program, a visibility toggle and the program's name. The mark or the name
// makes the program's canvas the current one and announces the choice; the
// toggle shows or hides a program that is not the current one (the current
// one cannot be hidden from here).
#include <QPointer>
#include <QWidget>

class OvProgramItem;
class QPushButton;

class OvProgStatePanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int nameWidth = 320;

    explicit OvProgStatePanel(OvProgramItem *program, QWidget *parent = nullptr);

    OvProgramItem *program() const { return m_program; }
    QPushButton *currentButton() const { return m_current; }
    QPushButton *visibleButton() const { return m_visible; }
    QPushButton *nameButton() const { return m_name; }

signals:
    void btnCurProgClicked();

private:
    void onCurrentClicked();
    void onVisibleClicked();

    QPointer<OvProgramItem> m_program;
    QPushButton *m_current = nullptr;
    QPushButton *m_visible = nullptr;
    QPushButton *m_name = nullptr;
};
