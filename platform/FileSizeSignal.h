// Start-up setting of the process: a write past the file size limit (ulimit -f) fails with
// EFBIG and a message instead of ending the program with SIGXFSZ.
#pragma once

void IgnoreFileSizeSignal();
