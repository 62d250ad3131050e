/*
 * Runs a program in a forked child and reports its success, wall time and peak memory.
 */
#include "ChildRun.h"

#include <chrono>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tmb::bench {

ChildRun runChild(const std::vector<std::string>& arguments, const char* outPath) {
    std::vector<char*> argv;
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // execv finds the end of the arguments by this null.
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(outPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    // A failed fork gives -1, which wait4 would take as "any child", so it is ruled out first.
    const bool waited = child > 0 && ::wait4(child, &status, 0, &usage) == child;
    const auto end = std::chrono::steady_clock::now();
    // A child ended by a signal counts as failed, as does a nonzero exit status.
    return {waited && WIFEXITED(status) && WEXITSTATUS(status) == 0,
            std::chrono::duration<double>(end - start).count(), usage.ru_maxrss};
}

} // namespace tmb::bench
