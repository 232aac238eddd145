#pragma once
// The host driver's effects scene: the library's effect group as the
// operator sees it, a clip of the library placed on the current program
// through the facade, effects given to it through the effect commands, the
// core's composition of it captured, and the project saved and opened again
// through the project operations. Its commands (see
// OvProgramEditHostCommand.h) answer short texts. Main thread only.
#include <QColor>
#include <QPoint>
#include <QString>

class OvEffectPanelBody;
class OvProgramEditWidget;
class OvProgramFileItem;
class QWidget;

class OvEffectsHostScene
{
public:
    // Runs the command; `known` false when it is none of the scene's.
    static QString run(OvProgramEditWidget *edit, const QString &command, const QString &argument, bool *known);
    // The file the scene placed last (the same GUID after the project was
    // opened again); null before.
    static OvProgramFileItem *placedFile();
    // The colour the core's composition shows at the point of the placed
    // file's area; invalid when there is none.
    static QColor shownColour(const QPoint &at);
    // Brings a widget of the page into view and its window to the front,
    // as a person scrolls to it; false when it stays hidden.
    static bool bringIntoView(QWidget *widget);
    // The body of the page's frame of the effect, unfolded as an operator
    // unfolds it with the frame's fold button; null when the page shows none.
    static OvEffectPanelBody *shownBody(int type);
    // The placed file's switch and values of the effect as the core was
    // given them ("on r=0,g=1,..."), or "no effect".
    static QString effectValues(int type);
};
