#pragma once

#include <string>
#include <vector>

// One run of the glintwork program of this build folder, as a user starts it: its exit status
// and what it wrote to standard output and standard error.
class ProgramRun {
public:
    // The seconds after which a run that has not ended is stopped (it then ends by SIGALRM).
    static constexpr unsigned kTimeoutSeconds = 600;

    // Runs the program with `args` (not counting the program's name) and waits for it; in
    // `workingDirectory` when one is given, and with the test's environment changed by
    // `environment`: "NAME=VALUE" sets a variable, a bare "NAME" removes it.
    explicit ProgramRun(const std::vector<std::string>& args, const std::string& workingDirectory = "",
                        const std::vector<std::string>& environment = {});

    // The exit status; 128 + the signal's number when a signal ended it.
    int status = -1;
    std::string out;
    std::string err;

    // The program's path.
    static std::string program();
    // The emulator command that starts the program in a cross build (empty in a native one).
    static std::vector<std::string> emulator();
};
