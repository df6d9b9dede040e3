// The application a process needs before it paints text: a job of the job host runs in a copy
// of the program made before its application was, so it makes one of its own, with no window
// system, the first time it paints.
#pragma once

namespace quorbel {

// Makes an offscreen application unless the process has one; it lasts as long as the process.
void EnsurePaintingApplication();

} // namespace quorbel
