// The one application object.
#include "TempicorDemoApp.h"

CTempicorDemoApp theApp;
