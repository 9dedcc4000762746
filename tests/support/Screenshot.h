// Pictures of the whole virtual display, for looking at what a test saw.
#pragma once

#include <string>

// Writes the screen as NAME.png into the directory named by the environment
// variable TEMPICOR_SCREENSHOT_DIR (created if missing), or else the current
// directory; returns the file's path, "" when it could not be written.
std::string SaveScreenshot(const std::string& name);
