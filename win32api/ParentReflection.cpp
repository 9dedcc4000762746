#include "ParentReflection.h"

#include <commctrl.h>

namespace {

LRESULT CALLBACK ReflectingParentProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR dwRefData)
{
    auto* pControl = reinterpret_cast<CWnd*>(dwRefData);
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (message == WM_NOTIFY && pHeader != nullptr && pHeader->hwndFrom == pControl->m_hWnd) {
        LRESULT result = 0;
        try {
            if (pControl->OnChildNotify(message, wParam, lParam, &result))
                return result;
        } catch (...) {
            // Nothing may unwind through the host's frames: the host gets
            // the notification as if the control had not answered it.
        }
    }
    return DefSubclassProc(hWnd, message, wParam, lParam);
}

// One subclass for each control, so that controls of one parent come and go
// on their own.
UINT_PTR SubclassId(CWnd* pControl)
{
    return reinterpret_cast<UINT_PTR>(pControl);
}

} // namespace

BOOL StartParentReflection(CWnd* pControl, HWND hWndParent)
{
    return SetWindowSubclass(hWndParent, &ReflectingParentProc, SubclassId(pControl),
                             reinterpret_cast<DWORD_PTR>(pControl));
}

void StopParentReflection(CWnd* pControl, HWND hWndParent)
{
    RemoveWindowSubclass(hWndParent, &ReflectingParentProc, SubclassId(pControl));
}
