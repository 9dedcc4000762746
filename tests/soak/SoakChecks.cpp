// What must hold after every action of the soak.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <vector>

#include "Soak.h"
#include "Wnd.h"

namespace {

// Check fills a fresh one on each call, so nothing found after one action carries over to the
// next.
struct Calendars {
    HWND hWndOwner = nullptr; // the dialog
    HWND ours = nullptr;      // the month calendar of our popup, on show
    int pickers = 0;          // the picker's own month calendars on show
};

// Sorts one top-level window of the thread by its class. A visible month calendar counts as the
// picker's; a visible window of the generic class counts as ours only when its child 3 exists and
// shows. It returns TRUE in every case, since FALSE would end the enumeration early.
BOOL CALLBACK CountCalendar(HWND hWnd, LPARAM lParam)
{
    auto& found = *reinterpret_cast<Calendars*>(lParam);
    if (!IsWindowVisible(hWnd))
        return TRUE;
    char name[64] = "";
    GetClassNameA(hWnd, name, sizeof name);
    if (lstrcmpiA(name, MONTHCAL_CLASSA) == 0) {
        ++found.pickers;
    } else if (lstrcmpA(name, AfxGenericWndClass()) == 0) {
        const HWND hWndMonthCal = GetDlgItem(hWnd, 3);
        if (hWndMonthCal != nullptr && IsWindowVisible(hWndMonthCal))
            found.ours = hWndMonthCal;
    }
    return TRUE;
}

std::string ClassOf(HWND hWnd)
{
    char name[64] = "";
    GetClassNameA(hWnd, name, sizeof name);
    return name;
}

} // namespace

// Counts every break but prints only the first 20, so the tally stays right when the output stops.
void Soak::Break(const std::string& what)
{
    ++m_tally.breaks;
    if (++m_nBreaksPrinted <= 20)
        std::fprintf(stderr, "break at action %ld (%s): %s\n", m_tally.actions, m_strAction.c_str(),
                     what.c_str());
}

void Soak::Check(const char* action)
{
    (void)action;
    const int faults = m_faults.Count();
    // The fault count only gives a total, so the difference from the last check is what is new:
    // with 2 seen and 5 counted, the tally gains 3 faults but a single break is reported.
    if (faults != m_nFaultsSeen) {
        m_tally.faults += faults - m_nFaultsSeen;
        m_nFaultsSeen = faults;
        Break(m_faults.First());
    }
    const HWND hWnd = Control();
    if (hWnd == nullptr) {
        m_bHeardOpen = false;
        return;
    }

    const HWND hWndEdit = Child(CTempicor::kEditId);
    if (hWndEdit == nullptr) {
        Break("no edit child with id 1");
        return;
    }
    const auto length = static_cast<size_t>(SendMessageA(hWnd, WM_GETTEXTLENGTH, 0, 0));
    std::vector<char> controlText(length + 1, '\0');
    std::vector<char> editText(length + 1, '\0');
    SendMessageA(hWnd, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(controlText.data()));
    SendMessageA(hWndEdit, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(editText.data()));
    // Both buffers have the control's length, so a longer edit text is cut to fit and can look
    // equal. With "3/1" in the control and "3/14" in the edit both read "3/1"; only the lengths, 3
    // and 4, tell them apart.
    if (controlText != editText ||
        static_cast<size_t>(SendMessageA(hWndEdit, WM_GETTEXTLENGTH, 0, 0)) != length)
        Break("the control's text is not its edit child's");

    Calendars found;
    EnumThreadWindows(GetCurrentThreadId(), &CountCalendar, reinterpret_cast<LPARAM>(&found));
    const auto hWndMonthCal = reinterpret_cast<HWND>(SendMessageA(hWnd, DTM_GETMONTHCAL, 0, 0));
    // Our popup, or in native drop-down mode the picker's own calendar.
    if (OwnDropDown() && found.pickers != 0)
        Break("the picker's own calendar shows in own drop-down mode");
    const bool bOpen = found.ours != nullptr || found.pickers != 0;
    // With our popup on show the answer must be that very calendar. Otherwise it need only be
    // non-null exactly when a picker's calendar shows.
    if (found.ours != nullptr ? hWndMonthCal != found.ours : (hWndMonthCal != nullptr) != bOpen)
        Break("DTM_GETMONTHCAL does not match the calendar on show");
    if (OwnDropDown() && m_bHeardOpen != bOpen)
        Break(m_bHeardOpen ? "DTN_DROPDOWN heard but no calendar shows"
                           : "a calendar shows but no DTN_DROPDOWN was heard");
    if (!bOpen) {
        if (const HWND hWndCapture = GetCapture())
            Break("mouse capture left with " + ClassOf(hWndCapture) + " while closed");
    }
    CollectButtonObjects();
}

void Soak::Step()
{
    if (Control() == nullptr || m_pDialog == nullptr || m_pDialog->m_hWnd == nullptr) {
        EndLife("destroyed");
        BeginLife();
    }
    ++m_tally.actions;
    m_strAction = "?";
    // One roll picks the action, and each limit is the running sum of the shares before it: below
    // 520 is a random message, 520 to 559 a notification, and 990 to 999 destroys the control.
    const int roll = Pick(1000);
    if (roll < 520)
        SendRandomMessage();
    else if (roll < 560)
        SendRandomNotify();
    else if (roll < 680)
        RealInput();
    else if (roll < 760)
        FlipStyle();
    else if (roll < 800) {
        m_strAction = "enable toggle";
        m_pControl->EnableWindow(Pick(3) != 0);
    } else if (roll < 830)
        Broadcast();
    else if (roll < 860)
        ChangeFont();
    else if (roll < 910)
        MoveFocus();
    else if (roll < 940)
        Resize();
    else if (roll < 975)
        CallPublicMethod();
    else if (roll < 990)
        ArmDestruction();
    else
        DestroySomehow();
    Drain();
    Check(m_strAction.c_str());
}
