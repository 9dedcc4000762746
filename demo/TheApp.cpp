// The one application object. ThemeApi.h comes first: its counter object in
// this unit builds theThemeApi before theApp and releases it after.
#include "ThemeApi.h"

#include "TempicorDemoApp.h"

CTempicorDemoApp theApp;
