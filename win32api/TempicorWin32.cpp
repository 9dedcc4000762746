// The functions that tempicor.dll exports.
#include "TempicorWin32.h"

#include <commctrl.h>

#include <new>

#include "TempicorWindow.h"

namespace {

// 0 when hWnd is a window of this thread, else the error to report.
DWORD CheckOwnWindow(HWND hWnd)
{
    if (hWnd == nullptr || !IsWindow(hWnd))
        return ERROR_INVALID_WINDOW_HANDLE;
    if (GetWindowThreadProcessId(hWnd, nullptr) != GetCurrentThreadId())
        return ERROR_INVALID_THREAD_ID;
    return 0;
}

bool IsPickerWindow(HWND hWnd)
{
    char szClass[32] = "";
    GetClassNameA(hWnd, szClass, sizeof szClass);
    return lstrcmpiA(szClass, DATETIMEPICK_CLASSA) == 0;
}

HWND Fail(DWORD dwError)
{
    SetLastError(dwError);
    return nullptr;
}

// A control whose window could not be made: the object goes, the error stays.
HWND FailAndDelete(CTempicorWindow* pControl)
{
    const DWORD dwError = GetLastError();
    delete pControl;
    return Fail(dwError != 0 ? dwError : ERROR_CANNOT_MAKE);
}

} // namespace

extern "C" {

TEMPICORAPI HWND WINAPI TempicorTakeOver(HWND hwndPicker)
{
    if (const DWORD dwError = CheckOwnWindow(hwndPicker))
        return Fail(dwError);
    if (!IsPickerWindow(hwndPicker))
        return Fail(ERROR_INVALID_PARAMETER);
    if (CWnd::FromHandlePermanent(hwndPicker) != nullptr)
        return Fail(ERROR_ALREADY_EXISTS);

    auto* pControl = new (std::nothrow) CTempicorWindow;
    if (pControl == nullptr)
        return Fail(ERROR_NOT_ENOUGH_MEMORY);
    // The class library's take-over of a template control, as DDX_Control does it.
    SetLastError(0);
    if (!pControl->SubclassWindow(hwndPicker))
        return FailAndDelete(pControl);
    // A template window is made the control's own on its first message:
    // that happens here, so that the handle handed back is the final one.
    // A take-over that failed has given the picker back as it was.
    SendMessageA(hwndPicker, WM_NULL, 0, 0);
    if (pControl->m_hWnd == nullptr)
        return FailAndDelete(pControl);
    pControl->GiveToWindow();
    return pControl->m_hWnd;
}

TEMPICORAPI HWND WINAPI TempicorCreate(DWORD dwStyle, const RECT* prcPosition, HWND hwndParent,
                                       UINT nId)
{
    if (const DWORD dwError = CheckOwnWindow(hwndParent))
        return Fail(dwError);
    if (prcPosition == nullptr)
        return Fail(ERROR_INVALID_PARAMETER);

    auto* pControl = new (std::nothrow) CTempicorWindow;
    if (pControl == nullptr)
        return Fail(ERROR_NOT_ENOUGH_MEMORY);
    SetLastError(0);
    if (!pControl->Create(dwStyle, *prcPosition, hwndParent, nId))
        return FailAndDelete(pControl);
    pControl->GiveToWindow();
    return pControl->m_hWnd;
}

} // extern "C"
