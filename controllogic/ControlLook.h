// The control's three looks, and how the probes choose one.
#pragma once

enum class ControlLook {
    Classic,           // square push button at the right end
    ThemedBeforeVista, // 16-pixel owner-drawn button, edit one pixel in
    ThemedVista,       // native drop-down: the picker's own button, no button child
};

// The look a window takes when it is created.
constexpr ControlLook LookFor(bool bThemed, bool bVistaOrLater)
{
    if (!bThemed)
        return ControlLook::Classic;
    return bVistaOrLater ? ControlLook::ThemedVista : ControlLook::ThemedBeforeVista;
}

// The look after the visual style changed under a window: its own button
// follows the style, but the choice between an own and the picker's
// drop-down is made once, at creation.
constexpr ControlLook LookAfterThemeChange(ControlLook look, bool bThemed)
{
    if (look == ControlLook::ThemedVista)
        return look;
    return bThemed ? ControlLook::ThemedBeforeVista : ControlLook::Classic;
}
