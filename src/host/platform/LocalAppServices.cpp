/*
 * Opens a web address by running a launcher program from a second fork. The parent waits for the
 * middle process and then reads a pipe, which tells it whether the launcher could be started, not
 * whether a page was shown.
 */
#include "host/platform/LocalAppServices.hpp"

#include "host/core/Log.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace host {

LocalAppServices::LocalAppServices(std::filesystem::path dataFolder, std::string version, Log& log,
                                   std::string launcher)
    : dataFolder_(std::move(dataFolder)), version_(std::move(version)), log_(&log), launcher_(std::move(launcher)) {}

bool LocalAppServices::OpenURL(std::string_view address) {
    if (!IsWebAddress(address)) {
        log_->Warning("OpenURL: refused \"{}\": only http and https addresses are opened", address);
        return false;
    }
    // Everything the children need is made before forking.
    std::string url(address);
    char* argv[] = {launcher_.data(), url.data(), nullptr};
    int execError[2];  // tells the parent whether exec failed; closed by a successful exec
    if (pipe2(execError, O_CLOEXEC) != 0) {
        log_->Warning("OpenURL: cannot start {}: {}", launcher_, std::strerror(errno));
        return false;
    }

    pid_t child = fork();
    if (child == 0) {
        // A short-lived middle process, so the launcher is not our child and leaves no zombie.
        pid_t launcher = fork();
        // Status 1 tells the parent that the second fork failed; nothing goes into the pipe then,
        // so the warning says "fork failed".
        if (launcher < 0) _exit(1);
        if (launcher == 0) {
            // A new session takes the launcher off the game's terminal, and the null streams keep
            // its output out of the game's.
            setsid();
            int devNull = open("/dev/null", O_RDWR);
            if (devNull >= 0) {
                dup2(devNull, STDIN_FILENO);
                dup2(devNull, STDOUT_FILENO);
                dup2(devNull, STDERR_FILENO);
            }
            execvp(argv[0], argv);
            int error = errno;
            [[maybe_unused]] ssize_t n = write(execError[1], &error, sizeof error);
            _exit(127);
        }
        _exit(0);
    }
    // The parent must drop its own write end, or the read below would never see end of file.
    close(execError[1]);
    if (child < 0) {
        log_->Warning("OpenURL: cannot start {}: {}", launcher_, std::strerror(errno));
        close(execError[0]);
        return false;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    // Waits until exec has succeeded or failed: 0 bytes mean that the pipe closed without an
    // error, more carry the errno of execvp.
    do {
        got = read(execError[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(execError[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || got > 0) {
        log_->Warning("OpenURL: cannot start {} for \"{}\": {}", launcher_, address,
                   got > 0 ? std::strerror(error) : "fork failed");
        return false;
    }
    log_->Info("OpenURL: opened \"{}\"", address);
    return true;
}

}  // namespace host
