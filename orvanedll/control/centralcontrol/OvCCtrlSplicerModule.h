#pragma once
// The splicer module: a common module that also says how a video splicer
// is reached and how its signal sources and windows pair with the inputs
// and outputs of an audio matrix. It is configuration only: clients that
// carry out a linkage replace "#param1" and "#param2" in its commands
// themselves. Its record is the common module's, seen as the splicer's.
// (`st_AudioMatrixInfoStru` is also called the audio-matrix maps.)
#include "control/centralcontrol/OvCCtrlCommonModule.h"

namespace CentralControl {

class OvCCtrlSplicerModule : public OvCCtrlCommonModule
{
    Q_OBJECT
public:
    explicit OvCCtrlSplicerModule(const QString &name, QObject *parent = nullptr);
    explicit OvCCtrlSplicerModule(const QJsonObject &json, QObject *parent = nullptr);
    ~OvCCtrlSplicerModule() override;

    QJsonObject toJson() override;
    void fromJson(const QJsonObject &json) override;

    QSharedPointer<st_SplicerModuleStru> splicerData() const { return m_splicer; }
    // Group "组1" with the buttons "切换信号源联动切换音频" and "设置输出音量".
    static void addDefaultCommands(const CmdLetPtr &root);

private:
    void resetConnection();
    static QJsonObject mapsToJson(const st_AudioMatrixInfoStru &maps);
    static void readMaps(const QJsonObject &json, st_AudioMatrixInfoStru &maps);

    QSharedPointer<st_SplicerModuleStru> m_splicer;
};

} // namespace CentralControl
