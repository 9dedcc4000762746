/* A Unicode C program on tempicor.dll, with nothing but its header: the
 * call forms are the wide ones, and the control reads the program's wide
 * texts as it reads its own wide window text. Prints every case that does
 * not hold and ends with their number, 0 when all held. In the Japanese
 * code page (932) it also tests Japanese text. */
#ifndef UNICODE
#error "This program tests the wide forms: build it with UNICODE defined"
#endif

#include <stdio.h>
#include <wchar.h>

#include <Tempicor/TempicorWin32.h>

static int g_nFailures;
static int g_nDateChanges;

static void Expect(const char *pszCase, const char *pszWhat, long nGot, long nWant)
{
    if (nGot == nWant)
        return;
    printf("FAILED: %s: %s is %ld, want %ld\n", pszCase, pszWhat, nGot, nWant);
    ++g_nFailures;
}

static LRESULT CALLBACK ParentProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_NOTIFY) {
        const NMDATETIMECHANGE *pChange = (const NMDATETIMECHANGE *)lParam;
        if (pChange->nmhdr.code == DTN_DATETIMECHANGE && pChange->dwFlags == GDT_VALID)
            ++g_nDateChanges;
        return 0;
    }
    return DefWindowProcW(hwnd, uMsg, wParam, lParam);
}

static HWND MakeParent(void)
{
    WNDCLASSW wc = {0};
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = GetModuleHandleW(NULL);
    wc.lpszClassName = L"UnicodeHostParent";
    RegisterClassW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, L"Unicode host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                           50, 50, 300, 200, NULL, NULL, wc.hInstance, NULL);
}

typedef struct {
    const char *pszCase;
    const wchar_t *pszControlText;
    const wchar_t *pszAsked; /* NULL: the control's own text */
    BOOL fWant;
} DateCase;

static const DateCase kAsciiDates[] = {
    {"a date asked", L"", L"12/13/2008", TRUE},
    {"a word asked", L"12/13/2008", L"hello", FALSE},
    {"no month 13", L"", L"13/13/2008", FALSE},
    {"own text by NULL", L"12/13/2008", NULL, TRUE},
    {"own text by the empty text", L"hello", L"", FALSE},
    {NULL, NULL, NULL, FALSE},
};

static const DateCase kJapaneseDates[] = {
    {"a date asked over a Japanese text", L"\x65E5\x4ED8", L"2008/12/13", TRUE},
    {"a Japanese word asked", L"2008/12/13", L"\x65E5\x4ED8", FALSE},
    {"a date with a Japanese word", L"", L"2008/12/13 \x65E5\x4ED8", FALSE},
    {"own date by NULL", L"2008/12/13", NULL, TRUE},
    {"own Japanese word by the empty text", L"\x65E5\x4ED8", L"", FALSE},
    {NULL, NULL, NULL, FALSE},
};

/* The answer of the wide form, which must be the ANSI form's for the same
 * text in the thread's ANSI code page. */
static void TestDates(HWND hControl, const DateCase *pCases)
{
    for (; pCases->pszCase != NULL; ++pCases) {
        char szNarrow[64] = "";
        BOOL fWide;
        SetWindowTextW(hControl, pCases->pszControlText);
        fWide = Tempicor_IsValidDateString(hControl, pCases->pszAsked);
        Expect(pCases->pszCase, "the wide answer", fWide, pCases->fWant);
        if (pCases->pszAsked != NULL) {
            WideCharToMultiByte(CP_THREAD_ACP, 0, pCases->pszAsked, -1, szNarrow, sizeof szNarrow, NULL,
                                NULL);
            Expect(pCases->pszCase, "the ANSI answer", Tempicor_IsValidDateStringA(hControl, szNarrow),
                   fWide);
        }
    }
}

typedef enum { kSetFilter, kSetChars } FilterCall;

typedef struct {
    const char *pszCase;
    FilterCall call;
    BOOL fOn;              /* kSetFilter */
    const wchar_t *pszSet; /* kSetChars */
    BOOL fWantResult;
    wchar_t chTyped;
    BOOL fWantAccepted;
} FilterCase;

static const FilterCase kAsciiFilter[] = {
    {"filter on, default set", kSetFilter, TRUE, NULL, TRUE, L'-', FALSE},
    {"a set with the dash", kSetChars, 0, L"0123456789-", TRUE, L'-', TRUE},
    {"a null set is refused: the dash stays", kSetChars, 0, NULL, FALSE, L'-', TRUE},
    {"the set leaves letters out", kSetChars, 0, L"0123456789-", TRUE, L'a', FALSE},
    {"the empty set is the default", kSetChars, 0, L"", TRUE, L'-', FALSE},
    {"filter off", kSetFilter, FALSE, NULL, TRUE, L'a', TRUE},
    {NULL, kSetFilter, FALSE, NULL, FALSE, 0, FALSE},
};

/* A set that starts with a Japanese character: read as bytes of another
 * width it would hold neither "1" nor "-". */
static const FilterCase kJapaneseFilter[] = {
    {"filter on, default set", kSetFilter, TRUE, NULL, TRUE, L'-', FALSE},
    {"a Japanese set with the dash", kSetChars, 0, L"\x5E74" L"1-", TRUE, L'-', TRUE},
    {"the Japanese set holds 1", kSetChars, 0, L"\x5E74" L"1-", TRUE, L'1', TRUE},
    {"the Japanese set leaves 2 out", kSetChars, 0, L"\x5E74" L"1-", TRUE, L'2', FALSE},
    {"filter off", kSetFilter, FALSE, NULL, TRUE, L'2', TRUE},
    {NULL, kSetFilter, FALSE, NULL, FALSE, 0, FALSE},
};

/* Each case types one character after "1"; an accepted one is in the edit
 * box and the parent hears one DTN_DATETIMECHANGE. */
static void TestFilter(HWND hControl, const FilterCase *pCases)
{
    const HWND hEdit = FindWindowExW(hControl, NULL, L"Edit", NULL);
    Expect("the control", "its edit box found", hEdit != NULL, TRUE);
    for (; pCases->pszCase != NULL && hEdit != NULL; ++pCases) {
        wchar_t szWant[3] = {L'1', pCases->chTyped, L'\0'};
        wchar_t szGot[16] = L"";
        BOOL fResult;
        if (pCases->call == kSetFilter)
            fResult = Tempicor_SetValidCharsOnly(hControl, pCases->fOn);
        else
            fResult = Tempicor_SetValidChars(hControl, pCases->pszSet);
        Expect(pCases->pszCase, "the result", fResult, pCases->fWantResult);
        SetWindowTextW(hEdit, L"1");
        SendMessageW(hEdit, EM_SETSEL, 1, 1);
        g_nDateChanges = 0;
        SendMessageW(hEdit, WM_CHAR, pCases->chTyped, 1);
        GetWindowTextW(hEdit, szGot, 16);
        if (!pCases->fWantAccepted)
            szWant[1] = L'\0';
        Expect(pCases->pszCase, "the text as wanted", wcscmp(szGot, szWant) == 0, TRUE);
        Expect(pCases->pszCase, "DTN_DATETIMECHANGE count", g_nDateChanges, pCases->fWantAccepted ? 1 : 0);
    }
}

int main(void)
{
    const UINT nCodePage = GetACP();
    const BOOL fJapanese = nCodePage == 932;
    const RECT rc = {10, 10, 160, 34};
    HWND hParent, hControl;

    printf("code page %u\n", nCodePage);
    hParent = MakeParent();
    hControl = TempicorCreate(WS_VISIBLE | WS_TABSTOP, &rc, hParent, 1);
    Expect("the control", "made", hControl != NULL, TRUE);
    if (hControl != NULL) {
        TestDates(hControl, fJapanese ? kJapaneseDates : kAsciiDates);
        TestFilter(hControl, fJapanese ? kJapaneseFilter : kAsciiFilter);
    }
    DestroyWindow(hParent);
    printf("%d failed\n", g_nFailures);
    return g_nFailures;
}
