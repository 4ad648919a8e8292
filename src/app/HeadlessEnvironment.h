#pragma once

// For programs without a desktop session (the command-line tool, tests,
// benchmarks): draw offscreen, and give Qt a private runtime folder instead
// of a warning on every run. Call before the application object is made.
void PrepareHeadlessEnvironment();
