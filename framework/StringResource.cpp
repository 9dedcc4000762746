// Loading a CString from the program's string table.
#include "String.h"

#include "WinApp.h"

bool CString::LoadFromResource(unsigned int nID)
{
    char buffer[1024];
    const int length = LoadStringA(AfxGetInstanceHandle(), nID, buffer, sizeof buffer);
    m_text.assign(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
    return length > 0;
}
