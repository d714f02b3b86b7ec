/*
 * Starts a program, collects what it writes to stdout and stderr, and reports how it ended.
 * RunProcess builds the arguments and environment, spawns the child on fresh pipes, lets Drain
 * empty them and only then waits for the exit. The order matters: the parent's write ends must be
 * closed before Drain, or end of file never comes, and waiting first could hang on a child blocked
 * by a full pipe.
 */
#include "tests/cli/run_process.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace ostrevo::test {

namespace {

// -1 stands for no descriptor. Nothing closes these by itself: RunProcess closes the write ends
// and Drain the read ends.
struct Pipe {
    int read = -1;
    int write = -1;
};

Pipe MakePipe() {
    std::array<int, 2> fds{};
    // Close-on-exec keeps the original ends out of the child; the copies that dup2 makes on 1 and
    // 2 do not carry the flag.
    if (pipe2(fds.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe2 failed");
    }
    return {fds[0], fds[1]};
}

// Reads both pipes until both reach end of file; reading them together keeps
// a child that fills one pipe from blocking while we wait on the other.
void Drain(int outFd, int errFd, std::string& out, std::string& err) {
    std::array<pollfd, 2> fds{pollfd{outFd, POLLIN, 0}, pollfd{errFd, POLLIN, 0}};
    std::array<std::string*, 2> sinks{&out, &err};
    // outFd is -1 when stdout goes to a file, and poll skips negative descriptors.
    int open = (outFd >= 0 ? 1 : 0) + 1;
    std::array<char, 65536> buffer{};
    while (open > 0) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("poll failed");
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // Any event counts, not just POLLIN: a closed pipe may report only a hang-up, and the
            // read then returns 0.
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            const ssize_t n = ::read(fds[i].fd, buffer.data(), buffer.size());
            if (n > 0) {
                sinks[i]->append(buffer.data(), static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

} // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options) {
    // These pointers borrow from program and args, which outlive the spawn.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    // The child gets only the listed entries and perhaps LOCPATH, not the parent's whole
    // environment.
    std::vector<char*> envp;
    bool ownLocales = false;
    for (const std::string& entry : options.environment) {
        envp.push_back(const_cast<char*>(entry.c_str()));
        ownLocales = ownLocales || entry.starts_with("LOCPATH=");
    }
    // The locales the machine has installed are the child's too: a run with
    // LOCPATH set stands for a machine where they are compiled system-wide.
    const char* machineLocales = std::getenv("LOCPATH");
    const std::string inherited =
        machineLocales != nullptr ? std::string("LOCPATH=") + machineLocales : "";
    if (!ownLocales && !inherited.empty()) {
        envp.push_back(const_cast<char*>(inherited.c_str()));
    }
    envp.push_back(nullptr);

    const bool captureOut = options.stdoutPath.empty();
    Pipe outPipe;
    if (captureOut) {
        outPipe = MakePipe();
    }
    const Pipe errPipe = MakePipe();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (captureOut) {
        posix_spawn_file_actions_adddup2(&actions, outPipe.write, STDOUT_FILENO);
    } else {
        // Without O_CREAT the path must already exist.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.stdoutPath.c_str(),
                                         O_WRONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&actions, errPipe.write, STDERR_FILENO);

    pid_t pid = 0;
    // posix_spawn returns the error number itself.
    const int spawnError =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (captureOut) {
        ::close(outPipe.write);
    }
    ::close(errPipe.write);
    if (spawnError != 0) {
        if (captureOut) {
            ::close(outPipe.read);
        }
        ::close(errPipe.read);
        throw std::runtime_error("cannot start " + program);
    }

    ProcessResult result;
    Drain(outPipe.read, errPipe.read, result.out, result.err);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("waitpid failed");
        }
    }
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        // A signal gives a negative code, such as -11 for signal 11, so it cannot be mistaken for
        // an exit status.
        result.exitCode = -WTERMSIG(status);
    }
    return result;
}

} // namespace ostrevo::test
