// A stop signal (SIGTERM, as a session ending sends) closes the window as File > Exit does, so
// that what the program saves at exit is saved, rather than ending it where it stands.
#pragma once

#include <functional>

// Calls `close` on the window's thread at each SIGTERM from now on.
void CloseOnStopSignal(std::function<void()> close);
