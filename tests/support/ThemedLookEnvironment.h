// A test program built with TEMPICOR_THEMED_BEFORE_VISTA (and told by Wine
// that it runs on Windows XP) runs in the themed look before Vista from its
// first test on. Include it in one file of the program.
#pragma once

#ifdef TEMPICOR_THEMED_BEFORE_VISTA
#include <gtest/gtest.h>

#include "ThemeApi.h"

namespace {

class ThemedLookEnvironment : public testing::Environment {
public:
    void SetUp() override { theThemeApi.m_nThemed = 1; }
};

testing::Environment* const g_pThemedLook = testing::AddGlobalTestEnvironment(new ThemedLookEnvironment);

} // namespace
#endif
