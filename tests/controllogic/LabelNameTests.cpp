// A label's text as the name of the control after it.
#include <gtest/gtest.h>

#include "LabelName.h"

namespace {

// A doubled ampersand stands for one real ampersand, and a single one is dropped, even at the end.
// Pairs are taken from the left: in "&&&x" the first two give "&" and the third disappears.
TEST(LabelTextToName, DropsTheMnemonicMarks)
{
    const struct {
        const wchar_t* text;
        const wchar_t* name;
    } cases[] = {
        {L"&Date:", L"Date:"},
        {L"Da&te", L"Date"},
        {L"Date", L"Date"},
        {L"", L""},
        {L"Fish && Chips", L"Fish & Chips"},
        {L"Fish && &Chips", L"Fish & Chips"},
        {L"&&&x", L"&x"},
        {L"&&&&", L"&&"},
        {L"At the end&", L"At the end"},
        {L"&", L""},
        {L"Gr\u00F6&\u00DFe", L"Gr\u00F6\u00DFe"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LabelTextToName(c.text), c.name) << testing::PrintToString(std::wstring(c.text));
}

} // namespace
