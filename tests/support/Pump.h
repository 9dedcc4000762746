// Running the class library's message loop from a test.
#pragma once

// Handles queued, posted and input messages through the library's dispatch (so
// PreTranslateMessage sees each) until the queue has stayed empty for a few
// short waits. Gives up after a few seconds of steady traffic.
void PumpUntilIdle();
