// The screen's scaling of the program's pixel sizes.
#pragma once

// Screen pixels per logical inch over 96, at least 1.0; computed once per run.
double GetDpiScaleFactor();
