#pragma once
// The remote commands that drive playback and the pre-plans: play, pause
// and stop one side's stages, open a pre-plan by id or by its place in the
// pre-plan groups, make or overwrite a pre-plan from the current stage, read
// the pre-plan marks, and read or set the global mute and volume. Changes go
// through the user-operation facade; each operation returns the reply text.
#include <QJsonObject>
#include <QString>

class OvPrePlanMediaItem;

class OvRemotePlaybackCommands
{
public:
    enum StageControl { Play, Pause, Stop };

    static QString stageControl(StageControl control, const QJsonObject &request, const QString &id);
    static QString playPrePlan(const QJsonObject &request, const QString &id);
    static QString indexInvokePrePlan(const QJsonObject &request, const QString &id);
    static QString addPreplan(const QJsonObject &request, const QString &id);
    static QString updatePrePlan(const QJsonObject &request, const QString &id);
    static QString prePlanUsingMark(const QString &outputMark, const QString &editingMark, const QString &id);
    static QString mute(const QJsonObject &request, const QString &id);
    static QString volume(const QJsonObject &request, const QString &id);

private:
    // Opens the pre-plan on the real stage (fade on) when asked for it or in
    // real mode, else on the pre-edit stage; false when the stage is missing.
    static bool open(OvPrePlanMediaItem *prePlan, bool onlySetReal);
    // The pre-plan in the group at the place, or null.
    static OvPrePlanMediaItem *prePlanAt(int groupIndex, int index);
    // The GUID of a new pre-plan of the current stage, or the failure's
    // error number through `error`.
    static QString makePreplan(QString name, int *error);
};
