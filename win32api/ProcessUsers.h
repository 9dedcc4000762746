// What tempicor.dll leaves registered in the process while one of its
// controls lives: the class library's window class, which its popups use.
// The last control to go unregisters it, so that the program may free the
// DLL and load it again, maybe at another address.
#pragma once

// A control object of the DLL, on any thread; the first base of the
// control's class, so that it goes after everything of the control, its
// popup window included.
class CProcessUser {
public:
    CProcessUser();
    ~CProcessUser();
    CProcessUser(const CProcessUser&) = delete;
    CProcessUser& operator=(const CProcessUser&) = delete;
};
