/*
 * Starts the built program in a child process and collects its result. The constructor joins
 * emulator(), program() and the arguments into one command and forks; the child points its
 * standard output and error at files in a temporary directory and then execs. The parent waits
 * first and reads the files afterwards, so large output cannot stall the child as a full pipe
 * would.
 */
#include "ProgramRun.hpp"

#include "support/TempDir.hpp"

#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

std::string ProgramRun::program()
{
    return std::string(GLINTWORK_BINARY_DIR) + "/glintwork";
}

std::vector<std::string> ProgramRun::emulator()
{
    std::vector<std::string> words;
    std::istringstream line(GLINTWORK_PROGRAM_EMULATOR);
    for (std::string word; line >> word;) words.push_back(word);
    return words;
}

ProgramRun::ProgramRun(const std::vector<std::string>& args, const std::string& workingDirectory,
                       const std::vector<std::string>& environment)
{
    test::TempDir outputs("glintwork-run");
    const std::string outPath = outputs.file("out");
    const std::string errPath = outputs.file("err");
    // Under an emulator the emulator starts the program; its path and options come first.
    std::vector<std::string> words = emulator();
    words.push_back(program());
    words.insert(words.end(), args.begin(), args.end());
    const std::string path = words.front();
    std::vector<char*> argv;
    // These pointers borrow from `words`, which must stay unchanged until the exec.
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // 126 reports a setup step that failed before the exec, 127 an exec that failed.
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
        if (!workingDirectory.empty() && ::chdir(workingDirectory.c_str()) != 0) ::_exit(126);
        for (const std::string& change : environment) {
            const std::size_t equals = change.find('=');
            if (equals == std::string::npos) {
                ::unsetenv(change.c_str());
            } else {
                ::setenv(change.substr(0, equals).c_str(), change.substr(equals + 1).c_str(), 1);
            }
        }
        // A pending alarm survives exec: a program that hangs is stopped instead of the test.
        ::alarm(kTimeoutSeconds);
        ::execvp(path.c_str(), argv.data());
        ::_exit(127);
    }
    // Without a child `status` keeps its initial -1, which no real exit gives.
    if (child < 0) return;
    int wstatus = 0;
    if (::waitpid(child, &wstatus, 0) != child) return;
    // A run stopped by SIGALRM, signal 14 on Linux, gives 128 + 14 = 142.
    status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    out = outputs.read("out");
    err = outputs.read("err");
}
