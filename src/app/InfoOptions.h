#pragma once

// --help and --version of both programs. They are answered before any
// application object exists, so they need neither a display nor the Ini
// folder.
namespace InfoOptions {

// When the first argument is --help (or -h) or --version, prints the usage
// or "program version" to standard output and gives 0, the exit status;
// otherwise gives -1 and prints nothing.
int Answer(int argc, char** argv, const char* program, const char* usage);

} // namespace InfoOptions
