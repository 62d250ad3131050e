#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tmb::test {

// The built companion running as a child process, with extra environment
// settings and its two outputs sent to files. SIGINT, SIGTERM and SIGHUP
// are set to their default action in the child, whatever this process does
// with them.
class CompanionProcess {
public:
    CompanionProcess(const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment,
                     const std::filesystem::path& standardOutput,
                     const std::filesystem::path& standardError);
    CompanionProcess(const CompanionProcess&) = delete;
    CompanionProcess& operator=(const CompanionProcess&) = delete;
    // Kills a child that is still running.
    ~CompanionProcess();

    void signal(int number) const;
    // The wait status, as waitpid gives it.
    int wait();

private:
    pid_t pid_ = -1;
};

// The settings that load the fault shim into the companion, then settings
// (the shim's own among them).
std::vector<std::string> withFaultShim(std::vector<std::string> settings);

} // namespace tmb::test
