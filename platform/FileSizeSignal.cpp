// Start-up setting of the process for file size limits.
#include "platform/FileSizeSignal.h"

#include <csignal>

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
