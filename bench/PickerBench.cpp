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

void CompareDialogs(const Settings& settings, MadeBy madeBy, int count)
{
    std::vector<Contender> contenders;
    for (FieldKind kind : kKinds) {
        contenders.push_back({NameOf(kind), [=] {
                                  std::unique_ptr<BenchDialog> dialog;
                                  const double seconds = SecondsOf([&] {
                                      dialog = std::make_unique<BenchDialog>(kind, madeBy, count);
                                  });
                                  dialog.reset();
                                  return 1000.0 * seconds;
                              }});
    }
    const std::string what = std::string("dialog with ") + std::to_string(count) +
                             (madeBy == MadeBy::Template ? " fields taken over from its template"
                                                         : " fields made by Create") +
                             ", until idle";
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
    // hears its EN_CHANGE.
    BenchDialog floor{FieldKind::Picker, MadeBy::Create, 0};
    HWND hWndPlainEdit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10,
                                         10, 150, 22, floor.Dialog(), nullptr, nullptr, nullptr);

    HWND Control() const { return control.Field(0); }
    HWND ControlEdit() const { return GetDlgItem(Control(), CTempicor::kEditId); }
    HWND Picker() const { return picker.Field(0); }
    HWND PlainEdit() const { return hWndPlainEdit; }
};

constexpr int kBatch = 200;

// The changes the dialogs heard during the last MicrosecondsPer, per time:
// printed, so that an operation that did nothing shows.
double g_changesPerTime = 0;

// kBatch times the work, in microseconds per time, with prepare run first.
double MicrosecondsPer(const std::function<void()>& prepare, const std::function<void(int)>& work)
{
    prepare();
    const long changesBefore = BenchDialog::Changes();
    const double seconds = SecondsOf([&] {
        for (int i = 0; i < kBatch; ++i)
            work(i);
    });
    g_changesPerTime = static_cast<double>(BenchDialog::Changes() - changesBefore) / kBatch;
    return 1e6 * seconds / kBatch;
}

// Compares the contenders as PrintComparison does, and adds a line of the
// changes each one caused in its last sample.
void CompareCountingChanges(const std::string& what, const char* unit,
                            std::vector<Contender> contenders, const Settings& settings)
{
    std::vector<double> changes(contenders.size());
    for (std::size_t k = 0; k < contenders.size(); ++k) {
        contenders[k].sample = [&changes, k, sample = contenders[k].sample] {
            const double value = sample();
            changes[k] = g_changesPerTime;
            return value;
        };
    }
    PrintComparison(what, unit, contenders, Interleave(contenders, settings.warmUp, settings.rounds));
    std::printf("  notifications of a change per time:");
    for (std::size_t k = 0; k < contenders.size(); ++k)
        std::printf(" %s %.2f", contenders[k].name.c_str(), changes[k]);
    std::printf("\n");
}

void CompareTyping(const Settings& settings, const Fields& fields)
{
    // One digit over the selected text, until the control's
    // DTN_DATETIMECHANGE, the picker's own change or the plain EN_CHANGE.
    auto typeInto = [](HWND hWnd) {
        return [hWnd] {
            return MicrosecondsPer([hWnd] { SetFocus(hWnd); },
                                   [hWnd](int i) {
                                       SendMessageA(hWnd, EM_SETSEL, 0, -1);
                                       SendMessageA(hWnd, WM_CHAR, '1' + i % 9, 1);
                                   });
        };
    };
    // The platform's picker here takes no typed digits: it is left out.
    const std::vector<Contender> contenders = {{"control", typeInto(fields.ControlEdit())},
                                               {"floor", typeInto(fields.PlainEdit())}};
    CompareCountingChanges("one typed character until DTN_DATETIMECHANGE (floor: a plain EDIT "
                           "until EN_CHANGE; the picker takes no typed digits under Wine)",
                           "us", contenders, settings);
}

void CompareUpStep(const Settings& settings, const Fields& fields)
{
    const HWND hWndEdit = fields.ControlEdit();
    const HWND hWndPicker = fields.Picker();
    const HWND hWndPlain = fields.PlainEdit();
    const std::vector<Contender> contenders = {
        {"control",
         [=] {
             return MicrosecondsPer(
                 [=] {
                     SetFocus(hWndEdit);
                     SetWindowTextA(hWndEdit, "3/15/2008");
                 },
                 [=](int) {
                     SendMessageA(hWndEdit, EM_SETSEL, 3, 3);
                     SendMessageA(hWndEdit, WM_KEYDOWN, VK_UP, 1);
                 });
         }},
        {"picker",
         [=] {
             return MicrosecondsPer([=] { SetFocus(hWndPicker); },
                                    [=](int) { SendMessageA(hWndPicker, WM_KEYDOWN, VK_UP, 1); });
         }},
        {"floor", [=] {
             // What a step must at least do: put a new text in.
             return MicrosecondsPer([=] { SetFocus(hWndPlain); },
                                    [=](int i) {
                                        char text[16];
                                        std::snprintf(text, sizeof text, "3/%d/2008", 1 + i % 28);
                                        SetWindowTextA(hWndPlain, text);
                                    });
         }}};
    CompareCountingChanges("one Up step (floor: a new text in a plain EDIT)", "us", contenders,
                           settings);
}

// The picker's own drop-down: a click on its button opens it, another
// closes it.
void ClickPickerButton(HWND hWndPicker)
{
    RECT client;
    GetClientRect(hWndPicker, &client);
    const LPARAM at = MAKELPARAM(client.right - 8, client.bottom / 2);
    SendMessageA(hWndPicker, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(hWndPicker, WM_LBUTTONUP, 0, at);
}

void OpenAndCloseControl(HWND hWndControl)
{
    SendMessageA(hWndControl, WM_COMMAND, MAKEWPARAM(CTempicor::kButtonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(hWndControl, CTempicor::kButtonId)));
    PumpUntilIdle();
    SendMessageA(hWndControl, UWM_CLOSECALENDAR, 0, 0);
    PumpUntilIdle();
}

void CompareDropDown(const Settings& settings, const Fields& fields)
{
    const HWND hWndControl = fields.Control();
    const HWND hWndPicker = fields.Picker();
    const HWND hWndOwner = fields.floor.Dialog();
    constexpr int kTimes = 20;
    auto millisecondsPer = [](const std::function<void()>& work) {
        return 1000.0 * SecondsOf([&] {
                   for (int i = 0; i < kTimes; ++i)
                       work();
               }) / kTimes;
    };
    const std::vector<Contender> contenders = {
        {"control", [=] { return millisecondsPer([=] { OpenAndCloseControl(hWndControl); }); }},
        {"picker",
         [=] {
             return millisecondsPer([=] {
                 ClickPickerButton(hWndPicker);
                 PumpUntilIdle();
                 ClickPickerButton(hWndPicker);
                 PumpUntilIdle();
             });
         }},
        {"floor", [=] {
             // The windows a drop-down must have: a popup with a month calendar.
             return millisecondsPer([=] {
                 const HWND hWndPopup =
                     CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", nullptr, WS_POPUP | WS_BORDER,
                                     100, 100, 290, 180, hWndOwner, nullptr, nullptr, nullptr);
                 CreateWindowExA(0, MONTHCAL_CLASSA, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 288,
                                 178, hWndPopup, nullptr, nullptr, nullptr);
                 ShowWindow(hWndPopup, SW_SHOWNOACTIVATE);
                 PumpUntilIdle();
                 DestroyWindow(hWndPopup);
                 PumpUntilIdle();
             });
         }}};
    PrintComparison("drop-down open and close, until idle (floor: a popup with a month calendar)",
                    "ms", contenders, Interleave(contenders, settings.warmUp, settings.rounds));
}

void CompareRoundTrip(const Settings& settings, const Fields& fields)
{
    auto roundTrip = [](HWND hWnd) {
        return [hWnd] {
            return MicrosecondsPer([] {},
                                   [hWnd](int i) {
                                       SYSTEMTIME st = {2008, 3, 0, static_cast<WORD>(1 + i % 28),
                                                        0, 0, 0, 0};
                                       SendMessageA(hWnd, DTM_SETSYSTEMTIME, GDT_VALID,
                                                    reinterpret_cast<LPARAM>(&st));
                                       SendMessageA(hWnd, DTM_GETSYSTEMTIME, 0,
                                                    reinterpret_cast<LPARAM>(&st));
                                   });
        };
    };
    const HWND hWndPlain = fields.PlainEdit();
    const std::vector<Contender> contenders = {
        {"control", roundTrip(fields.Control())},
        {"picker", roundTrip(fields.Picker())},
        {"floor", [hWndPlain] {
             return MicrosecondsPer([] {},
                                    [hWndPlain](int i) {
                                        char text[16];
                                        std::snprintf(text, sizeof text, "3/%d/2008", 1 + i % 28);
                                        SetWindowTextA(hWndPlain, text);
                                        GetWindowTextA(hWndPlain, text, sizeof text);
                                    });
         }}};
    CompareCountingChanges("DTM_SETSYSTEMTIME + DTM_GETSYSTEMTIME (floor: WM_SETTEXT + "
                           "WM_GETTEXT of a plain EDIT)",
                           "us", contenders, settings);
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
    PrintGrowth("drop-down open and close", settings.cycles,
                [hWndControl] { OpenAndCloseControl(hWndControl); });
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
