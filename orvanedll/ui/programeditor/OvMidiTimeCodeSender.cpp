#include "ui/programeditor/OvMidiTimeCodeSender.h"

OvMidiTimeCodeSender *OvMidiTimeCodeSender::instance()
{
    static OvMidiTimeCodeSender sender;
    return &sender;
}
