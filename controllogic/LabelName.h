// The name that a dialog's text label gives the control after it, as a
// screen reader says it.
#pragma once

#include <string>
#include <string_view>

// The label's text without its mnemonic marks: "&Date:" reads "Date:",
// "&&" reads "&", and a lone '&' at the end is dropped.
std::wstring LabelTextToName(std::wstring_view labelText);
