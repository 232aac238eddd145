#pragma once
// The levels the echo window's and the editing area's level bars show: the
// two channels of the first sound card, each divided by 90. The built-in
// reader asks the sound-card mixer manager; without a card both levels stay
// at 0.
#include "shell/OvInstalledSeam.h"

#include <QList>

class OvEchoLevelSource : public OvInstalledSeam<OvEchoLevelSource>
{
public:
    virtual ~OvEchoLevelSource() = default;
    // The raw levels of the first sound card's two channels (0 to 90).
    virtual QList<float> firstCardLevels() const;

    // The bars' source: the installed card's levels / 90, else silence.
    static QList<float> echoLevelSource();
};
