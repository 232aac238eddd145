#pragma once
// The time-line node of one stage: the programs opened on it, each with its
// node and row, shown newest first in the stage's list. Which program is the
// stage's main one, and which row is highlighted as the current program,
// follow the stage's messages.
#include <QMap>
#include <QObject>
#include <QPointer>

class OvProgramItem;
class OvStageItem;
class OvTimeCanvasWidget;
class OvTimeLineProgram;

class OvTimeLineCanvas : public QObject
{
    Q_OBJECT
public:
    enum Message {
        MsgProgramOpened = 1253,
        MsgProgramLeft = 1252,
        MsgProgramClosing = 1255,
        MsgCurrentCanvas = 2113,
        MsgProgramsSwapped = 1301
    };

    explicit OvTimeLineCanvas(OvStageItem *stage, QObject *parent = nullptr);
    ~OvTimeLineCanvas() override;

    OvTimeCanvasWidget *list() const { return m_list; }
    OvStageItem *stage() const { return m_stage; }
    OvProgramItem *mainProgram() const { return m_mainProgram; }
    OvTimeLineProgram *currentProgram() const { return m_currentProgram; }
    QMap<OvProgramItem *, OvTimeLineProgram *> programs() const { return m_programs; }
    OvTimeLineProgram *programNode(const OvProgramItem *program) const;

    // Removes every program of the canvas but the one, as commands.
    void closeOtherPrograms(const OvTimeLineProgram *kept);

public slots:
    void addProgramDone(OvProgramItem *item);
    void removeProgramDone(OvProgramItem *item);

protected:
    void customEvent(QEvent *event) override;

private:
    bool isMine(const OvProgramItem *program) const;
    void followCurrentCanvas();
    void swapDone(OvProgramItem *first, OvProgramItem *second);
    void updateMainClose();
    void takeOpenPrograms();

    OvTimeCanvasWidget *m_list = nullptr;
    OvStageItem *m_stage = nullptr;
    OvProgramItem *m_mainProgram = nullptr;
    OvTimeLineProgram *m_currentProgram = nullptr;
    QMap<OvProgramItem *, OvTimeLineProgram *> m_programs;
};
