// Real input for the soak: SendInput through the system's input queue, and a
// pump that waits for the traffic to end but not forever. Traffic that does
// not end (messages that keep posting or painting each other) is a break.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <map>

#include "MessageLoop.h"
#include "Soak.h"

namespace {

INPUT KeyInput(WORD vk, bool bUp)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    const bool bExtended = vk == VK_UP || vk == VK_DOWN || vk == VK_LEFT || vk == VK_RIGHT ||
                           vk == VK_HOME || vk == VK_END || vk == VK_DELETE;
    input.ki.dwFlags = (bUp ? KEYEVENTF_KEYUP : 0) | (bExtended ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

INPUT MouseInput(DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return input;
}

std::string ClassOf(HWND hWnd)
{
    char name[64] = "?";
    GetClassNameA(hWnd, name, sizeof name);
    return name;
}

// Short waits with nothing in the queue that end the pump after input.
constexpr int kInputQuietRounds = 2;

} // namespace

void Soak::Pump(int nQuietRounds)
{
    constexpr int kMaxMessages = 5000;
    int quiet = -1;
    int dispatched = 0;
    std::map<std::pair<UINT, std::string>, int> seen;
    DestroyWhenPickerReturns();
    while (quiet < nQuietRounds) {
        bool bTraffic = false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message != WM_TIMER && msg.message != 0x0118) // WM_SYSTIMER: caret, tracking
                bTraffic = true;
            if (++dispatched > kMaxMessages - 50)
                ++seen[{msg.message, ClassOf(msg.hwnd)}];
            // A press on the control's own window goes to the picker class
            // (on its face, in native drop-down mode), which takes the focus.
            const bool bPress = msg.hwnd != nullptr && msg.hwnd == Control() &&
                                (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK);
            m_nInPickerHandler += bPress ? 1 : 0;
            AfxDispatchThreadMessage(msg);
            m_nInPickerHandler -= bPress ? 1 : 0;
            DestroyWhenPickerReturns();
            if (dispatched >= kMaxMessages) {
                auto top = seen.begin();
                for (auto it = seen.begin(); it != seen.end(); ++it)
                    top = it->second > top->second ? it : top;
                char text[128];
                std::snprintf(text, sizeof text, "messages without end: 0x%04X to %s", top->first.first,
                              top->first.second.c_str());
                Break(text);
                return;
            }
        }
        quiet = bTraffic ? 0 : quiet + 1;
        if (!bTraffic && quiet < nQuietRounds)
            MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

bool Soak::KeysWouldWaitForUser() const
{
    const HWND hWndFocus = GetFocus();
    if (hWndFocus == nullptr)
        return true;
    const HWND hWnd = Control();
    if (hWnd == nullptr || (hWndFocus != hWnd && !IsChild(hWnd, hWndFocus)))
        return false;
    return !IsWindowVisible(hWnd) || !IsWindowEnabled(hWnd);
}

void Soak::SendInputs(std::vector<INPUT> inputs)
{
    if (inputs.front().type == INPUT_KEYBOARD && KeysWouldWaitForUser())
        return;
    if (m_pDialog != nullptr && m_pDialog->m_hWnd != nullptr &&
        GetForegroundWindow() != m_pDialog->m_hWnd) {
        SetForegroundWindow(m_pDialog->m_hWnd);
        Pump(kInputQuietRounds);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    // Injected input arrives a moment later; then its effects.
    Pump(kInputQuietRounds);
}

void Soak::PressKeys(WORD vk, WORD modifier)
{
    std::vector<INPUT> inputs;
    if (modifier != 0)
        inputs.push_back(KeyInput(modifier, false));
    inputs.push_back(KeyInput(vk, false));
    inputs.push_back(KeyInput(vk, true));
    if (modifier != 0)
        inputs.push_back(KeyInput(modifier, true));
    SendInputs(std::move(inputs));
}

void Soak::TypeChars(const std::string& text)
{
    std::vector<INPUT> inputs;
    for (const char ch : text) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = static_cast<unsigned char>(ch);
        input.ki.dwFlags = KEYEVENTF_UNICODE;
        inputs.push_back(input);
        input.ki.dwFlags |= KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    SendInputs(std::move(inputs));
}

namespace {

// A press on the month name in a month calendar's title opens its month
// menu. A calendar on show may lie over the point a click aims at: the
// picker's own, or a popup placed above the control.
bool OpensCalendarMenu(POINT pt)
{
    const HWND hWnd = WindowFromPoint(pt);
    char name[64] = "";
    GetClassNameA(hWnd, name, sizeof name);
    if (lstrcmpiA(name, MONTHCAL_CLASSA) != 0)
        return false;
    MCHITTESTINFO ht = {};
    ht.cbSize = sizeof ht;
    ht.pt = pt;
    ScreenToClient(hWnd, &ht.pt);
    SendMessageA(hWnd, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&ht));
    return ht.uHit == MCHT_TITLEMONTH;
}

} // namespace

void Soak::ClickAtScreen(POINT pt, int nClicks, bool bThenEscape)
{
    bThenEscape = bThenEscape || OpensCalendarMenu(pt);
    SetCursorPos(pt.x, pt.y);
    std::vector<INPUT> inputs;
    for (int i = 0; i < nClicks; ++i) {
        inputs.push_back(MouseInput(MOUSEEVENTF_LEFTDOWN));
        inputs.push_back(MouseInput(MOUSEEVENTF_LEFTUP));
    }
    // Queued behind the click: it ends a menu the click opens, whose loop
    // would otherwise wait for the user.
    if (bThenEscape) {
        inputs.push_back(KeyInput(VK_ESCAPE, false));
        inputs.push_back(KeyInput(VK_ESCAPE, true));
    }
    SendInputs(std::move(inputs));
}
