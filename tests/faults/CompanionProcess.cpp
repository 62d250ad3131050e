/*
 * Forks, turns the child into the companion and collects its wait status. The constructor returns
 * in the parent alone, as becomeCompanion ends in execve or _exit. A pid_ above zero means a child
 * not yet waited for; wait sets it back to -1, so the destructor kills and reaps only a child that
 * nobody waited for.
 */
#include "CompanionProcess.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tmb::test {

namespace {

[[noreturn]] void becomeCompanion(const std::vector<std::string>& arguments,
                                  const std::vector<std::string>& environment,
                                  const std::filesystem::path& standardOutput,
                                  const std::filesystem::path& standardError) {
    // A signal ignored here would stay ignored across execve.
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        std::signal(number, SIG_DFL);
    }
    const int out = ::open(standardOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(standardError.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    // putenv keeps the pointer and copies nothing, so the strings must live until execve.
    for (const auto& setting : environment) {
        ::putenv(const_cast<char*>(setting.c_str()));
    }
    std::vector<char*> argv{const_cast<char*>(TMB_CLI_PATH)};
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // execve needs the closing null. It returns only on failure, and _exit then skips the exit
    // handlers and buffers inherited from the parent.
    argv.push_back(nullptr);
    ::execve(TMB_CLI_PATH, argv.data(), environ);
    ::_exit(127);
}

} // namespace

CompanionProcess::CompanionProcess(const std::vector<std::string>& arguments,
                                   const std::vector<std::string>& environment,
                                   const std::filesystem::path& standardOutput,
                                   const std::filesystem::path& standardError) {
    pid_ = ::fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        becomeCompanion(arguments, environment, standardOutput, standardError);
    }
}

CompanionProcess::~CompanionProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        wait();
    }
}

// Call it before wait: afterwards pid_ is -1, which kill takes as every process it may signal.
void CompanionProcess::signal(int number) const {
    ::kill(pid_, number);
}

int CompanionProcess::wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
}

// becomeCompanion applies the settings in order, so a caller's setting replaces one of the same
// name added here in front.
std::vector<std::string> withFaultShim(std::vector<std::string> settings) {
    // The sanitizers' runtime would refuse a library loaded ahead of it.
    settings.insert(settings.begin(),
                    {"LD_PRELOAD=" TMB_FAULT_SHIM_PATH, "ASAN_OPTIONS=verify_asan_link_order=0"});
    return settings;
}

} // namespace tmb::test
