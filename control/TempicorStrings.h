// Texts of the control that users hear or see. Translate them here.
#pragma once

// The drop-down button's name for screen readers.
inline constexpr wchar_t kDropDownButtonName[] = L"Open calendar";
