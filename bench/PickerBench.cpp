// Speed, messages, windows, GDI objects and heap of the control against the
// platform's own date-time picker and against the floor (that picker with
// the control's two children added by plain code), all measured in the same
// run, in interleaved rounds after a warm-up. Then the control's windows,
// GDI objects and heap over many create/destroy and open/close cycles.
// scripts/bench.sh runs it; --rounds, --warmup and --cycles make it shorter.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchDialog.h"
#include "Census.h"
#include "GdiCounter.h"
#include "Sampling.h"
#include "Tempicor.h"

namespace {

struct Settings {
    int warmUp = 3;
    int rounds = 15;
    int cycles = 10000;
};

Settings ReadSettings(int argc, char** argv)
{
    Settings settings;
    for (int i = 1; i + 1 < argc; i += 2) {
        const int value = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--rounds") == 0)
            settings.rounds = value;
        else if (std::strcmp(argv[i], "--warmup") == 0)
            settings.warmUp = value;
        else if (std::strcmp(argv[i], "--cycles") == 0)
            settings.cycles = value;
    }
    return settings;
}

const char* NameOf(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Control:
        return "control";
    case FieldKind::Picker:
        return "picker";
    case FieldKind::Floor:
        return "floor";
    }
    return "";
}

constexpr FieldKind kKinds[] = {FieldKind::Control, FieldKind::Picker, FieldKind::Floor};

// Ends the run when a sample did not do its work: its time would compare
// nothing.
void Require(bool bDone, const std::string& what)
{
    if (bDone)
        return;
    std::printf("picker_bench: %s did not do its work\n", what.c_str());
    std::exit(1);
}

void CompareDialogs(const Settings& settings, MadeBy madeBy, int count)
{
    const std::string what = std::string("dialog with ") + std::to_string(count) +
                             (madeBy == MadeBy::Template ? " fields taken over from its template"
                                                         : " fields made by Create") +
                             ", until idle";
    std::vector<Contender> contenders;
    for (FieldKind kind : kKinds) {
        contenders.push_back({NameOf(kind), [=] {
                                  std::unique_ptr<BenchDialog> dialog;
                                  const double seconds = SecondsOf([&] {
                                      dialog = std::make_unique<BenchDialog>(kind, madeBy, count);
                                  });
                                  Require(dialog->IsComplete(), what + " (" + NameOf(kind) + ")");
                                  dialog.reset();
                                  return 1000.0 * seconds;
                              }});
    }
    PrintComparison(what, "ms", contenders, Interleave(contenders, settings.warmUp, settings.rounds));
}

// Messages, windows, GDI objects of our own code and heap, per field, of a
// dialog of count fields against the same dialog without them.
void PrintCensus(MadeBy madeBy, int count)
{
    std::printf("per field, in a dialog of %d %s (messages until idle; windows, GDI objects "
                "made by our code and process-heap bytes while it is open)\n",
                count, madeBy == MadeBy::Template ? "taken over from its template" : "made by Create");
    long emptyMessages = 0;
    long emptyWindows = 0;
    long long emptyHeap = 0;
    {
        const long long heapBefore = HeapBytesInUse();
        MessageCount messages;
        BenchDialog empty(FieldKind::Picker, madeBy, 0);
        emptyMessages = messages.Total();
        emptyWindows = ThreadWindows();
        emptyHeap = HeapBytesInUse() - heapBefore;
    }
    double floorMessages = 0;
    double controlMessages = 0;
    for (FieldKind kind : kKinds) {
        const long gdiBefore = GdiCounter::Live();
        const long long heapBefore = HeapBytesInUse();
        MessageCount messages;
        BenchDialog dialog(kind, madeBy, count);
        const double perMessages = static_cast<double>(messages.Total() - emptyMessages) / count;
        const double perWindows = static_cast<double>(ThreadWindows() - emptyWindows) / count;
        const double perGdi = static_cast<double>(GdiCounter::Live() - gdiBefore) / count;
        const double perHeap =
            static_cast<double>(HeapBytesInUse() - heapBefore - emptyHeap) / count;
        std::printf("  %-10s messages %7.1f  windows %4.1f  GDI objects %4.2f  heap bytes %8.0f\n",
                    NameOf(kind), perMessages, perWindows, perGdi, perHeap);
        if (kind == FieldKind::Control)
            controlMessages = perMessages;
        if (kind == FieldKind::Floor)
            floorMessages = perMessages;
    }
    std::printf("  messages control / floor = %.2f\n",
                floorMessages > 0 ? controlMessages / floorMessages : 0.0);
}

// One field of each kind, made by Create in a dialog of its own, that the
// operations below use for as long as they run.
struct Fields {
    BenchDialog control{FieldKind::Control, MadeBy::Create, 1};
    BenchDialog picker{FieldKind::Picker, MadeBy::Create, 1};
    // The floor of the text operations: a plain EDIT in a dialog, which
    // tells its EN_CHANGE.
    BenchDialog floor{FieldKind::Picker, MadeBy::Create, 0};
    HWND hWndPlainEdit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10,
                                         10, 150, 22, floor.Dialog(), nullptr, nullptr, nullptr);

    HWND Control() const { return control.Field(0); }
    HWND ControlEdit() const { return GetDlgItem(Control(), CTempicor::kEditId); }
    HWND Picker() const { return picker.Field(0); }
    HWND PlainEdit() const { return hWndPlainEdit; }
};

// One timed operation of one contender: prepare runs first, untimed, then
// times of work; each time must report itself done and be heard once in
// each of counted.
struct Operation {
    std::string what;
    std::function<void()> prepare;
    std::function<bool(int)> work;
    std::vector<long Heard::*> counted;
};

// Microseconds per time of kTimes times the work.
template <int kTimes>
double TimePer(const Operation& operation, double unitsPerSecond)
{
    operation.prepare();
    const Heard before = BenchDialog::Notifications();
    int done = 0;
    const double seconds = SecondsOf([&] {
        for (int i = 0; i < kTimes; ++i)
            done += operation.work(i);
    });
    Require(done == kTimes, operation.what);
    for (long Heard::*counted : operation.counted)
        Require(BenchDialog::Notifications().*counted - before.*counted == kTimes, operation.what);
    return unitsPerSecond * seconds / kTimes;
}

constexpr int kBatch = 200;

Contender MicrosecondsPer(const char* name, Operation operation)
{
    return {name, [operation] { return TimePer<kBatch>(operation, 1e6); }};
}

// The focus, set as a user's click would set it: on the field's own window
// (the control passes it on to its edit child).
std::function<void()> FocusOn(HWND hWnd)
{
    return [hWnd] { SetFocus(hWnd); };
}

void CompareTyping(const Settings& settings, const Fields& fields)
{
    // One digit over the selected text, until the control's
    // DTN_DATETIMECHANGE or the plain EN_CHANGE.
    auto typeInto = [](HWND hWndEdit) {
        return std::function<bool(int)>([hWndEdit](int i) {
            SendMessageA(hWndEdit, EM_SETSEL, 0, -1);
            SendMessageA(hWndEdit, WM_CHAR, '1' + i % 9, 1);
            return true;
        });
    };
    // The platform's picker here takes no typed digits: it is left out.
    const std::vector<Contender> contenders = {
        MicrosecondsPer("control", {"typing into the control", FocusOn(fields.Control()),
                                    typeInto(fields.ControlEdit()),
                                    {&Heard::dateChanges}}),
        MicrosecondsPer("floor", {"typing into the plain EDIT", FocusOn(fields.PlainEdit()),
                                  typeInto(fields.PlainEdit()),
                                  {&Heard::editChanges}})};
    PrintComparison("one typed character until DTN_DATETIMECHANGE (floor: a plain EDIT until "
                    "EN_CHANGE; the picker takes no typed digits under Wine)",
                    "us", contenders, Interleave(contenders, settings.warmUp, settings.rounds));
}

void CompareUpStep(const Settings& settings, const Fields& fields)
{
    const HWND hWndControl = fields.Control();
    const HWND hWndEdit = fields.ControlEdit();
    const HWND hWndPicker = fields.Picker();
    const HWND hWndPlain = fields.PlainEdit();
    auto pressUp = [](HWND hWnd) {
        return std::function<bool(int)>([hWnd](int) {
            SendMessageA(hWnd, WM_KEYDOWN, VK_UP, 1);
            return true;
        });
    };
    const std::vector<Contender> contenders = {
        // The caret in the day; each step keeps it in the field it stepped.
        MicrosecondsPer("control", {"an Up step of the control",
                                    [=] {
                                        SetFocus(hWndControl);
                                        SetWindowTextA(hWndEdit, "3/15/2008");
                                        SendMessageA(hWndEdit, EM_SETSEL, 3, 3);
                                    },
                                    pressUp(hWndEdit), {&Heard::newDates}}),
        // Right selects the picker's first field, which each step then steps.
        MicrosecondsPer("picker", {"an Up step of the picker",
                                   [=] {
                                       SetFocus(hWndPicker);
                                       SendMessageA(hWndPicker, WM_KEYDOWN, VK_RIGHT, 1);
                                   },
                                   pressUp(hWndPicker), {&Heard::newDates}}),
        // What a step must at least do: put a new text in.
        MicrosecondsPer("floor", {"a new text in the plain EDIT", FocusOn(hWndPlain),
                                  [=](int i) {
                                      char text[16];
                                      std::snprintf(text, sizeof text, "3/%d/2008", 1 + i % 28);
                                      SetWindowTextA(hWndPlain, text);
                                      return true;
                                  },
                                  {&Heard::editChanges}})};
    PrintComparison("one Up step, until the new date is told (floor: a new text in a plain EDIT)",
                    "us", contenders, Interleave(contenders, settings.warmUp, settings.rounds));
}

// The picker's own drop-down: a click on its button opens it, another
// closes it (Wine's picker opens on no key).
void ClickPickerButton(HWND hWndPicker)
{
    RECT client;
    GetClientRect(hWndPicker, &client);
    const LPARAM at = MAKELPARAM(client.right - 8, client.bottom / 2);
    SendMessageA(hWndPicker, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(hWndPicker, WM_LBUTTONUP, 0, at);
    PumpUntilIdle();
}

// The control's drop-down: F4 in its edit child opens it, again closes it.
void PressF4(HWND hWndEdit)
{
    SendMessageA(hWndEdit, WM_KEYDOWN, VK_F4, 0x003E0001);
    PumpUntilIdle();
}

bool IsCalendarOnScreen(HWND hWnd)
{
    const auto hMonthCal = reinterpret_cast<HWND>(SendMessageA(hWnd, DTM_GETMONTHCAL, 0, 0));
    return hMonthCal != nullptr && IsWindowVisible(hMonthCal);
}

bool OpenAndCloseControl(HWND hWndControl)
{
    const HWND hWndEdit = GetDlgItem(hWndControl, CTempicor::kEditId);
    PressF4(hWndEdit);
    const bool bOpened = IsCalendarOnScreen(hWndControl);
    PressF4(hWndEdit);
    return bOpened && !IsCalendarOnScreen(hWndControl);
}

void CompareDropDown(const Settings& settings, const Fields& fields)
{
    const HWND hWndControl = fields.Control();
    const HWND hWndPicker = fields.Picker();
    const HWND hWndOwner = fields.floor.Dialog();
    constexpr int kTimes = 20;
    auto millisecondsPer = [](const char* name, Operation operation) {
        return Contender{name, [operation] { return TimePer<kTimes>(operation, 1e3); }};
    };
    // The drop-down and the close-up are each told once a time.
    const std::vector<Contender> contenders = {
        millisecondsPer("control", {"the control's drop-down", FocusOn(hWndControl),
                                    [=](int) { return OpenAndCloseControl(hWndControl); },
                                    {&Heard::dropDowns, &Heard::closeUps}}),
        millisecondsPer("picker", {"the picker's drop-down", FocusOn(hWndPicker),
                                   [=](int) {
                                       ClickPickerButton(hWndPicker);
                                       const bool bOpened = IsCalendarOnScreen(hWndPicker);
                                       ClickPickerButton(hWndPicker);
                                       return bOpened && !IsCalendarOnScreen(hWndPicker);
                                   },
                                   {&Heard::dropDowns, &Heard::closeUps}}),
        // The windows a drop-down must have: a popup with a month calendar.
        millisecondsPer("floor", {"a popup with a month calendar", FocusOn(fields.PlainEdit()),
                                  [=](int) {
                                      const HWND hWndPopup = CreateWindowExA(
                                          WS_EX_TOOLWINDOW, "STATIC", nullptr, WS_POPUP | WS_BORDER,
                                          100, 100, 290, 180, hWndOwner, nullptr, nullptr, nullptr);
                                      const HWND hWndMonthCal = CreateWindowExA(
                                          0, MONTHCAL_CLASSA, nullptr, WS_CHILD | WS_VISIBLE, 0, 0,
                                          288, 178, hWndPopup, nullptr, nullptr, nullptr);
                                      ShowWindow(hWndPopup, SW_SHOWNOACTIVATE);
                                      PumpUntilIdle();
                                      const bool bShown = IsWindowVisible(hWndMonthCal) != FALSE;
                                      DestroyWindow(hWndPopup);
                                      PumpUntilIdle();
                                      return bShown;
                                  },
                                  {}})};
    PrintComparison("drop-down opened and closed, until idle (control: F4 in its edit child; "
                    "picker: a click on its button; floor: a popup with a month calendar)",
                    "ms", contenders, Interleave(contenders, settings.warmUp, settings.rounds));
}

void CompareRoundTrip(const Settings& settings, const Fields& fields)
{
    // The date read back must be the one set.
    auto roundTrip = [](HWND hWnd) {
        return std::function<bool(int)>([hWnd](int i) {
            SYSTEMTIME st = {2008, 3, 0, static_cast<WORD>(1 + i % 28), 0, 0, 0, 0};
            SendMessageA(hWnd, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
            SYSTEMTIME back = {};
            SendMessageA(hWnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&back));
            return back.wYear == st.wYear && back.wMonth == st.wMonth && back.wDay == st.wDay;
        });
    };
    const HWND hWndPlain = fields.PlainEdit();
    const std::vector<Contender> contenders = {
        MicrosecondsPer("control", {"the control's set and get", FocusOn(fields.Control()),
                                    roundTrip(fields.Control()), {}}),
        MicrosecondsPer("picker", {"the picker's set and get", FocusOn(fields.Picker()),
                                   roundTrip(fields.Picker()), {}}),
        MicrosecondsPer("floor", {"the plain EDIT's set and get", FocusOn(hWndPlain), [=](int i) {
                                      char text[16];
                                      std::snprintf(text, sizeof text, "3/%d/2008", 1 + i % 28);
                                      SetWindowTextA(hWndPlain, text);
                                      char back[16] = "";
                                      GetWindowTextA(hWndPlain, back, sizeof back);
                                      return std::strcmp(back, text) == 0;
                                  },
                                  {}})};
    PrintComparison("DTM_SETSYSTEMTIME + DTM_GETSYSTEMTIME (floor: WM_SETTEXT + WM_GETTEXT of a "
                    "plain EDIT), each side focused",
                    "us", contenders, Interleave(contenders, settings.warmUp, settings.rounds));
}

struct Level {
    long windows;
    long gdi;
    long long heap;
};

Level LevelNow()
{
    return {ThreadWindows(), GdiCounter::Live(), HeapBytesInUse()};
}

void PrintGrowth(const char* what, int cycles, const std::function<void()>& cycle)
{
    // The first cycles fill the platform's caches; the growth counts after.
    for (int i = 0; i < 50; ++i)
        cycle();
    const Level before = LevelNow();
    for (int i = 0; i < cycles; ++i)
        cycle();
    const Level after = LevelNow();
    std::printf("  %-34s windows %+ld  GDI objects %+ld  heap bytes %+lld\n", what,
                after.windows - before.windows, after.gdi - before.gdi, after.heap - before.heap);
}

void PrintCycles(const Settings& settings, const Fields& fields)
{
    std::printf("growth over %d cycles of the control\n", settings.cycles);
    const HWND hWndParent = fields.floor.Dialog();
    PrintGrowth("create and destroy", settings.cycles, [hWndParent] {
        CWnd parent;
        parent.m_hWnd = hWndParent;
        {
            CTempicor control;
            control.Create(WS_CHILD | WS_VISIBLE, {10, 40, 160, 62}, &parent, 2000);
            PumpUntilIdle();
        }
        parent.m_hWnd = nullptr;
        PumpUntilIdle();
    });
    const HWND hWndControl = fields.Control();
    PrintGrowth("drop-down open and close", settings.cycles, [hWndControl] {
        Require(OpenAndCloseControl(hWndControl), "the control's drop-down");
    });
}

} // namespace

int main(int argc, char** argv)
{
    const Settings settings = ReadSettings(argc, argv);
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_DATE_CLASSES};
    InitCommonControlsEx(&icc);
    GdiCounter::Install();
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::printf("%d warm-up rounds, %d rounds; each round takes one sample of each kind, in "
                "turning order. Median and middle half of the samples; ratios of the medians.\n\n",
                settings.warmUp, settings.rounds);

    for (MadeBy madeBy : {MadeBy::Template, MadeBy::Create}) {
        for (int count : {1, 10, 100})
            CompareDialogs(settings, madeBy, count);
    }
    for (MadeBy madeBy : {MadeBy::Template, MadeBy::Create})
        PrintCensus(madeBy, 100);

    const Fields fields;
    CompareTyping(settings, fields);
    CompareUpStep(settings, fields);
    CompareDropDown(settings, fields);
    CompareRoundTrip(settings, fields);
    PrintCycles(settings, fields);
    return 0;
}
