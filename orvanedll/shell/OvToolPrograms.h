#pragma once
// The tool programs installed beside the program (the transcoding assistant,
// the capture and graphics tools), found and started for the main window's
// menu and the media library's buttons.
#include <QString>

class OvToolPrograms
{
public:
    // The tool program `relativePath` (as "/tools/x.exe") in `folder`; on
    // this system the file may lack the ".exe". Empty when there is none.
    static QString toolProgramPath(const QString &folder, const QString &relativePath);
    // Starts that program detached, without arguments, in `folder`; false
    // when there is none or it did not start.
    static bool startToolProgram(const QString &folder, const QString &relativePath);
};
