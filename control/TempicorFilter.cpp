// CTempicor: the character filter's settings. The edit child asks for them
// when it needs them, so they count from the first character typed,
// whenever they were given.
#include "Tempicor.h"

void CTempicor::SetValidCharsOnly(BOOL bOn)
{
    m_bValidCharsOnly = bOn;
}

void CTempicor::SetValidChars(LPCSTR pszChars)
{
    m_strValidChars = pszChars; // null gives the empty set
}
