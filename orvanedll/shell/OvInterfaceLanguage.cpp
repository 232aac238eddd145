#include "shell/OvInterfaceLanguage.h"

#include "shell/OvLanguageManager.h"

namespace OvInterfaceLanguage {

bool isEnglish()
{
    const OvLanguageManager *languages = Instance<OvLanguageManager>::existing();
    return languages && languages->language().startsWith(QLatin1String("en"));
}

} // namespace OvInterfaceLanguage
