// Real keyboard and mouse input through SendInput: it passes through the
// system's input queue, the focus and capture rules and the class library's
// message loop, as a user's would. Each call brings the target's top-level
// window to the foreground first and returns after PumpUntilIdle().
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string_view>

// Presses and releases vk while the modifier keys (VK_SHIFT, VK_CONTROL,
// VK_MENU) are held, at the window that has the focus.
void PressKeyWith(WORD vk, std::initializer_list<WORD> modifiers);

template <class... Modifiers>
void PressKey(WORD vk, Modifiers... modifiers)
{
    PressKeyWith(vk, {static_cast<WORD>(modifiers)...});
}

// Types the characters at the focus window as key strokes of the keyboard
// layout (with Shift where the layout needs it).
void TypeText(std::string_view text);

// A left click at (x, y) in hWnd's client coordinates. Two clicks within the
// double-click time make a double click.
void ClickAt(HWND hWnd, int x, int y);

// A right click in the middle of hWnd and the key of the accelerator of an
// item of the context menu that opens, such as 't' for "Cu&t". Both go in
// at once: the menu's own message loop finds the key waiting.
void ChooseFromContextMenu(HWND hWnd, char chAccelerator);

// The text on the clipboard, for a paste.
void PutOnClipboard(std::string_view text);
