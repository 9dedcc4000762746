/*
 * Answers an accessibility request with a COM wrapper around the platform's standard object.
 * AnswerGetObject creates both and hands the wrapper to the system, which may keep it after the
 * call; from then on its reference count decides its life. The wrapper asks the name source anew
 * at each name query, so a changed label is picked up. LabelNameOf has the signature of such a
 * source and reads the window just before the given one.
 */
#include "NamedAccessible.h"

#include <oleacc.h>

#include "LabelName.h"

// The interface ids come from the headers (__uuidof): the 64-bit oleacc
// import library has an IID_IAccessible of its own that is no GUID.
namespace {

// The platform's standard object, with get_accName of the window itself
// answered by the name source; every other call goes to the standard object.
class CNamedAccessible final : public IAccessible {
public:
    // Takes over the caller's reference to pStandard without adding one; the destructor gives it
    // back.
    CNamedAccessible(HWND hWnd, IAccessible* pStandard, AccessibleNameSource pfnName)
        : m_hWnd(hWnd), m_pStandard(pStandard), m_pfnName(pfnName)
    {
    }
    CNamedAccessible(const CNamedAccessible&) = delete;
    CNamedAccessible& operator=(const CNamedAccessible&) = delete;

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        // The three interfaces form one inheritance chain, so a single pointer serves them all.
        // Other interfaces are refused even if the standard object has them: its own pointer would
        // lead callers past this wrapper and break COM's rule of one identity per object.
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
            *ppv = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_nRefs)); }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The count is kept in a local because the member is gone once the object has deleted
        // itself.
        const LONG nRefs = InterlockedDecrement(&m_nRefs);
        if (nRefs == 0)
            delete this;
        return static_cast<ULONG>(nRefs);
    }

    // IDispatch
    STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override { return m_pStandard->GetTypeInfoCount(pctinfo); }
    STDMETHODIMP GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override
    {
        return m_pStandard->GetTypeInfo(iTInfo, lcid, ppTInfo);
    }
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                               DISPID* rgDispId) override
    {
        return m_pStandard->GetIDsOfNames(riid, rgszNames, cNames, lcid, rgDispId);
    }
    STDMETHODIMP Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                        DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                        UINT* puArgErr) override
    {
        return m_pStandard->Invoke(dispIdMember, riid, lcid, wFlags, pDispParams, pVarResult,
                                   pExcepInfo, puArgErr);
    }

    // IAccessible: the name of the window itself is ours.
    STDMETHODIMP get_accName(VARIANT varChild, BSTR* pszName) override
    {
        // The object can outlive its window, so the name source is called only while the handle is
        // still a window. Child elements and a null pszName are left to the standard object as
        // well.
        if (pszName == nullptr || !IsSelf(varChild) || !IsWindow(m_hWnd))
            return m_pStandard->get_accName(varChild, pszName);
        const std::wstring name = m_pfnName(m_hWnd);
        // In this interface S_FALSE with a null string means that there is no name, which differs
        // from a failure.
        if (name.empty()) {
            *pszName = nullptr;
            return S_FALSE;
        }
        *pszName = SysAllocStringLen(name.data(), static_cast<UINT>(name.size()));
        return *pszName != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    STDMETHODIMP get_accParent(IDispatch** ppdispParent) override { return m_pStandard->get_accParent(ppdispParent); }
    STDMETHODIMP get_accChildCount(long* pcountChildren) override
    {
        return m_pStandard->get_accChildCount(pcountChildren);
    }
    STDMETHODIMP get_accChild(VARIANT varChild, IDispatch** ppdispChild) override
    {
        return m_pStandard->get_accChild(varChild, ppdispChild);
    }
    STDMETHODIMP get_accValue(VARIANT varChild, BSTR* pszValue) override
    {
        return m_pStandard->get_accValue(varChild, pszValue);
    }
    STDMETHODIMP get_accDescription(VARIANT varChild, BSTR* pszDescription) override
    {
        return m_pStandard->get_accDescription(varChild, pszDescription);
    }
    STDMETHODIMP get_accRole(VARIANT varChild, VARIANT* pvarRole) override
    {
        return m_pStandard->get_accRole(varChild, pvarRole);
    }
    STDMETHODIMP get_accState(VARIANT varChild, VARIANT* pvarState) override
    {
        return m_pStandard->get_accState(varChild, pvarState);
    }
    STDMETHODIMP get_accHelp(VARIANT varChild, BSTR* pszHelp) override
    {
        return m_pStandard->get_accHelp(varChild, pszHelp);
    }
    STDMETHODIMP get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic) override
    {
        return m_pStandard->get_accHelpTopic(pszHelpFile, varChild, pidTopic);
    }
    STDMETHODIMP get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) override
    {
        return m_pStandard->get_accKeyboardShortcut(varChild, pszKeyboardShortcut);
    }
    STDMETHODIMP get_accFocus(VARIANT* pvarChild) override { return m_pStandard->get_accFocus(pvarChild); }
    STDMETHODIMP get_accSelection(VARIANT* pvarChildren) override
    {
        return m_pStandard->get_accSelection(pvarChildren);
    }
    STDMETHODIMP get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override
    {
        return m_pStandard->get_accDefaultAction(varChild, pszDefaultAction);
    }
    STDMETHODIMP accSelect(long flagsSelect, VARIANT varChild) override
    {
        return m_pStandard->accSelect(flagsSelect, varChild);
    }
    STDMETHODIMP accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                             VARIANT varChild) override
    {
        return m_pStandard->accLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varChild);
    }
    STDMETHODIMP accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override
    {
        return m_pStandard->accNavigate(navDir, varStart, pvarEndUpAt);
    }
    STDMETHODIMP accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override
    {
        return m_pStandard->accHitTest(xLeft, yTop, pvarChild);
    }
    STDMETHODIMP accDoDefaultAction(VARIANT varChild) override
    {
        return m_pStandard->accDoDefaultAction(varChild);
    }
    STDMETHODIMP put_accName(VARIANT varChild, BSTR szName) override
    {
        return m_pStandard->put_accName(varChild, szName);
    }
    STDMETHODIMP put_accValue(VARIANT varChild, BSTR szValue) override
    {
        return m_pStandard->put_accValue(varChild, szValue);
    }

private:
    // Private, so that only Release can destroy the object; it cannot be placed on the stack or
    // deleted from outside.
    ~CNamedAccessible() { m_pStandard->Release(); }

    // The window itself is asked for as a VT_I4 holding CHILDID_SELF. The type is checked first,
    // as lVal means nothing for other types.
    static bool IsSelf(const VARIANT& varChild)
    {
        return varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF;
    }

    // Starts at one for the creator, who must call Release when done with the object.
    LONG m_nRefs = 1;
    HWND m_hWnd;
    IAccessible* m_pStandard;
    AccessibleNameSource m_pfnName;
};

// Static controls that show text; the others show pictures or frames.
bool IsTextLabel(HWND hWnd)
{
    // Longer class names are cut to 15 characters, which still cannot equal the six of "Static".
    char className[16] = "";
    GetClassNameA(hWnd, className, sizeof className);
    if (lstrcmpiA(className, "Static") != 0)
        return false;
    // The types are numbers within the masked bits, not separate flags, and SS_LEFT is zero, so
    // they have to be compared whole after masking.
    switch (static_cast<DWORD>(GetWindowLongA(hWnd, GWL_STYLE)) & SS_TYPEMASK) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        return true;
    default:
        return false;
    }
}

} // namespace

LRESULT AnswerGetObject(HWND hWnd, DWORD dwFlags, DWORD dwObjId, AccessibleNameSource pfnName)
{
    // OBJID_CLIENT is a negative number, so the unsigned id is made signed before the comparison.
    if (static_cast<LONG>(dwObjId) != OBJID_CLIENT)
        return 0;
    IAccessible* pStandard = nullptr;
    if (FAILED(CreateStdAccessibleObject(hWnd, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&pStandard))))
        return 0;
    // The wrapper now owns pStandard, so there is no Release of it here.
    auto* pNamed = new CNamedAccessible(hWnd, pStandard, pfnName);
    // Takes what references it needs for the client, so the creator's own can be dropped right
    // after, whether this succeeded or not. In the failing case that Release destroys the wrapper
    // and, through it, lets go of the standard object.
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), dwFlags, pNamed);
    // The answer holds its own reference.
    pNamed->Release();
    // An error code is turned into 0, so the caller sees a single value for every kind of refusal.
    return result > 0 ? result : 0;
}

std::wstring LabelNameOf(HWND hWnd)
{
    // The previous window in z-order among the siblings, which is the order a dialog goes by. The
    // first sibling has none and gets an empty name.
    const HWND hWndLabel = GetWindow(hWnd, GW_HWNDPREV);
    if (hWndLabel == nullptr || !IsTextLabel(hWndLabel))
        return {};
    // One character more than the length, as GetWindowTextW also writes a terminator and counts it
    // in the size it is given.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hWndLabel)) + 1, L'\0');
    // Cut to the count really copied, which leaves out the terminator: "Date" gets a buffer of
    // five and ends up with four. The length asked for beforehand may also be larger than the
    // text, and a failed read returns 0 and leaves the string empty.
    text.resize(static_cast<std::size_t>(GetWindowTextW(hWndLabel, text.data(), static_cast<int>(text.size()))));
    // With SS_NOPREFIX an ampersand is shown as it is.
    if (GetWindowLongA(hWndLabel, GWL_STYLE) & SS_NOPREFIX)
        return text;
    return LabelTextToName(text);
}
