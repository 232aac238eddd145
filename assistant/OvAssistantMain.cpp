// OvAssistant, the transcoding assistant: one instance per user, started
// without arguments by the main program's media library and the daemon.
#include "app/OvApplication.h"
#include "app/OvAssistantLanguage.h"
#include "invoker/InvokerHelper.h"
#include "window/OvAssistanter.h"

#include <QTranslator>

int main(int argc, char **argv)
{
    OvApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("OvAssistant"));
    InvokerHelper::initOnLoad();
    QTranslator translator;
    OvAssistantLanguage::install(&translator, QCoreApplication::applicationDirPath());
    if (app.setupSingleInstance())
        return 1;
    for (Qt::UIEffect effect : {Qt::UI_AnimateMenu, Qt::UI_FadeMenu, Qt::UI_AnimateCombo, Qt::UI_AnimateTooltip,
                                Qt::UI_FadeTooltip, Qt::UI_AnimateToolBox})
        QApplication::setEffectEnabled(effect, false);
    OvAssistanter window;
    app.setRaisedWindow(&window);
    window.show();
    return app.exec();
}
