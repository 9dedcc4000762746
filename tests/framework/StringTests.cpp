// CString: one table of operations and what each must give, with the bounds
// and null pointers that callers pass in practice.
#include "String.h"

#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

// Runs string operations and compares the outcome with the expected text. Each row of the table
// holds a lambda that builds its own strings and returns a std::string, and a single test calls
// them in turn. The helpers flatten a CString into such a result, with or without its length. A
// separate test checks that a copy and its source do not affect each other.
std::string Str(const CString& s)
{
    return std::string(s.View());
}

// Text and length together, so that a wrong length cannot hide behind a
// correct terminator.
std::string WithLength(const CString& s)
{
    // Gives "abcd|4" for a four-character string and "|0" for an empty one.
    return Str(s) + "|" + std::to_string(s.GetLength());
}

// One row of the table: a label for failure messages, the operation to run and its result as text.
struct StringCase {
    const char* name;
    // Stored rather than run when the table is built, so the string operations happen inside the
    // test, where a mismatch is reported under the row's name.
    std::function<std::string()> run;
    // Numbers are expected as text as well, so that lengths, positions and comparison results (1
    // or 0) fit the same column.
    std::string expected;
};

// Positions count from zero: "12/5/2008" has slashes at 2 and 4, so Find from 3 or 4 gives 4 and
// from 5 gives -1. A negative start fails in Find but becomes 0 in Mid, whose count stays as
// given: Mid(-3, 2) is "ab". GetBuffer(3) must leave room for four bytes, as that row copies the
// terminator too. A smaller request must not cut the text, and ReleaseBuffer(50) on "hi" is
// limited to length 2. The long Format row has 700 + 1 characters, and Mid(699) shows its last
// two.
const StringCase kCases[] = {
    {"from null is empty", [] { return WithLength(CString(static_cast<const char*>(nullptr))); }, "|0"},
    {"assigning null empties", [] { CString s("abc"); s = static_cast<const char*>(nullptr); return WithLength(s); }, "|0"},
    {"counted from null", [] { return WithLength(CString(nullptr, 5)); }, "|0"},
    {"counted, negative count", [] { return WithLength(CString("abc", -1)); }, "|0"},
    {"counted stops at the count", [] { return WithLength(CString("abcdef", 4)); }, "abcd|4"},
    {"counted keeps embedded zeros", [] { return std::to_string(CString("a\0b", 3).GetLength()); }, "3"},

    {"Find first", [] { return std::to_string(CString("12/5/2008").Find('/')); }, "2"},
    {"Find from a start", [] { return std::to_string(CString("12/5/2008").Find('/', 3)); }, "4"},
    {"Find at the start itself", [] { return std::to_string(CString("12/5/2008").Find('/', 4)); }, "4"},
    {"Find none after the start", [] { return std::to_string(CString("12/5/2008").Find('/', 5)); }, "-1"},
    {"Find start past the end", [] { return std::to_string(CString("abc").Find('a', 3)); }, "-1"},
    {"Find negative start", [] { return std::to_string(CString("abc").Find('a', -1)); }, "-1"},
    {"Find in empty", [] { return std::to_string(CString().Find('a')); }, "-1"},

    {"Remove every occurrence", [] { CString s("1/2//3/"); const int n = s.Remove('/'); return std::to_string(n) + ":" + WithLength(s); }, "4:123|3"},
    {"Remove absent", [] { CString s("123"); const int n = s.Remove('/'); return std::to_string(n) + ":" + WithLength(s); }, "0:123|3"},
    {"Remove all", [] { CString s("///"); const int n = s.Remove('/'); return std::to_string(n) + ":" + WithLength(s); }, "3:|0"},

    {"Mid to the end", [] { return WithLength(CString("abcdef").Mid(2)); }, "cdef|4"},
    {"Mid with count", [] { return WithLength(CString("abcdef").Mid(2, 2)); }, "cd|2"},
    {"Mid count past the end", [] { return WithLength(CString("abcdef").Mid(4, 10)); }, "ef|2"},
    {"Mid start past the end", [] { return WithLength(CString("abcdef").Mid(10)); }, "|0"},
    {"Mid start at the end", [] { return WithLength(CString("abcdef").Mid(6, 1)); }, "|0"},
    {"Mid negative start", [] { return WithLength(CString("abcdef").Mid(-3, 2)); }, "ab|2"},
    {"Mid negative count", [] { return WithLength(CString("abcdef").Mid(1, -1)); }, "|0"},
    {"Left", [] { return WithLength(CString("abcdef").Left(3)); }, "abc|3"},
    {"Left past the end", [] { return WithLength(CString("abcdef").Left(10)); }, "abcdef|6"},
    {"Left negative", [] { return WithLength(CString("abcdef").Left(-1)); }, "|0"},

    {"Format", [] { CString s("old"); s.Format("%02d/%s/%c", 5, "x", 'y'); return WithLength(s); }, "05/x/y|6"},
    {"Format long text", [] { CString s; s.Format("%s%s", std::string(700, 'a').c_str(), "b"); return std::to_string(s.GetLength()) + Str(s.Mid(699)); }, "701ab"},
    {"Format empty", [] { CString s("old"); s.Format("%s", ""); return WithLength(s); }, "|0"},

    {"+= text", [] { CString s("12"); s += CString("/5"); return WithLength(s); }, "12/5|4"},
    {"+= char", [] { CString s("12"); s += '/'; return WithLength(s); }, "12/|3"},
    {"+ leaves operands", [] { const CString a("ab"); const CString b("cd"); const CString c = a + b; return Str(a) + Str(b) + Str(c); }, "abcdabcd"},

    {"== text", [] { return std::to_string(CString("abc") == "abc"); }, "1"},
    {"== differs", [] { return std::to_string(CString("abc") == "abd"); }, "0"},
    {"== prefix differs", [] { return std::to_string(CString("ab") == "abc"); }, "0"},
    {"== null is empty", [] { return std::to_string(CString() == static_cast<const char*>(nullptr)); }, "1"},
    {"== null, not empty", [] { return std::to_string(CString("a") == static_cast<const char*>(nullptr)); }, "0"},
    {"== CString", [] { return std::to_string(CString("abc") == CString("abc")); }, "1"},
    {"!= CString", [] { return std::to_string(CString("abc") != CString("ab")); }, "1"},

    {"buffer: length from the terminator", [] { CString s; std::strcpy(s.GetBuffer(10), "abc"); s.ReleaseBuffer(); return WithLength(s); }, "abc|3"},
    {"buffer: given length", [] { CString s; std::strcpy(s.GetBuffer(10), "abcdef"); s.ReleaseBuffer(2); return WithLength(s); }, "ab|2"},
    {"buffer: full width with terminator", [] { CString s; char* p = s.GetBuffer(3); std::memcpy(p, "xyz", 4); s.ReleaseBuffer(); return WithLength(s); }, "xyz|3"},
    {"buffer: smaller keeps the text", [] { CString s("hello"); const std::string seen = s.GetBuffer(2); s.ReleaseBuffer(); return seen + ":" + WithLength(s); }, "hello:hello|5"},
    {"buffer: given length past the end", [] { CString s("hi"); s.GetBuffer(0); s.ReleaseBuffer(50); return WithLength(s); }, "hi|2"},
    {"buffer: edits in place", [] { CString s("hello"); s.GetBuffer(5)[0] = 'j'; s.ReleaseBuffer(); return WithLength(s); }, "jello|5"},
};

TEST(CString, Operations)
{
    // EXPECT_EQ does not stop the loop, so one run reports each failing row by name.
    for (const StringCase& c : kCases)
        EXPECT_EQ(c.run(), c.expected) << c.name;
}

// Would fail if both objects went on using the same characters after one of them is written to.
TEST(CString, CopiesAreIndependent)
{
    CString a("abc");
    CString b = a;
    // Changes the copy first and the source afterwards, so that a leak in either direction shows
    // up.
    b += 'd';
    // Writes through the raw pointer, the path on which the string cannot see the change itself.
    // GetBuffer therefore has to hand out characters that b does not use.
    a.GetBuffer(3)[0] = 'x';
    // Ends the direct access before the text is read again; without an argument the length is
    // taken from the terminator.
    a.ReleaseBuffer();
    // "xbc" lacks the appended d and "abcd" lacks the x, so each object kept only its own change.
    EXPECT_EQ(Str(a), "xbc");
    EXPECT_EQ(Str(b), "abcd");
}

} // namespace
