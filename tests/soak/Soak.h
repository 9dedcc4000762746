// A seeded random driver of one control hosted in a dialog: random messages
// with random and edge parameters, long and odd texts, style flips, enable
// toggles, fonts, locale and theme broadcasts, destruction from inside the
// dialog's notification handlers, and a share of real keys, pastes and
// clicks; after every action it checks what must always hold.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Dialog.h"
#include "FaultCounter.h"
#include "Tempicor.h"

struct SoakTally {
    long actions = 0;
    long faults = 0;
    long breaks = 0; // invariant breaks
    long leaks = 0;  // GDI objects and windows left behind by a control
    long lives = 0;  // controls created and destroyed
    long handlesBack = 0; // button handles alive again as other objects
};

class Soak;

// The probes' answer to "is the application themed?", switchable: the
// soak's theme broadcasts turn the visual style on and off for real.
void InstallSoakTheme(bool bThemed);

// The test dialog template; the control in it is taken over (id 1000) or
// replaced by one created from code.
class SoakDialog : public CDialog {
public:
    explicit SoakDialog(Soak& soak);

    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Enter and Escape reach the dialog too; it stays.
    void OnOK() override {}
    void OnCancel() override {}

private:
    Soak& m_soak;
};

class Soak {
public:
    explicit Soak(std::uint64_t seed);
    ~Soak();
    Soak(const Soak&) = delete;
    Soak& operator=(const Soak&) = delete;

    // One random action, then the checks.
    void Step();
    // Ends the last control's life with its checks.
    void Finish();
    const SoakTally& Tally() const { return m_tally; }
    const std::string& CurrentAction() const { return m_strAction; }

    // From the dialog.
    void BindTemplateControl(CDataExchange* pDX);
    void PrepareDialog();
    void OnParentNotify(WPARAM wParam, const NMHDR* pHeader);
    void OnParentCommand(WPARAM wParam, LPARAM lParam);

private:
    // Lives of a control.
    void BeginLife();
    void EndLife(const char* how);
    void CollectButtonObjects();

    // Actions (SoakActions.cpp).
    void SendRandomMessage();
    void SendPickerMessage(UINT message);
    void SendRandomNotify();
    void RealInput();
    void FlipStyle();
    void Broadcast();
    void ChangeFont();
    void MoveFocus();
    void Resize();
    void CallPublicMethod();
    void ArmDestruction();
    void DestroySomehow();

    // Real input (SoakInput.cpp).
    // Dispatches until the queue is empty, then until it has stayed empty
    // for nQuietRounds short waits; breaks on traffic without end.
    void Pump(int nQuietRounds);
    void SendInputs(std::vector<INPUT> inputs);
    // Keys the platform would answer with a loop that waits for a user.
    // With no focus (a focused window was disabled) they reach the dialog
    // as system keys, whose keyboard menu waits. A key the focus window
    // does not take as a character makes the dialog look for a mnemonic,
    // walking its visible and enabled windows until it comes back to the
    // focus window; from inside a hidden or disabled control it never does
    // (with any button as well). Only a program puts the focus there:
    // SetFocus on a hidden window, or WS_DISABLED set without EnableWindow.
    bool KeysWouldWaitForUser() const;
    void PressKeys(WORD vk, WORD modifier = 0);
    void TypeChars(const std::string& text);
    void ClickAtScreen(POINT pt, int nClicks, bool bThenEscape);

    // Checks (SoakChecks.cpp).
    void Check(const char* action);
    void Break(const std::string& what);

    // Random values.
    int Pick(int n) { return static_cast<int>(m_rng() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Pick(100) < percent; }
    WPARAM EdgeNumber();
    std::string RandomText();
    SYSTEMTIME RandomSystemTime();

    HWND Control() const;
    HWND Child(int nID) const;
    bool OwnDropDown() const { return Child(CTempicor::kButtonId) != nullptr; }
    void Drain() { Pump(0); }

    std::mt19937_64 m_rng;
    SoakTally m_tally;
    FaultCounter m_faults;
    int m_nFaultsSeen = 0;
    std::unique_ptr<SoakDialog> m_pDialog;
    std::unique_ptr<CTempicor> m_pControl;
    bool m_bFromTemplate = false;
    DWORD m_dwCreateStyle = 0;
    int m_nWindowsBefore = 0;
    // Every font and bitmap the control's button was seen to hold, with
    // what it was: the platform hands a handle out again once its slot has
    // been reused 254 times, and a handle alive after the control went is
    // a leak only if it is still that object.
    struct GdiObjectSeen {
        DWORD type;
        std::vector<unsigned char> description; // what GetObject tells
        friend bool operator==(const GdiObjectSeen&, const GdiObjectSeen&) = default;
    };
    static GdiObjectSeen Describe(HGDIOBJ hObject);
    std::map<HGDIOBJ, GdiObjectSeen> m_buttonObjects;
    // Notifications: open by what the parent heard; the code on which the
    // dialog destroys the control (0 = none); the notification the driver
    // made up itself, which may carry any sender.
    bool m_bHeardOpen = false;
    struct DestroyOn {
        UINT message = 0; // WM_NOTIFY; 0 = not armed
        UINT code = 0;
    } m_destroyOn;
    void DestroyFromHandler();
    // The picker class goes on using its state after it tells the parent
    // of a focus change (in WM_SETFOCUS and WM_KILLFOCUS, and in a press
    // on its face, which takes the focus): a parent that destroys the
    // control then has it read and write freed memory, as the platform's
    // own picker does. Such a destruction waits until the picker's handler
    // has returned.
    friend LRESULT CALLBACK WatchPickerCalls(int, WPARAM, LPARAM);
    friend LRESULT CALLBACK WatchPickerReturns(int, WPARAM, LPARAM);
    void DestroyWhenPickerReturns();
    int m_nInPickerHandler = 0;
    bool m_bDestroyDeferred = false;
    HHOOK m_hCallHook = nullptr;
    HHOOK m_hReturnHook = nullptr;
    const NMHDR* m_pOwnNotify = nullptr;
    std::string m_strAction;
    long m_nBreaksPrinted = 0;
    std::vector<HFONT> m_fonts;
    bool m_bThemeOn = false;
};
