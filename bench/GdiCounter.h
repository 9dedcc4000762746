// Counts the GDI objects that this program's own code (the control and the
// class library, linked in) creates and deletes, by routing the program's
// imports of the creating and deleting functions through counters. The
// platform's own objects (those of the standard picker) are not seen; the
// system's counts are not available under Wine.
#pragma once

namespace GdiCounter {

// Routes the imports; once per process.
void Install();
// Objects created and not yet deleted.
long Live();

} // namespace GdiCounter
