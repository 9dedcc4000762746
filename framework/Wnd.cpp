/*
 * Ties a CWnd object to a window handle and turns the window's messages into calls on that object.
 * CreateEx announces the object through a CWindowCreationHook, and CbtProc attaches it while the
 * window is being made; SubclassWindow does the same for a window that exists. From then on
 * StandardWndProc finds the object in the handle map and runs WindowProc, OnWndMsg and the message
 * map, with the earlier window procedure as the fallback. WM_NCDESTROY undoes the tie. The map,
 * message frames and hooks are kept per thread, so an object must be used on the thread that
 * attached it.
 */
#include "Wnd.h"

#include <unordered_map>
#include <utility>

#include "Exception.h"

// The linker's symbol at the start of the module's image.
extern "C" IMAGE_DOS_HEADER __ImageBase;

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {

// Window handle to attached object, for the windows of this thread: a
// window's messages reach its object on the thread that owns the window, and
// several threads may have windows of the library. Made with the thread's
// first attached window and freed with its last, so that no thread_local
// object needs destruction (one that does keeps a DLL of the library loaded
// for good).
using HandleMap = std::unordered_map<HWND, CWnd*>;
thread_local HandleMap* t_pHandleMap = nullptr;

void MapHandle(HWND hWnd, CWnd* pWnd)
{
    if (t_pHandleMap == nullptr)
        t_pHandleMap = new HandleMap;
    (*t_pHandleMap)[hWnd] = pWnd;
}

void UnmapHandle(HWND hWnd)
{
    if (t_pHandleMap == nullptr)
        return;
    t_pHandleMap->erase(hWnd);
    if (t_pHandleMap->empty()) {
        delete t_pHandleMap;
        t_pHandleMap = nullptr;
    }
}

// The message being handled, innermost first, so that Default() can pass it on.
struct MessageFrame {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // What the default handling returned when Default() last passed this message on; 0 until then.
    LRESULT lastDefaultResult;
    // The frame of the message that was being handled when this one arrived, null for the
    // outermost.
    MessageFrame* pOuter;
};
thread_local MessageFrame* t_pFrame = nullptr;

// Keeps a message on the thread's frame list for the length of a scope. The frame lives inside the
// object, so these objects must end in the reverse order of their making, as locals do, even when
// an exception unwinds them. A copy would take the frame off the list a second time, hence no
// copying.
class CurrentMessage {
public:
    CurrentMessage(UINT message, WPARAM wParam, LPARAM lParam)
        : m_frame{message, wParam, lParam, 0, t_pFrame}
    {
        t_pFrame = &m_frame;
    }
    ~CurrentMessage() { t_pFrame = m_frame.pOuter; }
    CurrentMessage(const CurrentMessage&) = delete;
    CurrentMessage& operator=(const CurrentMessage&) = delete;

private:
    MessageFrame m_frame;
};

// The innermost creation announced on this thread, or null; CbtProc looks at no other.
thread_local CWindowCreationHook* t_pCreationHook = nullptr;
// The thread's one creation hook, and the batches that keep it installed.
thread_local HHOOK t_hCreationHook = nullptr;
thread_local int t_nCreationBatches = 0;

constexpr char kGenericWndClass[] = "TempicorFrameworkWnd";

// The module this code is linked into: the program, or a DLL that carries
// its own copy of the library. Window classes are registered per module, so
// two copies in one process do not compete for the same class names.
HINSTANCE CodeModule()
{
    // A module's instance handle is the address at which its image is loaded, and that is where
    // this symbol lies.
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

// Windows may make an IME window of its own while a thread creates a window. Telling it apart by
// class name keeps CbtProc from giving the object to it.
bool IsImeWindow(HWND hWnd)
{
    // A longer class name is cut to 15 characters, which still cannot equal the three letters
    // compared below.
    char className[16] = "";
    GetClassNameA(hWnd, className, sizeof className);
    return lstrcmpiA(className, "IME") == 0;
}

} // namespace

// Gives 0 outside message handling, 1 in a handler, and 2 when that handler sends a message to
// another attached window of the same thread.
int AfxMessageDepth()
{
    int depth = 0;
    for (const MessageFrame* pFrame = t_pFrame; pFrame != nullptr; pFrame = pFrame->pOuter)
        ++depth;
    return depth;
}

LRESULT AfxLastDefaultResult()
{
    return t_pFrame != nullptr ? t_pFrame->lastDefaultResult : 0;
}

LPCSTR AfxGenericWndClass()
{
    // Asked each time: the class may have been unregistered since, and
    // another thread may register it at the same moment.
    WNDCLASSA wc = {};
    if (GetClassInfoA(CodeModule(), kGenericWndClass, &wc))
        return kGenericWndClass;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = CodeModule();
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kGenericWndClass;
    // When another thread registers the class between the query and this call, the class exists
    // all the same, so that counts as success. Null is left for a real failure.
    if (RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS)
        return kGenericWndClass;
    return nullptr;
}

void AfxUnregisterGenericWndClass()
{
    // Windows refuses this while a window of the class still exists, so those windows have to be
    // destroyed first.
    UnregisterClassA(kGenericWndClass, CodeModule());
}

// ---------------------------------------------------------------------------
// Creation hook

CWindowCreationBatch::CWindowCreationBatch()
{
    // Batches nest: the outermost installs the hook and the inner ones just count. The hook is
    // limited to this thread and its procedure is in this process, so no module handle is needed.
    // If installing fails, the handle is null and the destructor skips the removal.
    if (t_nCreationBatches++ == 0)
        t_hCreationHook = SetWindowsHookExA(WH_CBT, &CWindowCreationHook::CbtProc, nullptr,
                                            GetCurrentThreadId());
}

CWindowCreationBatch::~CWindowCreationBatch()
{
    if (--t_nCreationBatches == 0 && t_hCreationHook != nullptr)
        UnhookWindowsHookEx(std::exchange(t_hCreationHook, nullptr));
}

// Puts this creation on top of one already under way. When a WM_CREATE handler makes a child
// window, the child's hook is current for that call and the destructor then brings the outer one
// back.
CWindowCreationHook::CWindowCreationHook(CWnd* pWnd, HWND hWndParent, HMENU hMenu)
    : m_pWnd(pWnd), m_hWndParent(hWndParent), m_hMenu(hMenu), m_pOuter(t_pCreationHook)
{
    t_pCreationHook = this;
}

CWindowCreationHook::~CWindowCreationHook()
{
    t_pCreationHook = m_pOuter;
}

// Windows calls this inside CreateWindowEx, before the new window has had a message, so the object
// also gets the earliest ones. Other windows may be created on the way; parent and menu are
// compared with the announced values to find the right one. Returning 1 refuses the window, and
// CreateWindowEx then gives null.
LRESULT CALLBACK CWindowCreationHook::CbtProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CWindowCreationHook* hook = t_pCreationHook;
    if (nCode == HCBT_CREATEWND && hook != nullptr && hook->m_pWnd != nullptr) {
        const HWND hWnd = reinterpret_cast<HWND>(wParam);
        const CREATESTRUCTA* cs = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        if (cs->hwndParent == hook->m_hWndParent && cs->hMenu == hook->m_hMenu && !IsImeWindow(hWnd)) {
            // Taken out before m_pWnd is cleared; with it cleared, a window made inside
            // PreSubclassWindow cannot claim the same object.
            CWnd* pWnd = hook->m_pWnd;
            hook->m_pWnd = nullptr; // one window per hook
            try {
                // The order matters: PreSubclassWindow may need m_hWnd, and StandardWndProc must
                // find the object in the map from its first message on.
                pWnd->Attach(hWnd);
                pWnd->PreSubclassWindow();
                pWnd->HookWindowProc();
            } catch (...) {
                // Refused rather than made without its object.
                pWnd->DetachDestroyed(hWnd);
                return 1;
            }
        }
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Attaching and detaching

CWnd::~CWnd()
{
    // By now the derived parts of the object are gone, so the messages of this destruction reach
    // CWnd's own versions of the virtual methods. A derived class that wants to handle WM_DESTROY
    // itself has to destroy the window earlier.
    if (m_hWnd != nullptr && IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    // WM_NCDESTROY normally clears m_hWnd through DetachDestroyed. If it did not reach the object,
    // the map entry has to go here, or a later look-up would return a deleted object.
    if (m_hWnd != nullptr)
        UnmapHandle(m_hWnd);
}

// Searches the calling thread's map, so a window attached on another thread gives null here.
CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    if (hWnd == nullptr || t_pHandleMap == nullptr)
        return nullptr;
    const auto it = t_pHandleMap->find(hWnd);
    return it != t_pHandleMap->end() ? it->second : nullptr;
}

// Records the tie on both sides but leaves the window procedure alone, which HookWindowProc
// changes later. An entry already in the map for this handle is replaced, so callers check
// beforehand where that can happen.
void CWnd::Attach(HWND hWnd)
{
    m_hWnd = hWnd;
    MapHandle(hWnd, this);
}

void CWnd::HookWindowProc()
{
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&StandardWndProc)));
    // If StandardWndProc were stored as its own predecessor, DefWindowProc would call back into it
    // without end.
    if (previous != &StandardWndProc)
        m_pfnSuper = previous;
}

void CWnd::DetachDestroyed(HWND hWnd)
{
    // The earlier procedure is put back only while ours is on top. If other code has subclassed
    // the window since, overwriting its procedure would cut it out of the chain; messages it
    // passes down still reach StandardWndProc, which then finds no object and uses the system
    // default.
    if (m_pfnSuper != nullptr &&
        reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hWnd, GWLP_WNDPROC)) == &StandardWndProc)
        SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    UnmapHandle(hWnd);
    if (m_hWnd == hWnd)
        m_hWnd = nullptr;
    m_pfnSuper = nullptr;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, HWND hWndParent, UINT nID, LPVOID lpParam)
{
    if (m_hWnd != nullptr)
        return FALSE;
    // A child's menu handle is its id; a popup's is a real menu, which we never pass.
    const HMENU hMenu = (dwStyle & WS_CHILD) && !(dwStyle & WS_POPUP)
                            ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))
                            : nullptr;
    HWND hWnd = nullptr;
    {
        // The inner scope takes the hook off as soon as the call returns, before the result is
        // examined.
        CWindowCreationHook hook(this, hWndParent, hMenu);
        hWnd = CreateWindowExA(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left,
                               rect.top, rect.right - rect.left, rect.bottom - rect.top,
                               hWndParent, hMenu, CodeModule(), lpParam);
    }
    // A window refused before its first message (a CBT hook may refuse it)
    // never sees WM_NCDESTROY: the object lets go of it here.
    if (hWnd == nullptr && m_hWnd != nullptr) {
        // Detaching calls the platform, which may change the last error; the caller needs the one
        // that tells why the creation failed.
        const DWORD dwError = GetLastError();
        DetachDestroyed(m_hWnd);
        SetLastError(dwError);
    }
    // A handle alone is not enough: the hook must have attached this very window, as otherwise its
    // messages would not reach the object.
    return hWnd != nullptr && m_hWnd == hWnd;
}

// Lets go of the window without destroying it and returns its handle, or null when there was none.
// PostNcDestroy is not called, and the object can take another window afterwards.
HWND CWnd::UnsubclassWindow()
{
    const HWND hWnd = m_hWnd;
    if (hWnd != nullptr)
        DetachDestroyed(hWnd);
    return hWnd;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect,
                    pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, nID, lpParam);
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext*)
{
    // With WS_CHILD added, nID is used as the window's id unless dwStyle also has WS_POPUP.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // An object holds one window at a time and a window has one object on its thread; a second tie
    // in either direction is refused before anything changes.
    if (m_hWnd != nullptr || !IsWindow(hWnd) || FromHandlePermanent(hWnd) != nullptr)
        return FALSE;
    Attach(hWnd);
    PreSubclassWindow();
    HookWindowProc();
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd != nullptr && ::DestroyWindow(m_hWnd);
}

// Called with m_hWnd set but before the window procedure is replaced, so messages sent from an
// override still go to the earlier procedure.
void CWnd::PreSubclassWindow() {}

// Called after the object has let go of its window, so m_hWnd is null. StandardWndProc does not
// touch the object again after this call, which lets an override delete it.
void CWnd::PostNcDestroy() {}

// ---------------------------------------------------------------------------
// Dispatch

LRESULT CALLBACK CWnd::StandardWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages can still come in after the object was detached, for example when code that
    // subclassed the window later passes them down; they get the system's default handling.
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd == nullptr)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);

    CurrentMessage current(message, wParam, lParam);
    LRESULT result = 0;
    try {
        result = pWnd->WindowProc(message, wParam, lParam);
    } catch (const CException& e) {
        AfxReportException(e);
        result = 0;
    } catch (...) {
        // Nothing may unwind through the platform's frames: the message
        // fails, and a window that fails its WM_CREATE is not made.
        result = message == WM_CREATE ? -1 : 0;
    }
    // The object may be gone by now if the window was destroyed while the
    // message was handled; only WM_NCDESTROY itself still reaches it.
    if (message == WM_NCDESTROY) {
        pWnd->DetachDestroyed(hWnd);
        try {
            pWnd->PostNcDestroy();
        } catch (...) {
            // The window is gone all the same; the object stays as it was left.
        }
    }
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Repeats the current message with the parameters it arrived with, whatever the handler did to its
// own copies. The innermost frame is used, so call it from the handler of the message that is
// meant; outside message handling it returns 0.
LRESULT CWnd::Default()
{
    if (t_pFrame == nullptr)
        return 0;
    // Messages nested in the default handling add and remove frames of their own, so this one is
    // held by reference. It lies on the stack of StandardWndProc and stays usable even if the
    // object is deleted during the call.
    MessageFrame& frame = *t_pFrame;
    frame.lastDefaultResult = DefWindowProc(frame.message, frame.wParam, frame.lParam);
    return frame.lastDefaultResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The stored value may be a special handle instead of a plain function address when the
    // window's procedure expects wide text, so it must go through CallWindowProcA.
    if (m_pfnSuper != nullptr)
        return CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Offers a message sent to the parent to the control it concerns. The test against this keeps a
// window that sends itself such a message from being treated as its own child.
BOOL CWnd::ReflectToChild(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam,
                          LRESULT* pResult)
{
    CWnd* pChild = FromHandlePermanent(hWndChild);
    return pChild != nullptr && pChild != this &&
           pChild->OnChildNotify(message, wParam, lParam, pResult);
}

// Routes a message to its handlers. Commands and notifications have paths of their own, owner-draw
// and colour requests are offered to the control first, and the rest is looked up among the plain
// message entries. FALSE makes WindowProc go on to the default handling.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_COMMAND:
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    case WM_NOTIFY: {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr != nullptr && ReflectToChild(hdr->hwndFrom, message, wParam, lParam, pResult))
            return TRUE;
        // A local result keeps *pResult unchanged when the handlers decline.
        LRESULT result = 0;
        if (!OnNotify(wParam, lParam, &result))
            return FALSE;
        *pResult = result;
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // For a menu, hwndItem holds a menu handle and not a window, so there is no child to ask.
        if (dis != nullptr && dis->CtlType != ODT_MENU &&
            ReflectToChild(dis->hwndItem, message, wParam, lParam, pResult))
            return TRUE;
        // When the child declines, the search goes on in this window's own map below.
        break;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // In the colour messages lParam is the control's window and wParam its device context.
        if (ReflectToChild(reinterpret_cast<HWND>(lParam), message, wParam, lParam, pResult))
            return TRUE;
        break;
    default:
        break;
    }

    const MessageMapEntry* entry = GetMessageMap()->Find([message](const MessageMapEntry& e) {
        return e.kind == MessageEntryKind::Message && e.message == message;
    });
    // Finding an entry does not settle it: the thunk's own return value tells whether the message
    // was handled.
    return entry != nullptr && entry->thunk(this, wParam, lParam, pResult);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the command or control id. The high word is a control's notification code, 0
    // for a menu item and 1 for an accelerator.
    const UINT id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // OnCmdMsg goes first; the CommandEx and CommandAnyCode entries below get what it declines.
    if (OnCmdMsg(id, code))
        return TRUE;
    LRESULT unused = 0;
    return GetMessageMap()->Dispatch(this, wParam, lParam, &unused, [id, code](const MessageMapEntry& e) {
        const bool bFromId = e.idFirst <= id && id <= e.idLast;
        return bFromId && ((e.kind == MessageEntryKind::CommandEx && e.code == code) ||
                           e.kind == MessageEntryKind::CommandAnyCode);
    });
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr == nullptr)
        return FALSE;
    // The platform defines its notification codes as unsigned numbers counted down from 0; as int,
    // NM_CLICK is simply -2 and can be compared with the entry's code.
    const int code = static_cast<int>(hdr->code);
    const auto id = static_cast<UINT>(hdr->idFrom);
    return GetMessageMap()->Dispatch(this, wParam, lParam, pResult, [code, id](const MessageMapEntry& e) {
        switch (e.kind) {
        case MessageEntryKind::Notify:
            return e.code == code && e.idFirst <= id && id <= e.idLast;
        case MessageEntryKind::NotifyAnyId:
            return e.code == code;
        case MessageEntryKind::NotifyAny:
            return true;
        default:
            return false;
        }
    });
}

// The control's side of ReflectToChild. Notifications are matched by code, while one
// ReflectCtlColor entry serves the seven colour messages. Anything else, WM_DRAWITEM included, is
// declined here and left to an override.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY) {
        const int code = static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code);
        const MessageMapEntry* entry = GetMessageMap()->Find([code](const MessageMapEntry& e) {
            return e.kind == MessageEntryKind::ReflectNotify && e.code == code;
        });
        return entry != nullptr && entry->thunk(this, wParam, lParam, pResult);
    }
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        const MessageMapEntry* entry = GetMessageMap()->Find([](const MessageMapEntry& e) {
            return e.kind == MessageEntryKind::ReflectCtlColor;
        });
        // The thunk gets the kind of control in place of the window handle, counted from
        // WM_CTLCOLORMSGBOX: 0x0133 for an edit gives 1 and 0x0138 for a static gives 6.
        return entry != nullptr &&
               entry->thunk(this, wParam, static_cast<LPARAM>(message - WM_CTLCOLORMSGBOX), pResult);
    }
    return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

// ---------------------------------------------------------------------------
// Thin wrappers

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

DWORD CWnd::GetStyle() const
{
    return static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    return static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_EXSTYLE));
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD oldStyle = GetStyle();
    // Adding comes after removing, so a bit named in both ends up set: 0x5 with 0x4 removed and
    // added stays 0x5, and the method returns FALSE.
    const DWORD newStyle = (oldStyle & ~dwRemove) | dwAdd;
    if (newStyle == oldStyle)
        return FALSE;
    SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(newStyle));
    // Windows keeps frame data cached, so a changed border or caption style needs SWP_FRAMECHANGED
    // in nFlags to take effect. The fixed flags leave size, place, order and activation as they
    // are.
    if (nFlags != 0) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    }
    return TRUE;
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

HWND CWnd::GetParent() const
{
    return ::GetParent(m_hWnd);
}

HWND CWnd::GetDlgItem(int nID) const
{
    return ::GetDlgItem(m_hWnd, nID);
}

HWND CWnd::GetOwner() const
{
    // An owner set explicitly goes before the parent.
    return m_hWndOwner != nullptr ? m_hWndOwner : GetParent();
}

CString CWnd::GetWindowText() const
{
    CString text;
    // The reported length can be larger than the real one, so ReleaseBuffer afterwards cuts the
    // text at its terminator.
    const int length = GetWindowTextLengthA(m_hWnd);
    if (length > 0) {
        ::GetWindowTextA(m_hWnd, text.GetBuffer(length), length + 1);
        text.ReleaseBuffer();
    }
    return text;
}

void CWnd::SetWindowText(LPCSTR lpszText)
{
    ::SetWindowTextA(m_hWnd, lpszText);
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    // The rectangle is passed as its two corner points. With a count of exactly 2, Windows also
    // swaps left and right where a mirrored window needs it.
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MoveWindow(const RECT& rect, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 bRepaint);
}

BOOL CWnd::SetWindowPos(HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    return ::SetWindowPos(m_hWnd, hWndInsertAfter, x, y, cx, cy, nFlags);
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    // The result tells whether the window was visible before, not whether the call succeeded.
    return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    // Nonzero means that the window was disabled before the call.
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

HWND CWnd::SetFocus()
{
    return ::SetFocus(m_hWnd);
}

HWND CWnd::GetFocus()
{
    // Covers the calling thread's windows; when another thread's window has the focus, the result
    // is null.
    return ::GetFocus();
}

void CWnd::Invalidate(BOOL bErase)
{
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::SetFont(HFONT hFont, BOOL bRedraw)
{
    // The window uses the font without owning it, so the caller must keep the handle alive as long
    // as the window draws with it and delete it afterwards.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), MAKELPARAM(bRedraw, 0));
}

HFONT CWnd::GetFont() const
{
    // Null means that the window uses the system font.
    return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
}

void CWnd::CalcWindowRect(LPRECT lpClientRect) const
{
    // Turns a wanted client area into the outer rectangle for the window's present styles. FALSE
    // stands for no menu bar, so the height of one is not included, nor is room for scroll bars.
    AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, GetExStyle());
}
