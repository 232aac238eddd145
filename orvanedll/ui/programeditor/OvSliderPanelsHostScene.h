#pragma once
// The host driver's slider panel scene: the effects scene's placed file
// given an effect through the effect commands, its panel on the
// program-file page unfolded and its controls moved as an operator moves
// them (named controls set to given values, or every enabled control moved
// in turn, each checked to change the effect's values), and the effect
// removed again. Its answers end with the effect's values as the file hands
// them to the core. The effects scene runs its commands (panelSet,
// panelSweep, removeEffect). Main thread only.
#include <QString>

class OvEffectPanelBody;

class OvSliderPanelsHostScene
{
public:
    // "<type>|<name>=<value>,...": the named controls set in that order.
    static QString panelSet(const QString &argument);
    // "<type>": every enabled control moved in turn.
    static QString panelSweep(const QString &argument);
    // "<type>": the effect removed through the effect commands.
    static QString removeEffect(const QString &argument);
    // The body of the effect's frame on the page, unfolded, the effect
    // added through the effect commands first when the file has none; null
    // when the page shows none.
    static OvEffectPanelBody *shownPanel(int type);
};
