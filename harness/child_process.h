#pragma once
// Running one of our executables from a test: start it with its output sent to files, wait
// for it, read what it wrote.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace harness {

// The whole file; empty when it cannot be read.
std::string readFile(const std::filesystem::path& file);

// Starts binary with args, stdout and stderr written to the two files; -1 when it could not
// start.
pid_t spawnProcess(const std::string& binary, const std::vector<std::string>& args,
                   const std::filesystem::path& out, const std::filesystem::path& err);

// Waits for the process; its exit code, or -1 when it did not exit normally.
int waitExit(pid_t pid);

}  // namespace harness
