// The picker class's styles that the control keeps from it.
#pragma once

#include <windows.h>

#include <commctrl.h>

// The picker's own creation acts on these: an up-down child (DTS_UPDOWN,
// also part of the time format), a check box that the picker keeps for
// good (DTS_SHOWNONE), a face and ideal size in another format, text
// editing of its own (DTS_APPCANPARSE). DTS_RIGHTALIGN only moves the
// picker's own calendar to the side the control's popup takes as well.
inline constexpr DWORD kStylesPickerActsOn =
    DTS_UPDOWN | DTS_SHOWNONE | DTS_LONGDATEFORMAT | DTS_TIMEFORMAT | DTS_APPCANPARSE;
