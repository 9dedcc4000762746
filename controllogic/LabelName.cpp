#include "LabelName.h"

std::wstring LabelTextToName(std::wstring_view labelText)
{
    std::wstring name;
    name.reserve(labelText.size());
    for (std::size_t i = 0; i < labelText.size(); ++i) {
        // '&' marks the next character, which itself stays ("&&" is one '&').
        if (labelText[i] == L'&') {
            ++i;
            if (i == labelText.size())
                break;
        }
        name += labelText[i];
    }
    return name;
}
