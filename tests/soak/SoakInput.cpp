// Real input for the soak: SendInput through the system's input queue, and a
// pump that waits for the traffic to end but not forever. Traffic that does
// not end (messages that keep posting or painting each other) is a break.
#include <windows.h>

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
    while (quiet < nQuietRounds) {
        bool bTraffic = false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message != WM_TIMER && msg.message != 0x0118) // WM_SYSTIMER: caret, tracking
                bTraffic = true;
            if (++dispatched > kMaxMessages - 50)
                ++seen[{msg.message, ClassOf(msg.hwnd)}];
            AfxDispatchThreadMessage(msg);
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

void Soak::SendInputs(std::vector<INPUT> inputs)
{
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

void Soak::ClickAtScreen(POINT pt, int nClicks, bool bThenEscape)
{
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
