// Names of parameterised test cases from their readable names.
#pragma once

#include <cctype>
#include <string>

#include <gtest/gtest.h>

// A case's `name` with everything but letters and digits left out, as a
// test name may hold only those: "Alt+F4" gives "AltF4".
struct NameOfCase {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        std::string name;
        for (const char* p = info.param.name; *p != '\0'; ++p) {
            if (std::isalnum(static_cast<unsigned char>(*p)))
                name += *p;
        }
        return name;
    }
};
