/*
 * Logs the WM_NOTIFY and WM_COMMAND messages that reach a parent window or dialog, in order of
 * arrival, and compares them with an expected list. RecordingParent and RecordingDialog log each
 * message first and then pass it on, so notifications set off by the handling come after it in the
 * log. From() narrows a log to one control id, and Matches() explains a difference with the text
 * that Describe() builds from the name tables.
 */
#include "Recording.h"

#include <cstdio>
#include <sstream>

#include "TestDialogIds.h"

namespace {

struct CodeName {
    int code;
    const char* name;
};

// The headers define these codes as unsigned values wrapped round from negative numbers. The cast
// gives the same int that RecordNotify() stores, and the braces would reject the narrowing without
// it.
constexpr CodeName kNotifyNames[] = {
    {static_cast<int>(DTN_DATETIMECHANGE), "DTN_DATETIMECHANGE"},
    {static_cast<int>(DTN_DROPDOWN), "DTN_DROPDOWN"},
    {static_cast<int>(DTN_CLOSEUP), "DTN_CLOSEUP"},
    {static_cast<int>(DTN_USERSTRINGA), "DTN_USERSTRINGA"},
    {static_cast<int>(DTN_USERSTRINGW), "DTN_USERSTRINGW"},
    {static_cast<int>(DTN_WMKEYDOWNA), "DTN_WMKEYDOWNA"},
    {static_cast<int>(DTN_WMKEYDOWNW), "DTN_WMKEYDOWNW"},
    {static_cast<int>(DTN_FORMATA), "DTN_FORMATA"},
    {static_cast<int>(DTN_FORMATW), "DTN_FORMATW"},
    {static_cast<int>(DTN_FORMATQUERYA), "DTN_FORMATQUERYA"},
    {static_cast<int>(DTN_FORMATQUERYW), "DTN_FORMATQUERYW"},
    {static_cast<int>(MCN_SELCHANGE), "MCN_SELCHANGE"},
    {static_cast<int>(MCN_SELECT), "MCN_SELECT"},
    {static_cast<int>(MCN_GETDAYSTATE), "MCN_GETDAYSTATE"},
    {static_cast<int>(NM_CLICK), "NM_CLICK"},
    {static_cast<int>(NM_DBLCLK), "NM_DBLCLK"},
    {static_cast<int>(NM_RETURN), "NM_RETURN"},
    {static_cast<int>(NM_RCLICK), "NM_RCLICK"},
    {static_cast<int>(NM_SETFOCUS), "NM_SETFOCUS"},
    {static_cast<int>(NM_KILLFOCUS), "NM_KILLFOCUS"},
    {static_cast<int>(NM_CUSTOMDRAW), "NM_CUSTOMDRAW"},
    {static_cast<int>(NM_HOVER), "NM_HOVER"},
    {static_cast<int>(TTN_GETDISPINFOA), "TTN_GETDISPINFOA"},
    {static_cast<int>(TTN_GETDISPINFOW), "TTN_GETDISPINFOW"},
};

// Button and edit codes can share a table because they do not overlap: BN_CLICKED is 0 and the
// edit codes start at 0x100. A menu command also carries code 0 and so reads as BN_CLICKED.
constexpr CodeName kCommandNames[] = {
    {BN_CLICKED, "BN_CLICKED"},
    {EN_SETFOCUS, "EN_SETFOCUS"},
    {EN_KILLFOCUS, "EN_KILLFOCUS"},
    {EN_CHANGE, "EN_CHANGE"},
    {EN_UPDATE, "EN_UPDATE"},
    {EN_ERRSPACE, "EN_ERRSPACE"},
    {EN_MAXTEXT, "EN_MAXTEXT"},
    {EN_HSCROLL, "EN_HSCROLL"},
    {EN_VSCROLL, "EN_VSCROLL"},
};

// Leaves out dwFlags and st, so a date change with another date still counts as equal; a test that
// cares about the date has to look at the entry itself.
bool SameHead(const Notification& a, const Notification& b)
{
    return a.message == b.message && a.code == b.code && a.id == b.id && a.sender == b.sender;
}

void DescribeAll(std::ostream& out, const char* title, const Notification* first, std::size_t count)
{
    out << title << " (" << count << "):\n";
    for (std::size_t i = 0; i < count; ++i)
        out << "  [" << i << "] " << Describe(first[i]) << '\n';
}

} // namespace

// The message picks the table, as the same number can mean different things in each. A code found
// in neither comes back as decimal digits.
std::string NotificationCodeName(UINT message, int code)
{
    if (message == WM_NOTIFY) {
        for (const auto& n : kNotifyNames) {
            if (n.code == code)
                return n.name;
        }
    } else if (message == WM_COMMAND) {
        for (const auto& n : kCommandNames) {
            if (n.code == code)
                return n.name;
        }
    }
    return std::to_string(code);
}

std::string Describe(const Notification& n)
{
    char text[160];
    const char* kind = n.message == WM_NOTIFY    ? "WM_NOTIFY"
                       : n.message == WM_COMMAND ? "WM_COMMAND"
                                                 : "message?";
    std::snprintf(text, sizeof text, "%s %s id %u from %p", kind,
                  NotificationCodeName(n.message, n.code).c_str(), n.id,
                  static_cast<void*>(n.sender));
    // Copied out here because the buffer is written again for the date part.
    std::string line = text;
    // Only a date change has its flags and date filled in; GDT_VALID with 29 February 2024 adds "
    // flags 0 date 2024-02-29".
    if (n.message == WM_NOTIFY && n.code == static_cast<int>(DTN_DATETIMECHANGE)) {
        std::snprintf(text, sizeof text, " flags %lu date %04u-%02u-%02u", n.dwFlags,
                      n.st.wYear, n.st.wMonth, n.st.wDay);
        line += text;
    }
    return line;
}

void NotificationLog::RecordNotify(LPARAM lParam)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // Custom draw is paint traffic: how often it comes depends on timing.
    if (hdr == nullptr || hdr->code == NM_CUSTOMDRAW)
        return;
    Notification n;
    n.message = WM_NOTIFY;
    n.code = static_cast<int>(hdr->code);
    n.id = static_cast<UINT>(hdr->idFrom);
    n.sender = hdr->hwndFrom;
    // Only for this code is the header known here to be the start of an NMDATETIMECHANGE; reading
    // further for another code could run past its structure. The values are copied, since the
    // sender's structure need not outlive the message.
    if (hdr->code == DTN_DATETIMECHANGE) {
        const auto* change = reinterpret_cast<const NMDATETIMECHANGE*>(hdr);
        n.dwFlags = change->dwFlags;
        n.st = change->st;
    }
    m_entries.push_back(n);
}

void NotificationLog::RecordCommand(WPARAM wParam, LPARAM lParam)
{
    Notification n;
    n.message = WM_COMMAND;
    // The code is in the high word and the id in the low one: EN_CHANGE from control 1001 arrives
    // as 0x030003E9.
    n.code = HIWORD(wParam);
    n.id = LOWORD(wParam);
    n.sender = reinterpret_cast<HWND>(lParam);
    m_entries.push_back(n);
}

// Returns a copy in the same order; what is logged afterwards does not show up in it.
NotificationLog NotificationLog::From(UINT nID) const
{
    NotificationLog filtered;
    for (const Notification& n : m_entries) {
        if (n.id == nID)
            filtered.m_entries.push_back(n);
    }
    return filtered;
}

testing::AssertionResult NotificationLog::Matches(const std::vector<Notification>& expected) const
{
    const Notification* want = expected.data();
    std::size_t i = 0;
    // Steps over the common beginning, so i ends at the first difference or at the end of the
    // shorter list. With three expected and only the first two received, i is 2. Success needs
    // both lists used up, so a surplus notification fails just as a missing one does.
    while (i < expected.size() && i < m_entries.size() && SameHead(want[i], m_entries[i]))
        ++i;
    if (i == expected.size() && i == m_entries.size())
        return testing::AssertionSuccess();
    std::ostringstream out;
    out << "the notifications differ from entry [" << i << "] on\n";
    DescribeAll(out, "expected", want, expected.size());
    DescribeAll(out, "received", m_entries.data(), m_entries.size());
    return testing::AssertionFailure() << out.str();
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(RecordingParent, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

RecordingParent::RecordingParent()
{
    // Visible and without a parent, so that it can be brought to the foreground, which injected
    // input depends on.
    const RECT rect = {50, 50, 450, 350};
    CreateEx(0, AfxGenericWndClass(), "Recording parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect,
             static_cast<HWND>(nullptr), 0);
}

BOOL RecordingParent::OnEraseBkgnd(HDC hDC)
{
    RECT client = {};
    GetClientRect(&client);
    // A system colour brush belongs to the system and is not to be deleted. TRUE reports the
    // background as erased.
    FillRect(hDC, &client, GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
}

BOOL RecordingParent::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    log.RecordNotify(lParam);
    // When set, onNotify replaces the base class's handling altogether: its return value and what
    // it puts in *pResult stand. A null lParam goes to the base class, as there is no header to
    // hand over.
    if (onNotify && lParam != 0)
        return onNotify(reinterpret_cast<NMHDR*>(lParam), pResult);
    return CWnd::OnNotify(wParam, lParam, pResult);
}

BOOL RecordingParent::OnCommand(WPARAM wParam, LPARAM lParam)
{
    log.RecordCommand(wParam, lParam);
    return CWnd::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------------------

RecordingDialog::RecordingDialog(UINT nIDTemplate) : CDialog(nIDTemplate), m_nIDTemplate(nIDTemplate) {}

BOOL RecordingDialog::Create(CWnd* pParentWnd)
{
    return CDialog::Create(m_nIDTemplate, pParentWnd);
}

BOOL RecordingDialog::OnInitDialog()
{
    // The base class goes first, so the hook finds its initialisation done. The hook cannot change
    // the result, which tells the dialog manager whether to set the default focus.
    const BOOL result = CDialog::OnInitDialog();
    if (onInitDialog)
        onInitDialog();
    return result;
}

void RecordingDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Runs after the base class's exchange, on loading and on saving alike; pDX tells the hook
    // which of the two it is.
    if (onDataExchange)
        onDataExchange(pDX);
}

BOOL RecordingDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Unlike in RecordingParent, no hook can take the notification over; it goes on to the base
    // class.
    log.RecordNotify(lParam);
    return CDialog::OnNotify(wParam, lParam, pResult);
}

BOOL RecordingDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Logged before the base class sees it, as handling IDOK or IDCANCEL can end the dialog.
    log.RecordCommand(wParam, lParam);
    return CDialog::OnCommand(wParam, lParam);
}
