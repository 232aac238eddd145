#include "style/OvUikitResources.h"

#include <QFont>
#include <QStringList>
#include <QtGlobal>

static void registerUikitResources()
{
    Q_INIT_RESOURCE(uikit_resources);
}

void OvUikitResources::ensureLoaded()
{
    static const bool loaded = [] {
        registerUikitResources();
        // The dialogs ask for "微软雅黑"; on Linux the CJK fonts of the system
        // stand in for it, with Liberation/DejaVu for Latin text.
        QFont::insertSubstitutions(QStringLiteral("微软雅黑"),
                                   {QStringLiteral("Noto Sans CJK SC"),
                                    QStringLiteral("Noto Sans SC"),
                                    QStringLiteral("WenQuanYi Micro Hei"),
                                    QStringLiteral("Liberation Sans")});
        return true;
    }();
    Q_UNUSED(loaded);
}
