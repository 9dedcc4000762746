/*
 * Turns keys, text and clicks into INPUT records, hands them to SendInput and pumps messages until
 * the queue is quiet. The keyboard functions first go through PrepareKeyboard(), which brings the
 * focus window's root to the foreground and keeps the focus where it was; the mouse functions
 * bring the given window's root forward and place the cursor. Focus and pumping are per thread, so
 * calls belong on the thread that owns the target window.
 */
#include "Input.h"

#include <span>
#include <vector>

#include "Pump.h"

namespace {

// These keys share scan codes with others, and the extended flag tells them apart: without it
// VK_LEFT has the scan code of 4 on the numeric keypad.
bool IsExtendedKey(WORD vk)
{
    switch (vk) {
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_INSERT:
    case VK_DELETE:
    case VK_RCONTROL:
    case VK_RMENU:
    case VK_DIVIDE:
        return true;
    default:
        return false;
    }
}

INPUT KeyEvent(WORD vk, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

// With KEYEVENTF_UNICODE the character travels in wScan and wVk has to stay 0.
INPUT UnicodeEvent(wchar_t ch, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = ch;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

// Modifiers down, the key down and up, modifiers up.
void AppendStroke(std::vector<INPUT>& inputs, WORD vk, std::span<const WORD> modifiers)
{
    for (WORD modifier : modifiers)
        inputs.push_back(KeyEvent(modifier, false));
    inputs.push_back(KeyEvent(vk, false));
    inputs.push_back(KeyEvent(vk, true));
    // Released in reverse order: Ctrl and Shift pressed in that order come up as Shift, then Ctrl.
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        inputs.push_back(KeyEvent(*it, true));
}

// The system delivers injected input to the foreground window's thread only.
void BringToForeground(HWND hWnd)
{
    // The foreground belongs to top-level windows, so a child is replaced by its root before
    // comparing.
    const HWND hWndRoot = hWnd != nullptr ? GetAncestor(hWnd, GA_ROOT) : nullptr;
    if (hWndRoot == nullptr || GetForegroundWindow() == hWndRoot)
        return;
    SetForegroundWindow(hWndRoot);
    PumpUntilIdle();
}

void SendAndPump(std::vector<INPUT> inputs)
{
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    PumpUntilIdle();
}

void PrepareKeyboard()
{
    // Remembered before the foreground changes, as activation can move the focus. Without a focus
    // window the active one is brought forward.
    const HWND hWndFocus = GetFocus();
    BringToForeground(hWndFocus != nullptr ? hWndFocus : GetActiveWindow());
    // Activating a plain top-level window moves the focus to the window itself.
    if (hWndFocus != nullptr && GetFocus() != hWndFocus)
        SetFocus(hWndFocus);
}

} // namespace

void PressKeyWith(WORD vk, std::initializer_list<WORD> modifiers)
{
    PrepareKeyboard();
    std::vector<INPUT> inputs;
    AppendStroke(inputs, vk, std::span<const WORD>(modifiers.begin(), modifiers.size()));
    SendAndPump(std::move(inputs));
}

void TypeText(std::string_view text)
{
    PrepareKeyboard();
    for (char ch : text) {
        // The low byte is the virtual key and the high byte the shift state: on a US layout 'A'
        // gives 0x0141, key 0x41 with Shift.
        const SHORT scan = VkKeyScanA(ch);
        std::vector<INPUT> inputs;
        if (scan == -1) {
            // Not on the keyboard layout: the character itself.
            wchar_t wide = L'\0';
            MultiByteToWideChar(CP_ACP, 0, &ch, 1, &wide, 1);
            inputs = {UnicodeEvent(wide, false), UnicodeEvent(wide, true)};
        } else {
            const WORD vk = LOBYTE(scan);
            const BYTE shiftState = HIBYTE(scan);
            std::vector<WORD> modifiers;
            if (shiftState & 1)
                modifiers.push_back(VK_SHIFT);
            if (shiftState & 2)
                modifiers.push_back(VK_CONTROL);
            if (shiftState & 4)
                modifiers.push_back(VK_MENU);
            AppendStroke(inputs, vk, modifiers);
        }
        // Sent and pumped one character at a time, so the target has handled each before the next
        // goes in.
        SendAndPump(std::move(inputs));
    }
}

void ClickAt(HWND hWnd, int x, int y)
{
    BringToForeground(hWnd);
    POINT pt = {x, y};
    ClientToScreen(hWnd, &pt);
    // The button events carry no position; the click lands where the cursor is.
    SetCursorPos(pt.x, pt.y);
    INPUT inputs[2] = {};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendAndPump({inputs[0], inputs[1]});
}

void ChooseFromContextMenu(HWND hWnd, char chAccelerator)
{
    BringToForeground(hWnd);
    RECT client = {};
    GetClientRect(hWnd, &client);
    POINT pt = {client.right / 2, client.bottom / 2};
    ClientToScreen(hWnd, &pt);
    SetCursorPos(pt.x, pt.y);
    INPUT down = {};
    down.type = INPUT_MOUSE;
    down.mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    INPUT up = down;
    up.mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    // The shift state is dropped, since menus match accelerators regardless of case: 't' and 'T'
    // both give 0x54.
    const WORD vk = static_cast<WORD>(VkKeyScanA(chAccelerator) & 0xFF);
    SendAndPump({down, up, KeyEvent(vk, false), KeyEvent(vk, true)});
}

void PutOnClipboard(std::string_view text)
{
    if (!OpenClipboard(nullptr))
        return;
    EmptyClipboard();
    // CF_TEXT data ends with a null character, hence the extra byte, and has to lie in movable
    // memory.
    if (HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        auto* p = static_cast<char*>(GlobalLock(hMem));
        text.copy(p, text.size());
        p[text.size()] = '\0';
        GlobalUnlock(hMem);
        // Once this succeeds the system owns the memory, so it is not freed here.
        SetClipboardData(CF_TEXT, hMem);
    }
    CloseClipboard();
}
