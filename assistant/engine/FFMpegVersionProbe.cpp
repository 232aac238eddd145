#include "engine/FFMpegVersionProbe.h"

#include "engine/CmdRunner.h"

bool checkFFMpeg()
{
    CmdRunner runner;
    return runner.run(QStringLiteral("ffmpeg"), {QStringLiteral("-version")}) == 0;
}
