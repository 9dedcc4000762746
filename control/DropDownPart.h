// The visual style's "COMBOBOX" drop-down part, which both drop-down faces
// draw: the control's own button and the bitmap over the picker's button.
#pragma once

inline constexpr int kDropDownButtonPart = 1; // CP_DROPDOWNBUTTON
inline constexpr int kStateNormal = 1;        // CBXS_NORMAL
inline constexpr int kStateHot = 2;           // CBXS_HOT
inline constexpr int kStatePressed = 3;       // CBXS_PRESSED
inline constexpr int kStateDisabled = 4;      // CBXS_DISABLED
