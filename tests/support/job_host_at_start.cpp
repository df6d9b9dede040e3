// The test programs start the job host as the program does, before any thread: their jobs are
// then forked from it, as the program's are.
#include "platform/job_host.h"

namespace {

[[gnu::constructor]] void StartHostFirst() { quorbel::StartJobHost(); }

} // namespace
