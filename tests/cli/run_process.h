#pragma once

#include <string>
#include <vector>

namespace ostrevo::test {

struct ProcessResult {
    int exitCode = -1; // the exit status, or minus the signal that ended the process
    std::string out;
    std::string err;
};

struct ProcessOptions {
    // The child's whole environment; by default only the "C" locale, so the
    // developer's own locale cannot leak into a test. LOCPATH, where the
    // machine's locales are, is passed on unless set here.
    std::vector<std::string> environment{"LC_ALL=C"};
    // When set, stdout goes to this file instead of being captured.
    std::string stdoutPath;
};

// Starts program with args, waits for it and returns what it wrote.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options = {});

} // namespace ostrevo::test
