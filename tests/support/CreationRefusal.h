// Refuses, on this thread, the creation of one kind of the windows a control
// makes once armed, as a system out of window resources would: a CBT hook
// that answers HCBT_CREATEWND with 1. One at a time.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "Wnd.h"

enum class Refused { NewPicker, EditChild, Button, Popup, MonthCal };

class CreationRefusal {
public:
    explicit CreationRefusal(Refused what)
    {
        s_what = what;
        s_bArmed = false;
        s_nRefused = 0;
        m_hHook = SetWindowsHookExA(WH_CBT, &Proc, nullptr, GetCurrentThreadId());
    }
    ~CreationRefusal() { UnhookWindowsHookEx(m_hHook); }
    CreationRefusal(const CreationRefusal&) = delete;
    CreationRefusal& operator=(const CreationRefusal&) = delete;

    void Arm() { s_bArmed = true; }
    int Refusals() const { return s_nRefused; }

private:
    // The common controls' own classes come with their version in front
    // ("6.0.2600.2982!Edit").
    static bool IsClass(LPCSTR pszClass, LPCSTR pszWant)
    {
        if (pszClass == nullptr || IS_INTRESOURCE(pszClass))
            return false;
        const std::string name = pszClass;
        return lstrcmpiA(name.substr(name.rfind('!') + 1).c_str(), pszWant) == 0;
    }
    static bool IsWindowOfClass(HWND hWnd, LPCSTR pszWant)
    {
        char szClass[64] = "";
        return hWnd != nullptr && GetClassNameA(hWnd, szClass, sizeof szClass) > 0 &&
               IsClass(szClass, pszWant);
    }
    static bool Matches(const CREATESTRUCTA& cs)
    {
        switch (s_what) {
        case Refused::NewPicker:
            return IsClass(cs.lpszClass, DATETIMEPICK_CLASSA);
        case Refused::EditChild:
            return IsClass(cs.lpszClass, "EDIT") && IsWindowOfClass(cs.hwndParent, DATETIMEPICK_CLASSA);
        case Refused::Button:
            return IsClass(cs.lpszClass, "BUTTON") && IsWindowOfClass(cs.hwndParent, DATETIMEPICK_CLASSA);
        case Refused::Popup:
            return IsClass(cs.lpszClass, AfxGenericWndClass()) && (cs.style & WS_POPUP) != 0;
        case Refused::MonthCal:
            // Not the picker class's own (hidden) calendar: the popup's.
            return IsClass(cs.lpszClass, MONTHCAL_CLASSA) &&
                   IsWindowOfClass(cs.hwndParent, AfxGenericWndClass());
        }
        return false;
    }
    static LRESULT CALLBACK Proc(int nCode, WPARAM wParam, LPARAM lParam)
    {
        if (nCode == HCBT_CREATEWND && s_bArmed &&
            Matches(*reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs)) {
            ++s_nRefused;
            return 1;
        }
        return CallNextHookEx(nullptr, nCode, wParam, lParam);
    }

    static inline Refused s_what = Refused::NewPicker;
    static inline bool s_bArmed = false;
    static inline int s_nRefused = 0;
    HHOOK m_hHook = nullptr;
};
