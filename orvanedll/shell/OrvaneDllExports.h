#pragma once
// The library's start-up exports and the types a host binds them by. The host
// keeps this order: GetDllProvider and slot 1 (host context); CreateOrvApp;
// CreateSplash; slot 0 (work-page builder); CreateOrvane; the window's
// initialize() (an invokable method, so the host calls it through Qt's meta
// object without linking the library); the event loop; ReleaseOrvane; then it
// destroys the application object it was given.
#include <cstdint>

class QApplication;
class QMainWindow;
class QSplashScreen;
class IOrvaneDllProvider;

extern "C" {
// Null when another instance runs (the command line was handed to it) or
// when the token is not this library's.
QApplication *CreateOrvApp(std::uint32_t token, int &argc, char **argv);
QSplashScreen *CreateSplash();
QSplashScreen *ReleaseSplash();
QMainWindow *CreateOrvane(std::uint32_t token);
void ReleaseOrvane();
IOrvaneDllProvider *GetDllProvider();

typedef QApplication *(*CreateOrvAppFn)(std::uint32_t, int &, char **);
typedef QSplashScreen *(*CreateSplashFn)();
typedef QSplashScreen *(*ReleaseSplashFn)();
typedef QMainWindow *(*CreateOrvaneFn)(std::uint32_t);
typedef void (*ReleaseOrvaneFn)();
typedef IOrvaneDllProvider *(*GetDllProviderFn)();
}
