// The demo's resources as the program carries them: the two dialog
// templates item by item, the system-menu string, the icon's images and the
// manifest.
#include <windows.h>

#include <commctrl.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Resource.h"

namespace {

// One control of a DLGTEMPLATEEX, or the dialog itself (id 0).
struct Item {
    // Controls that the program does not address, such as group boxes, have the id -1.
    int id = 0;
    std::string windowClass; // a name; the predefined ordinals as their names
    std::string text;        // "#n" for an ordinal (an icon's resource id)
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD style = 0;
    DWORD exStyle = 0;

    // Compares member by member, so a single differing position, style bit or text makes two items
    // unequal.
    bool operator==(const Item&) const = default;
};

// The test library prints items through this operator, which it finds because it stands in the
// same namespace as Item. The stream goes back to decimal at the end, so the numbers of the next
// item are not printed in hexadecimal.
std::ostream& operator<<(std::ostream& os, const Item& item)
{
    return os << "{" << item.id << ", " << item.windowClass << ", \"" << item.text << "\", "
              << item.x << "," << item.y << " " << item.cx << "x" << item.cy << ", style 0x"
              << std::hex << item.style << ", ex 0x" << item.exStyle << std::dec << "}";
}

// What LoadTemplate hands back. If the resource is missing or of the older format everything stays
// empty or zero, and the comparisons in the tests fail.
struct Template {
    Item dialog;
    WORD pointSize = 0;
    std::string typeface;
    std::vector<Item> items;
};

// Reads the little-endian words of an extended dialog template.
class TemplateReader {
public:
    // The start is kept beside the moving position because alignment is counted from the beginning
    // of the template.
    explicit TemplateReader(const BYTE* p) : m_start(p), m_p(p) {}

    // Copied byte by byte, since a position in the template need not suit the type being read. The
    // position moves on with every read, so the order of the calls must follow the layout of the
    // data.
    WORD Word() { WORD w; std::memcpy(&w, m_p, 2); m_p += 2; return w; }
    DWORD Dword() { DWORD d; std::memcpy(&d, m_p, 4); m_p += 4; return d; }
    short Short() { return static_cast<short>(Word()); }
    BYTE Byte() { return *m_p++; }

    std::string String()
    {
        std::string s;
        // Reads 16-bit characters up to and including the zero that ends them. Each is cut to its
        // low byte, which is right for plain ASCII texts such as those compared here.
        for (WORD ch; (ch = Word()) != 0;)
            s += static_cast<char>(ch);
        return s;
    }

    // A name, or 0xFFFF and an ordinal.
    std::string NameOrOrdinal(bool bClass)
    {
        WORD first;
        // Looks at the first word without moving on, because for a name it is already the first
        // character, or the closing zero of an empty one.
        std::memcpy(&first, m_p, 2);
        if (first != 0xFFFF)
            return String();
        Word();
        const WORD ordinal = Word();
        // Class ordinals get names and other ordinals stay numbers. The same value can mean both:
        // 128 is 0x80, a button as a class but an icon's id as a text, where it becomes #128.
        if (bClass) {
            switch (ordinal) {
            case 0x80: return "Button";
            case 0x81: return "Edit";
            case 0x82: return "Static";
            case 0x83: return "ListBox";
            default: break;
            }
        }
        return "#" + std::to_string(ordinal);
    }

    void AlignDword()
    {
        // Skips at most three bytes: from offset 26 to 28, while 28 stays.
        while ((m_p - m_start) % 4 != 0)
            ++m_p;
    }

private:
    const BYTE* m_start;
    const BYTE* m_p;
};

std::string Lower(std::string s)
{
    for (char& ch : s)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

Template LoadTemplate(UINT nID)
{
    Template t;
    const HRSRC hRes = FindResourceA(nullptr, MAKEINTRESOURCEA(nID), MAKEINTRESOURCEA(5)); // RT_DIALOG
    if (hRes == nullptr)
        return t;
    TemplateReader r(static_cast<const BYTE*>(LockResource(LoadResource(nullptr, hRes))));
    // The two reads happen from left to right: first the version, then the signature that marks
    // the extended format.
    if (r.Word() != 1 || r.Word() != 0xFFFF)
        return t; // not DLGTEMPLATEEX
    // Fields that no test looks at are still read, as each read moves the position to the next
    // field.
    r.Dword(); // help id
    t.dialog.exStyle = r.Dword();
    t.dialog.style = r.Dword();
    const WORD count = r.Word();
    t.dialog.x = r.Short();
    t.dialog.y = r.Short();
    t.dialog.cx = r.Short();
    t.dialog.cy = r.Short();
    r.NameOrOrdinal(false); // menu
    r.NameOrOrdinal(false); // class
    t.dialog.text = r.String();
    // The font fields exist just when this style bit is set. Reading them without it would take
    // bytes from the first control.
    if (t.dialog.style & DS_SETFONT) {
        t.pointSize = r.Word();
        r.Word(); // weight
        r.Byte(); // italic
        r.Byte(); // charset
        t.typeface = r.String();
    }
    for (WORD i = 0; i < count; ++i) {
        // Every control starts at a multiple of four, but the strings before it can end anywhere,
        // so the gap is skipped first.
        r.AlignDword();
        Item item;
        r.Dword(); // help id
        item.exStyle = r.Dword();
        item.style = r.Dword();
        item.x = r.Short();
        item.y = r.Short();
        item.cx = r.Short();
        item.cy = r.Short();
        // The id is a full 32-bit field here, so 0xFFFFFFFF becomes the -1 of the expected lists.
        item.id = static_cast<int>(r.Dword());
        // Class names do not depend on case in Windows, so they are compared in lower case.
        item.windowClass = Lower(r.NameOrOrdinal(true));
        item.text = r.NameOrOrdinal(false);
        // The size in bytes of the control's creation data, which is skipped so that the next
        // control is read from the right place.
        const WORD extra = r.Word();
        for (WORD b = 0; b < extra; ++b)
            r.Byte();
        t.items.push_back(item);
    }
    return t;
}

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

} // namespace

TEST(DemoResources, MainDialogTemplate)
{
    const Template t = LoadTemplate(IDD_TEMPICORDEMO_DIALOG);
    EXPECT_EQ(t.dialog.text, "Tempicor Demo");
    // The whole value is compared, so an additional style bit fails as well as a missing one.
    EXPECT_EQ(t.dialog.style,
              static_cast<DWORD>(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
    EXPECT_EQ(t.dialog.exStyle, static_cast<DWORD>(WS_EX_APPWINDOW));
    EXPECT_EQ(t.dialog.x, 0);
    EXPECT_EQ(t.dialog.y, 0);
    EXPECT_EQ(t.dialog.cx, 266);
    EXPECT_EQ(t.dialog.cy, 143);
    EXPECT_EQ(t.pointSize, 8);
    EXPECT_EQ(t.typeface, "MS Sans Serif");

    // In template order, which is the tab order.
    const std::vector<Item> expected = {
        {-1, "button", "&Date/Time Control", 7, 7, 148, 31, kChild | BS_GROUPBOX},
        {1000, "sysdatetimepick32", "DateTimePicker1", 13, 17, 134, 15, kChild | WS_TABSTOP},
        {1004, "static", "Type or select a date in the control above", 7, 40, 148, 8,
         kChild | SS_LEFT | WS_GROUP | SS_NOPREFIX},
        {-1, "button", "Options", 13, 50, 134, 68, kChild | BS_GROUPBOX},
        {1005, "button", "Only allow valid chars", 20, 63, 84, 10, kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
        {1006, "button", "Default (numeric + date sep)", 28, 75, 105, 10,
         kChild | BS_AUTORADIOBUTTON | WS_GROUP},
        {1007, "button", "Specified:", 28, 87, 47, 10, kChild | BS_AUTORADIOBUTTON},
        {1008, "edit", "", 39, 98, 101, 14,
         kChild | ES_LEFT | WS_BORDER | WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL},
        {-1, "static", "&Notifications:", 162, 7, 97, 8, kChild | SS_LEFT | WS_GROUP},
        {1001, "listbox", "", 162, 16, 97, 96,
         kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT},
        {IDOK, "button", "OK", 42, 122, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
        {IDCANCEL, "button", "Cancel", 108, 122, 50, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
        {1002, "button", "C&lear", 174, 122, 50, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    };
    // One comparison covers the number of controls, their order and all their fields.
    EXPECT_EQ(t.items, expected);
}

TEST(DemoResources, AboutBoxTemplate)
{
    const Template t = LoadTemplate(IDD_ABOUTBOX);
    EXPECT_EQ(t.dialog.text, "About Tempicor Demo");
    // Unlike the main dialog's template this one has no WS_VISIBLE.
    EXPECT_EQ(t.dialog.style,
              static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
    EXPECT_EQ(t.dialog.exStyle, 0u);
    EXPECT_EQ(t.dialog.cx, 235);
    EXPECT_EQ(t.dialog.cy, 55);
    EXPECT_EQ(t.pointSize, 8);
    EXPECT_EQ(t.typeface, "MS Sans Serif");

    // The items are indexed below, so the test must stop if there are fewer.
    ASSERT_EQ(t.items.size(), 4u);
    EXPECT_EQ(t.items[0], (Item{-1, "static", "#128", 11, 17, 20, 20, kChild | SS_ICON}));
    EXPECT_EQ(t.items[1], (Item{-1, "static", "Tempicor Demo Version 3.7", 40, 10, 119, 8,
                                kChild | SS_LEFT | WS_GROUP | SS_NOPREFIX}));
    // The second line's text is our own; the rest of it is fixed.
    Item second = t.items[2];
    EXPECT_FALSE(second.text.empty());
    second.text.clear();
    EXPECT_EQ(second, (Item{-1, "static", "", 40, 25, 188, 8, kChild | SS_LEFT | WS_GROUP}));
    EXPECT_EQ(t.items[3], (Item{IDOK, "button", "OK", 178, 7, 50, 14,
                                kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP}));
}

TEST(DemoResources, SystemMenuString)
{
    char text[64] = "";
    // The same text that the dialog test finds as the last item of the system menu.
    LoadStringA(GetModuleHandleA(nullptr), IDS_ABOUTBOX, text, sizeof text);
    EXPECT_STREQ(text, "&About Tempicor Demo...");
}

TEST(DemoResources, IconHasA32And16PixelImageOf16Colours)
{
    const HRSRC hRes = FindResourceA(nullptr, MAKEINTRESOURCEA(IDR_MAINFRAME), MAKEINTRESOURCEA(14)); // RT_GROUP_ICON
    ASSERT_NE(hRes, nullptr);
    const BYTE* p = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, hRes)));
    // Three words open the group: a reserved one, the type and the number of images.
    WORD header[3];
    std::memcpy(header, p, sizeof header);
    ASSERT_EQ(header[1], 1); // icons
    struct Image {
        int width, height, colours, bits;
        bool operator==(const Image&) const = default;
    };
    std::vector<Image> images;
    for (WORD i = 0; i < header[2]; ++i) {
        // The header takes 6 bytes and each entry 14, so the second entry starts at byte 20. The
        // colour depth is 6 bytes into an entry, behind four single bytes and the word for the
        // planes.
        const BYTE* entry = p + 6 + 14 * i; // GRPICONDIRENTRY, packed
        WORD bitCount;
        std::memcpy(&bitCount, entry + 6, 2);
        images.push_back({entry[0], entry[1], entry[2], bitCount});
    }
    // Four bits a pixel give the 16 colours, and the larger image must come first.
    EXPECT_EQ(images, (std::vector<Image>{{32, 32, 16, 4}, {16, 16, 16, 4}}));

    for (int size : {32, 16}) {
        SCOPED_TRACE(size);
        const HICON hIcon = static_cast<HICON>(
            LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON, size, size, 0));
        ASSERT_NE(hIcon, nullptr);
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(hIcon, &info));
        BITMAP bm = {};
        GetObjectA(info.hbmColor, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, size);
        // GetIconInfo creates new bitmaps for the caller, so both must be deleted apart from the
        // icon itself.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(hIcon);
    }
}

TEST(DemoResources, ManifestBringsInCommonControls6)
{
    // Id 1 is where Windows looks for the manifest of a program when it creates the process.
    const HRSRC hRes = FindResourceA(nullptr, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24)); // RT_MANIFEST
    ASSERT_NE(hRes, nullptr);
    // A resource has no closing zero, so the length must come from SizeofResource.
    const std::string manifest(static_cast<const char*>(LockResource(LoadResource(nullptr, hRes))),
                               SizeofResource(nullptr, hRes));
    EXPECT_NE(manifest.find(R"(name="TempicorDemo" version="1.0.0.0")"), std::string::npos);

    // The process got the side-by-side version 6 of the common controls.
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_DATE_CLASSES};
    // Calling into the library also makes sure that it is loaded, so the module lookup below has
    // something to find.
    InitCommonControlsEx(&icc);
    char path[MAX_PATH] = "";
    GetModuleFileNameA(GetModuleHandleA("comctl32.dll"), path, sizeof path);
    // Version 6 is loaded from the side-by-side folder and the older one from the system folder,
    // so the path tells them apart. It is put into lower case first because the folder's spelling
    // can vary.
    EXPECT_NE(Lower(path).find("winsxs"), std::string::npos) << path;
}

// The platform scales programs that do not say they draw for the screen's
// resolution. (This platform treats every program as aware, so only the
// manifest's text tells here.)
TEST(DemoResources, ManifestDeclaresTheDemoDpiAware)
{
    const HRSRC hRes = FindResourceA(nullptr, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24)); // RT_MANIFEST
    ASSERT_NE(hRes, nullptr);
    const std::string manifest(static_cast<const char*>(LockResource(LoadResource(nullptr, hRes))),
                               SizeofResource(nullptr, hRes));
    // A plain text search, so the element must stand in the manifest exactly like this, spaces and
    // quotes included.
    EXPECT_NE(manifest.find(R"(<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true</dpiAware>)"),
              std::string::npos);
    EXPECT_TRUE(IsProcessDPIAware());
}
