// Message maps: static tables that route window messages, commands and
// notifications to handler methods with typed arguments. A class declares
// DECLARE_MESSAGE_MAP() and lists its entries between BEGIN_MESSAGE_MAP and
// END_MESSAGE_MAP; lookups walk from the class's own table to its bases'.
#pragma once

#include "WindowsVersion.h"

#include <tuple>
#include <type_traits>

#include "Object.h"

class CCmdTarget;

enum class MessageEntryKind : unsigned char {
    End,
    Message,         // a window message
    Command,         // WM_COMMAND from an id range with one notification code
    CommandEx,       // the same, told the sender; it may leave the command
    CommandAnyCode,  // WM_COMMAND from an id range, whatever its code
    Notify,          // WM_NOTIFY from an id range with one code
    NotifyAnyId,     // WM_NOTIFY with one code, whoever sends it
    NotifyAny,       // every WM_NOTIFY
    ReflectNotify,   // WM_NOTIFY offered back to its sender by the parent
    ReflectCtlColor, // WM_CTLCOLOR* offered back to the child being painted
};

struct MessageMapEntry {
    using Thunk = bool (*)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    MessageEntryKind kind = MessageEntryKind::End;
    UINT message = 0;
    int code = 0;
    UINT idFirst = 0;
    UINT idLast = 0;
    Thunk thunk = nullptr;
};

struct MessageMap {
    const MessageMap* (*pfnGetBaseMap)();
    const MessageMapEntry* pEntries;

    // First entry of this map or its bases that satisfies the predicate.
    template <class Pred>
    const MessageMapEntry* Find(Pred pred) const
    {
        for (const MessageMap* map = this; map != nullptr;
             map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
            for (const MessageMapEntry* e = map->pEntries; e->kind != MessageEntryKind::End; ++e) {
                if (pred(*e))
                    return e;
            }
        }
        return nullptr;
    }

    // Offers the message to the entries that satisfy the predicate, in
    // Find's order, until one's handler takes it; false when none did.
    template <class Pred>
    bool Dispatch(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam, LRESULT* pResult, Pred pred) const
    {
        for (const MessageMap* map = this; map != nullptr;
             map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
            for (const MessageMapEntry* e = map->pEntries; e->kind != MessageEntryKind::End; ++e) {
                if (pred(*e) && e->thunk(pTarget, wParam, lParam, pResult))
                    return true;
            }
        }
        return false;
    }
};

// Base of everything that has a message map.
class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    virtual const MessageMap* GetMessageMap() const;

    // Runs the handler for command nID with notification code nCode, if any.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);

protected:
    static const MessageMap* GetThisMessageMap();
};

// The result of the last Default() made while the current message is handled;
// handlers that return nothing answer with it.
LRESULT AfxLastDefaultResult();

namespace msgthunk {

template <class T>
T* Self(CCmdTarget* p)
{
    return static_cast<T*>(p);
}

// The parameter types of a handler, for the entries that hand it wParam
// and lParam converted to them.
template <class Fn>
struct HandlerParams;
template <class C, class R, class... A>
struct HandlerParams<R (C::*)(A...)> {
    template <std::size_t N>
    using Type = std::tuple_element_t<N, std::tuple<A...>>;
};

template <class To, class From>
To ParamAs(From value)
{
    if constexpr (std::is_pointer_v<To>)
        return reinterpret_cast<To>(value);
    else
        return static_cast<To>(value);
}

template <class T, auto Fn>
bool Create(CCmdTarget* p, WPARAM, LPARAM l, LRESULT* r)
{
    *r = (Self<T>(p)->*Fn)(reinterpret_cast<LPCREATESTRUCT>(l));
    return true;
}

template <class T, auto Fn>
bool Void(CCmdTarget* p, WPARAM, LPARAM, LRESULT* r)
{
    (Self<T>(p)->*Fn)();
    *r = AfxLastDefaultResult();
    return true;
}

template <class T, auto Fn>
bool Size(CCmdTarget* p, WPARAM w, LPARAM l, LRESULT* r)
{
    (Self<T>(p)->*Fn)(static_cast<UINT>(w), static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)));
    *r = AfxLastDefaultResult();
    return true;
}

template <class T, auto Fn>
bool Bool(CCmdTarget* p, WPARAM w, LPARAM, LRESULT* r)
{
    (Self<T>(p)->*Fn)(static_cast<BOOL>(w));
    *r = AfxLastDefaultResult();
    return true;
}

template <class T, auto Fn>
bool Window(CCmdTarget* p, WPARAM w, LPARAM, LRESULT* r)
{
    (Self<T>(p)->*Fn)(reinterpret_cast<HWND>(w));
    *r = AfxLastDefaultResult();
    return true;
}

template <class T, auto Fn>
bool NcCalcSize(CCmdTarget* p, WPARAM w, LPARAM l, LRESULT* r)
{
    (Self<T>(p)->*Fn)(static_cast<BOOL>(w), reinterpret_cast<NCCALCSIZE_PARAMS*>(l));
    *r = AfxLastDefaultResult();
    return true;
}

template <class T, auto Fn>
bool Style(CCmdTarget* p, WPARAM w, LPARAM l, LRESULT* r)
{
    (Self<T>(p)->*Fn)(static_cast<int>(w), reinterpret_cast<LPSTYLESTRUCT>(l));
    *r = AfxLastDefaultResult();
    return true;
}

template <class T, auto Fn>
bool Key(CCmdTarget* p, WPARAM w, LPARAM l, LRESULT* r)
{
    (Self<T>(p)->*Fn)(static_cast<UINT>(w), static_cast<UINT>(LOWORD(l)), static_cast<UINT>(HIWORD(l)));
    *r = AfxLastDefaultResult();
    return true;
}

template <class T, auto Fn>
bool AccObject(CCmdTarget* p, WPARAM w, LPARAM l, LRESULT* r)
{
    *r = (Self<T>(p)->*Fn)(static_cast<DWORD>(w), static_cast<DWORD>(l));
    return true;
}

template <class T, auto Fn>
bool Mouse(CCmdTarget* p, WPARAM w, LPARAM l, LRESULT* r)
{
    const POINT pt = {static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
    (Self<T>(p)->*Fn)(static_cast<UINT>(w), pt);
    *r = AfxLastDefaultResult();
    return true;
}

template <class T, auto Fn>
bool ContextMenu(CCmdTarget* p, WPARAM w, LPARAM l, LRESULT* r)
{
    // Screen coordinates; (-1, -1) when the menu key asked for it.
    const POINT pt = {static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
    (Self<T>(p)->*Fn)(reinterpret_cast<HWND>(w), pt);
    *r = AfxLastDefaultResult();
    return true;
}

template <class T, auto Fn>
bool EraseBkgnd(CCmdTarget* p, WPARAM w, LPARAM, LRESULT* r)
{
    *r = (Self<T>(p)->*Fn)(reinterpret_cast<HDC>(w));
    return true;
}

template <class T, auto Fn>
bool GetDlgCode(CCmdTarget* p, WPARAM, LPARAM, LRESULT* r)
{
    *r = (Self<T>(p)->*Fn)();
    return true;
}

template <class T, auto Fn>
bool SetCursor(CCmdTarget* p, WPARAM w, LPARAM l, LRESULT* r)
{
    *r = (Self<T>(p)->*Fn)(reinterpret_cast<HWND>(w), static_cast<UINT>(LOWORD(l)), static_cast<UINT>(HIWORD(l)));
    return true;
}

template <class T, auto Fn>
bool SettingChange(CCmdTarget* p, WPARAM w, LPARAM l, LRESULT* r)
{
    (Self<T>(p)->*Fn)(static_cast<UINT>(w), reinterpret_cast<LPCSTR>(l));
    *r = AfxLastDefaultResult();
    return true;
}

template <class T, auto Fn>
bool ActivateApp(CCmdTarget* p, WPARAM w, LPARAM l, LRESULT* r)
{
    (Self<T>(p)->*Fn)(static_cast<BOOL>(w), static_cast<DWORD>(l));
    *r = AfxLastDefaultResult();
    return true;
}

template <class T, auto Fn>
bool SysCommand(CCmdTarget* p, WPARAM w, LPARAM l, LRESULT* r)
{
    (Self<T>(p)->*Fn)(static_cast<UINT>(w), l);
    *r = AfxLastDefaultResult();
    return true;
}

template <class T, auto Fn>
bool QueryDragIcon(CCmdTarget* p, WPARAM, LPARAM, LRESULT* r)
{
    *r = reinterpret_cast<LRESULT>((Self<T>(p)->*Fn)());
    return true;
}

template <class T, auto Fn>
bool Message(CCmdTarget* p, WPARAM w, LPARAM l, LRESULT* r)
{
    *r = (Self<T>(p)->*Fn)(w, l);
    return true;
}

template <class T, auto Fn>
bool NoParams(CCmdTarget* p, WPARAM, LPARAM, LRESULT* r)
{
    *r = (Self<T>(p)->*Fn)();
    return true;
}

template <class T, auto Fn>
bool FromWParam(CCmdTarget* p, WPARAM w, LPARAM, LRESULT* r)
{
    using Params = HandlerParams<decltype(Fn)>;
    *r = (Self<T>(p)->*Fn)(ParamAs<typename Params::template Type<0>>(w));
    return true;
}

template <class T, auto Fn>
bool FromLParam(CCmdTarget* p, WPARAM, LPARAM l, LRESULT* r)
{
    using Params = HandlerParams<decltype(Fn)>;
    *r = (Self<T>(p)->*Fn)(ParamAs<typename Params::template Type<0>>(l));
    return true;
}

template <class T, auto Fn>
bool FromParams(CCmdTarget* p, WPARAM w, LPARAM l, LRESULT* r)
{
    using Params = HandlerParams<decltype(Fn)>;
    *r = (Self<T>(p)->*Fn)(ParamAs<typename Params::template Type<0>>(w),
                           ParamAs<typename Params::template Type<1>>(l));
    return true;
}

template <class T, auto Fn>
bool SetFont(CCmdTarget* p, WPARAM w, LPARAM l, LRESULT* r)
{
    (Self<T>(p)->*Fn)(reinterpret_cast<HFONT>(w), static_cast<BOOL>(LOWORD(l)));
    *r = AfxLastDefaultResult();
    return true;
}

template <class T, auto Fn>
bool Command(CCmdTarget* p, WPARAM, LPARAM, LRESULT* r)
{
    (Self<T>(p)->*Fn)();
    *r = 0;
    return true;
}

template <class T, auto Fn>
bool CommandFrom(CCmdTarget* p, WPARAM, LPARAM l, LRESULT* r)
{
    *r = 0;
    return (Self<T>(p)->*Fn)(reinterpret_cast<HWND>(l)) != FALSE;
}

template <class T, auto Fn>
bool CommandAnyCode(CCmdTarget* p, WPARAM w, LPARAM l, LRESULT* r)
{
    *r = 0;
    return (Self<T>(p)->*Fn)(static_cast<UINT>(HIWORD(w)), reinterpret_cast<HWND>(l)) != FALSE;
}

template <class T, auto Fn>
bool Notify(CCmdTarget* p, WPARAM, LPARAM l, LRESULT* r)
{
    (Self<T>(p)->*Fn)(reinterpret_cast<NMHDR*>(l), r);
    return true;
}

template <class T, auto Fn>
bool NotifyEx(CCmdTarget* p, WPARAM, LPARAM l, LRESULT* r)
{
    return (Self<T>(p)->*Fn)(reinterpret_cast<NMHDR*>(l), r) != FALSE;
}

template <class T, auto Fn>
bool CtlColor(CCmdTarget* p, WPARAM w, LPARAM l, LRESULT* r)
{
    // The reflection passes the device context and the CTLCOLOR_* kind.
    const HBRUSH brush = (Self<T>(p)->*Fn)(reinterpret_cast<HDC>(w), static_cast<UINT>(l));
    *r = reinterpret_cast<LRESULT>(brush);
    return brush != nullptr;
}

} // namespace msgthunk

#define DECLARE_MESSAGE_MAP()                                                  \
protected:                                                                     \
    static const MessageMap* GetThisMessageMap();                              \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                 \
    const MessageMap* theClass::GetMessageMap() const                          \
    {                                                                          \
        return GetThisMessageMap();                                            \
    }                                                                          \
    const MessageMap* theClass::GetThisMessageMap()                            \
    {                                                                          \
        using ThisClass [[maybe_unused]] = theClass;                           \
        using TheBaseClass = baseClass;                                        \
        static const MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                      \
            MessageMapEntry{}};                                                \
        static const MessageMap map = {&TheBaseClass::GetThisMessageMap, entries}; \
        return &map;                                                           \
    }

#define FW_ON_MSG(msg, thunk, fn)                                              \
    MessageMapEntry{MessageEntryKind::Message, msg, 0, 0, 0,                   \
                    &msgthunk::thunk<ThisClass, &ThisClass::fn>},

#define ON_WM_NCCREATE() FW_ON_MSG(WM_NCCREATE, Create, OnNcCreate)
#define ON_WM_CREATE() FW_ON_MSG(WM_CREATE, Create, OnCreate)
#define ON_WM_DESTROY() FW_ON_MSG(WM_DESTROY, Void, OnDestroy)
#define ON_WM_SIZE() FW_ON_MSG(WM_SIZE, Size, OnSize)
#define ON_WM_ENABLE() FW_ON_MSG(WM_ENABLE, Bool, OnEnable)
#define ON_WM_SETFOCUS() FW_ON_MSG(WM_SETFOCUS, Window, OnSetFocus)
#define ON_WM_KILLFOCUS() FW_ON_MSG(WM_KILLFOCUS, Window, OnKillFocus)
#define ON_WM_CANCELMODE() FW_ON_MSG(WM_CANCELMODE, Void, OnCancelMode)
#define ON_WM_NCCALCSIZE() FW_ON_MSG(WM_NCCALCSIZE, NcCalcSize, OnNcCalcSize)
#define ON_WM_STYLECHANGING() FW_ON_MSG(WM_STYLECHANGING, Style, OnStyleChanging)
#define ON_WM_STYLECHANGED() FW_ON_MSG(WM_STYLECHANGED, Style, OnStyleChanged)
#define ON_WM_KEYDOWN() FW_ON_MSG(WM_KEYDOWN, Key, OnKeyDown)
#define ON_WM_CHAR() FW_ON_MSG(WM_CHAR, Key, OnChar)
#define ON_WM_SYSKEYDOWN() FW_ON_MSG(WM_SYSKEYDOWN, Key, OnSysKeyDown)
#define ON_WM_CONTEXTMENU() FW_ON_MSG(WM_CONTEXTMENU, ContextMenu, OnContextMenu)
// LRESULT OnGetObject(DWORD dwFlags, DWORD dwObjId)
#define ON_WM_GETOBJECT() FW_ON_MSG(WM_GETOBJECT, AccObject, OnGetObject)
#define ON_WM_PAINT() FW_ON_MSG(WM_PAINT, Void, OnPaint)
#define ON_WM_ERASEBKGND() FW_ON_MSG(WM_ERASEBKGND, EraseBkgnd, OnEraseBkgnd)
#define ON_WM_GETDLGCODE() FW_ON_MSG(WM_GETDLGCODE, GetDlgCode, OnGetDlgCode)
#define ON_WM_SETCURSOR() FW_ON_MSG(WM_SETCURSOR, SetCursor, OnSetCursor)
// void OnSetFont(HFONT hFont, BOOL bRedraw)
#define ON_WM_SETFONT() FW_ON_MSG(WM_SETFONT, SetFont, OnSetFont)
// LRESULT OnSetText(LPCSTR), OnGetText(WPARAM nMaxCount, LPSTR), OnGetTextLength()
#define ON_WM_SETTEXT() FW_ON_MSG(WM_SETTEXT, FromLParam, OnSetText)
#define ON_WM_GETTEXT() FW_ON_MSG(WM_GETTEXT, FromParams, OnGetText)
#define ON_WM_GETTEXTLENGTH() FW_ON_MSG(WM_GETTEXTLENGTH, NoParams, OnGetTextLength)
#define ON_WM_THEMECHANGED() FW_ON_MSG(WM_THEMECHANGED, Void, OnThemeChanged)
#define ON_WM_SETTINGCHANGE() FW_ON_MSG(WM_SETTINGCHANGE, SettingChange, OnSettingChange)
#define ON_WM_LBUTTONDOWN() FW_ON_MSG(WM_LBUTTONDOWN, Mouse, OnLButtonDown)
#define ON_WM_LBUTTONUP() FW_ON_MSG(WM_LBUTTONUP, Mouse, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() FW_ON_MSG(WM_LBUTTONDBLCLK, Mouse, OnLButtonDblClk)
#define ON_WM_ACTIVATEAPP() FW_ON_MSG(WM_ACTIVATEAPP, ActivateApp, OnActivateApp)
#define ON_WM_SYSCOMMAND() FW_ON_MSG(WM_SYSCOMMAND, SysCommand, OnSysCommand)
#define ON_WM_QUERYDRAGICON() FW_ON_MSG(WM_QUERYDRAGICON, QueryDragIcon, OnQueryDragIcon)

// LRESULT fn(WPARAM, LPARAM)
#define ON_MESSAGE(msg, fn) FW_ON_MSG(msg, Message, fn)
// The same with the handler's own parameter types: LRESULT fn() takes
// neither parameter, fn(W) wParam, fn(L) lParam and fn(W, L) both, each
// converted to the type the handler names (a pointer, a handle, a number).
#define ON_MESSAGE_NOPARAMS(msg, fn) FW_ON_MSG(msg, NoParams, fn)
#define ON_MESSAGE_WPARAM(msg, fn) FW_ON_MSG(msg, FromWParam, fn)
#define ON_MESSAGE_LPARAM(msg, fn) FW_ON_MSG(msg, FromLParam, fn)
#define ON_MESSAGE_PARAMS(msg, fn) FW_ON_MSG(msg, FromParams, fn)

// void fn(): WM_COMMAND with code nCode from control id
#define ON_CONTROL(nCode, id, fn)                                              \
    MessageMapEntry{MessageEntryKind::Command, WM_COMMAND, nCode, id, id,      \
                    &msgthunk::Command<ThisClass, &ThisClass::fn>},
#define ON_COMMAND(id, fn) ON_CONTROL(0, id, fn)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)

// After the entries above, in table order: BOOL fn(HWND hWndFrom) for code
// nCode from control id, BOOL fn(UINT nCode, HWND hWndFrom) for every code;
// FALSE offers the command to the next entry, and then to the default
// processing.
#define ON_CONTROL_EX(nCode, id, fn)                                           \
    MessageMapEntry{MessageEntryKind::CommandEx, WM_COMMAND, nCode, id, id,    \
                    &msgthunk::CommandFrom<ThisClass, &ThisClass::fn>},
#define ON_CONTROL_ANY_CODE_EX(id, fn)                                         \
    MessageMapEntry{MessageEntryKind::CommandAnyCode, WM_COMMAND, 0, id, id,   \
                    &msgthunk::CommandAnyCode<ThisClass, &ThisClass::fn>},

// void fn(NMHDR*, LRESULT*)
#define ON_NOTIFY(nCode, id, fn)                                               \
    MessageMapEntry{MessageEntryKind::Notify, WM_NOTIFY, static_cast<int>(nCode), id, id, \
                    &msgthunk::Notify<ThisClass, &ThisClass::fn>},

// BOOL fn(NMHDR*, LRESULT*): TRUE answers the notification; FALSE offers it
// to the next entry that matches. By code from any sender, or every one.
#define ON_NOTIFY_ANY_ID_EX(nCode, fn)                                         \
    MessageMapEntry{MessageEntryKind::NotifyAnyId, WM_NOTIFY, static_cast<int>(nCode), 0, 0, \
                    &msgthunk::NotifyEx<ThisClass, &ThisClass::fn>},
#define ON_NOTIFY_ANY_EX(fn)                                                   \
    MessageMapEntry{MessageEntryKind::NotifyAny, WM_NOTIFY, 0, 0, 0,           \
                    &msgthunk::NotifyEx<ThisClass, &ThisClass::fn>},

// BOOL fn(NMHDR*, LRESULT*): TRUE keeps the notification from the parent.
#define ON_NOTIFY_REFLECT_EX(nCode, fn)                                        \
    MessageMapEntry{MessageEntryKind::ReflectNotify, WM_NOTIFY, static_cast<int>(nCode), 0, 0, \
                    &msgthunk::NotifyEx<ThisClass, &ThisClass::fn>},

// HBRUSH CtlColor(HDC, UINT nCtlColor): a non-null brush answers the request.
#define ON_WM_CTLCOLOR_REFLECT()                                               \
    MessageMapEntry{MessageEntryKind::ReflectCtlColor, 0, 0, 0, 0,             \
                    &msgthunk::CtlColor<ThisClass, &ThisClass::CtlColor>},
