/*
 * Routes the picker's notifications and the other controls' clicks and edits to their handlers
 * through the message map. DoDataExchange has to bind the control members before OnInitDialog's
 * settings and the handlers can work through them. The picker's WM_NOTIFY handlers each set a zero
 * result and write the notification's name to the list box; those for DTN_FORMAT and
 * DTN_FORMATQUERY also fill in the structure they were sent, and the one for DTN_DATETIMECHANGE
 * renews the validity text. The check box, the radio buttons and the edit field pass their state
 * on to the picker's character filter.
 */
#include "TempicorDemoDlg.h"

#include "AboutDlg.h"
#include "DateText.h"
#include "DisplayText.h"
#include "Gdi.h"
#include "Probes.h"
#include "Resource.h"
#include "WinApp.h"

BEGIN_MESSAGE_MAP(CTempicorDemoDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_NOTIFY(DTN_FORMATA, IDC_DATETIMEPICKER1, OnDtnFormat)
    ON_NOTIFY(DTN_FORMATQUERYA, IDC_DATETIMEPICKER1, OnDtnFormatQuery)
    ON_NOTIFY(DTN_WMKEYDOWNA, IDC_DATETIMEPICKER1, OnDtnWmKeyDown)
    ON_NOTIFY(DTN_USERSTRINGA, IDC_DATETIMEPICKER1, OnDtnUserString)
    ON_NOTIFY(DTN_CLOSEUP, IDC_DATETIMEPICKER1, OnDtnCloseUp)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_DATETIMEPICKER1, OnDtnDateTimeChange)
    ON_NOTIFY(DTN_DROPDOWN, IDC_DATETIMEPICKER1, OnDtnDropDown)
    ON_BN_CLICKED(IDC_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_VALIDCHARSONLY, OnValidCharsOnly)
    ON_EN_CHANGE(IDC_VALIDCHARS, OnChangeValidChars)
    ON_BN_CLICKED(IDC_DEFAULTCHARS, OnDefaultChars)
    ON_BN_CLICKED(IDC_SPECIFIEDCHARS, OnSpecifiedChars)
    ON_NOTIFY(NM_KILLFOCUS, IDC_DATETIMEPICKER1, OnNmKillFocus)
    ON_NOTIFY(NM_SETFOCUS, IDC_DATETIMEPICKER1, OnNmSetFocus)
    ON_EN_CHANGE(IDC_DATETIMEPICKER1, OnChangeDate)
END_MESSAGE_MAP()

namespace {

// Only the edit field's starting text: OnInitDialog ends with the default set chosen, so these
// characters take effect once the user picks the specified set or edits the field.
constexpr char kInitialValidChars[] = "0123456789/-.";
constexpr char kValidText[] = "The current text is a valid date string";
constexpr char kInvalidText[] = "The current text is not a valid date string";

// Gives the API the signature that FitDisplayText takes; the answer depends on the system's ANSI
// code page.
bool IsLeadByte(unsigned char ch)
{
    return IsDBCSLeadByte(ch) != FALSE;
}

} // namespace

// LoadIcon returns a shared icon, so the destructor has nothing to destroy.
CTempicorDemoDlg::CTempicorDemoDlg(CWnd* pParent)
    : CDialog(IDD_TEMPICORDEMO_DIALOG, pParent),
      m_hIcon(LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME)))
{
}

CTempicorDemoDlg::~CTempicorDemoDlg() = default;

void CTempicorDemoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SPECIFIEDCHARS, m_radioSpecified);
    DDX_Control(pDX, IDC_DEFAULTCHARS, m_radioDefault);
    DDX_Control(pDX, IDC_VALIDCHARSONLY, m_checkValidOnly);
    DDX_Control(pDX, IDC_VALIDCHARS, m_editValidChars);
    DDX_Control(pDX, IDC_VALID, m_staticValid);
    DDX_Control(pDX, IDC_NOTIFICATIONS, m_listNotify);
    // Last: binding the picker makes the control ask for its re-creation.
    DDX_Control(pDX, IDC_DATETIMEPICKER1, m_dateEdit);
}

BOOL CTempicorDemoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    // With FALSE the window gets its own copy of the system menu, so the added items show in this
    // dialog alone.
    if (const HMENU hSysMenu = GetSystemMenu(m_hWnd, FALSE)) {
        CString strAboutMenu;
        strAboutMenu.LoadFromResource(IDS_ABOUTBOX);
        // An empty caption adds neither the separator nor the item.
        if (!strAboutMenu.IsEmpty()) {
            AppendMenuA(hSysMenu, MF_SEPARATOR, 0, nullptr);
            AppendMenuA(hSysMenu, MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }

    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    // The control's window is re-created only after this function; it keeps
    // these settings and applies them to its new children.
    if (!IsVistaOrLater())
        m_dateEdit.SetButtonBitmaps(IDB_DROPDOWN, IDB_DROPDOWN_DISABLED);
    // Reports EN_CHANGE, which hands the text to the control.
    m_editValidChars.SetWindowText(kInitialValidChars);
    // Setting a check by message raises no BN_CLICKED, so the handler is called by hand, here and
    // for the radio button below.
    m_checkValidOnly.SetCheck(BST_CHECKED);
    OnValidCharsOnly();
    m_radioDefault.SetCheck(BST_CHECKED);
    // Has to come after the edit field's text is set: the EN_CHANGE from that puts the typed set
    // in force, and this call replaces it with the default.
    OnDefaultChars();

    return TRUE; // the dialog manager focuses the first tab stop, the control
}

void CTempicorDemoDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The low four bits of a system command are the system's own.
    if ((nID & ~0xFu) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        // Moving, sizing, closing and the other system commands work only if they are passed on.
        CDialog::OnSysCommand(nID, lParam);
    }
}

// Draws the icon by hand while the dialog is minimized; otherwise the base class paints.
void CTempicorDemoDlg::OnPaint()
{
    if (!IsIconic(m_hWnd)) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(m_hWnd);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(static_cast<HDC>(dc)), 0);
    RECT rect;
    GetClientRect(&rect);
    // Centres the icon, with an odd gap rounded up: a client area 37 wide and an icon 32 wide give
    // (37 - 32 + 1) / 2 = 3.
    const int x = (rect.right - rect.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (rect.bottom - rect.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc, x, y, m_hIcon);
}

// Windows lets an icon handle stand in for a cursor handle, so the cast is enough.
HCURSOR CTempicorDemoDlg::OnQueryDragIcon()
{
    return static_cast<HCURSOR>(m_hIcon);
}

// Lines pile up in the order the list box gives them until OnClear empties it.
void CTempicorDemoDlg::Log(LPCSTR pszName)
{
    m_listNotify.AddString(pszName);
}

// Answers with the display text for the date in the structure, written into the structure's own
// buffer; a date that is not valid shows as "None".
void CTempicorDemoDlg::OnDtnFormat(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    Log("DTN_FORMAT");
    auto* pFormat = reinterpret_cast<NMDATETIMEFORMATA*>(pNMHDR);
    const COleDateTime date = DateFromSystemTime(pFormat->st);
    const CString text = date.GetStatus() == COleDateTime::valid
                             ? date.Format(VAR_DATEVALUEONLY, LANG_USER_DEFAULT)
                             : CString("None");
    // The length is at most one less than the buffer's size, so the terminator written below stays
    // inside: 64 bytes take up to 63 bytes of text.
    const std::size_t length = FitDisplayText(text.View(), sizeof pFormat->szDisplay, &IsLeadByte);
    text.View().copy(pFormat->szDisplay, length);
    pFormat->szDisplay[length] = '\0';
}

// Answers with the size of a fixed sample text, measured in the dialog's font.
void CTempicorDemoDlg::OnDtnFormatQuery(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    Log("DTN_FORMATQUERY");
    auto* pQuery = reinterpret_cast<NMDATETIMEFORMATQUERYA*>(pNMHDR);
    CClientDC dc(m_hWnd);
    HGDIOBJ hFont = GetFont();
    // A window that was never given a font reports null; the stock font then serves for measuring.
    if (hFont == nullptr)
        hFont = GetStockObject(DEFAULT_GUI_FONT);
    const HGDIOBJ hOldFont = SelectObject(dc, hFont);
    // 8 is the sample's length without its terminator.
    GetTextExtentPoint32A(dc, "MM:MM:MM", 8, &pQuery->szMax);
    // The earlier font goes back before the device context is released at the end of the function.
    // Neither font is deleted: one belongs to the dialog, the other to the system.
    SelectObject(dc, hOldFont);
}

void CTempicorDemoDlg::OnDtnWmKeyDown(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    Log("DTN_WMKEYDOWN");
}

void CTempicorDemoDlg::OnDtnUserString(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    Log("DTN_USERSTRING");
}

void CTempicorDemoDlg::OnDtnCloseUp(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    Log("DTN_CLOSEUP");
}

void CTempicorDemoDlg::OnDtnDateTimeChange(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    Log("DTN_DATETIMECHANGE");
    // The picker itself is asked about its text; the date carried by the notification is not used.
    m_staticValid.SetWindowText(m_dateEdit.IsValidDateString(nullptr) ? kValidText : kInvalidText);
}

void CTempicorDemoDlg::OnDtnDropDown(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    Log("DTN_DROPDOWN");
}

void CTempicorDemoDlg::OnNmKillFocus(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    Log("NM_KILLFOCUS");
}

void CTempicorDemoDlg::OnNmSetFocus(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    Log("NM_SETFOCUS");
}

void CTempicorDemoDlg::OnClear()
{
    m_listNotify.ResetContent();
}

// Reads the check box instead of relying on the click, so OnInitDialog can call it too.
void CTempicorDemoDlg::OnValidCharsOnly()
{
    m_dateEdit.SetValidCharsOnly(m_checkValidOnly.GetCheck());
}

void CTempicorDemoDlg::OnChangeValidChars()
{
    // Whichever radio button is checked: the typed text is the set at once.
    OnSpecifiedChars();
}

// Null, not an empty text, is what selects the default set here.
void CTempicorDemoDlg::OnDefaultChars()
{
    m_dateEdit.SetValidChars(nullptr);
}

// Reads the field anew at each call, so a return from the default set picks up the text as it
// stands now.
void CTempicorDemoDlg::OnSpecifiedChars()
{
    m_dateEdit.SetValidChars(m_editValidChars.GetWindowText());
}

// The control's text is followed through DTN_DATETIMECHANGE; its EN_CHANGE
// needs nothing more.
void CTempicorDemoDlg::OnChangeDate() {}
