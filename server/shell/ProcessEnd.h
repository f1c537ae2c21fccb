#pragma once

// Ends the process at once with `status`, after flushing the standard streams.
// The service threads are not waited for, and no destructor of a static object
// runs while one of them may still be using it.
[[noreturn]] void EndProcess(int status);
