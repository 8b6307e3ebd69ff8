/*
 * Runs the solver as a child process in a process group of its own, with one pipe as its console,
 * and hands its output line by line to the caller while a deadline or a cancel can kill the whole
 * group. run and cancel share the atomic cancel flag and the mutex-guarded group id: run records
 * the group under the lock only when no cancel came first, so a cancel either stops the start or
 * finds the group to kill. Once the pipe closes, run kills the group, reaps the child, clears the
 * group id and turns the cancel, the timeout or the wait status into an Outcome. lastSolverLine
 * picks the last console line that is not a progress counter.
 */
#include "app/results/solver_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cctype>

// The parent's environment, handed unchanged to posix_spawn.
extern char** environ;

namespace velmora {

namespace {

// Bounds how late a deadline or a quiet solver is noticed: the loop checks the clock at least
// every 100 ms even when nothing is printed.
constexpr int kPollMs = 100;

}  // namespace

// True only for lines made of digits, '/' and spaces with at least one digit: "3/20" and "17"
// qualify, "" and "/ /" do not, and neither does "3/20 ok".
bool isSolverCounterLine(std::string_view line)
{
    bool digit = false;
    for (char c : line) {
        if (std::isdigit(static_cast<unsigned char>(c))) digit = true;
        else if (c != '/' && c != ' ') return false;
    }
    return digit;
}

// The flag is set before the lock is taken, so a run still about to spawn sees it under the same
// lock and never starts; the flag stays set, so every later run returns Cancelled at once.
void SolverProcess::cancel()
{
    cancelled_.store(true);
    std::lock_guard<std::mutex> lock(mutex_);
    if (group_ > 0) ::kill(-group_, SIGKILL);
}

SolverProcess::Outcome SolverProcess::run(const std::filesystem::path& solver, const std::filesystem::path& folder,
                                          std::chrono::milliseconds limit, const LineHandler& onLine)
{
    Outcome outcome;
    if (cancelled_.load()) {
        outcome.end = End::Cancelled;
        return outcome;
    }
    int channel[2] = {-1, -1};
    // O_CLOEXEC keeps both pipe ends out of the child; only the dup2 copies on stdout and stderr
    // reach it.
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        outcome.startError = errno;
        outcome.problem = "impossibile avviare " + solver.string();
        return outcome;
    }
    const std::string folderText = folder.string();
    const std::string solverText = solver.string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folderText.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group of its own, so that a cancel ends it and whatever it started.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child's pid its group id, which is why group_ takes pid and the kills use
    // -pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    char* argv[] = {const_cast<char*>(solverText.c_str()), nullptr};
    pid_t pid = 0;
    int spawnError = 0;
    {
        // Started under the lock and only when no cancel came first, so a
        // cancel either prevents the start or finds the group to end.
        std::lock_guard<std::mutex> lock(mutex_);
        if (cancelled_.load()) spawnError = ECANCELED;
        else spawnError = posix_spawn(&pid, solverText.c_str(), &actions, &attributes, argv, environ);
        if (spawnError == 0) group_ = pid;
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(channel[1]);
    if (spawnError != 0) {
        ::close(channel[0]);
        if (cancelled_.load()) outcome.end = End::Cancelled;
        outcome.startError = spawnError;
        if (!cancelled_.load()) outcome.problem = "impossibile avviare " + solverText;
        return outcome;
    }

    // kNoLimit is milliseconds::max, and adding it to now() would overflow, hence the flag and
    // time_point::max.
    const bool limited = limit != kNoLimit;
    const auto deadline = limited ? std::chrono::steady_clock::now() + limit : std::chrono::steady_clock::time_point::max();
    bool timedOut = false;
    std::string pending;
    char buffer[4096];
    const auto deliver = [&](std::string_view line) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (onLine) onLine(line);
    };
    for (;;) {
        // Kills the group only once; the loop keeps reading until the pipe closes, so output
        // printed before the kill is still delivered.
        if (limited && !timedOut && std::chrono::steady_clock::now() > deadline) {
            timedOut = true;
            std::lock_guard<std::mutex> lock(mutex_);
            ::kill(-pid, SIGKILL);
        }
        pollfd p{channel[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, kPollMs);
        if (ready < 0 && errno != EINTR) break;
        // A poll timeout or EINTR goes back to the deadline check; any other poll error ends the
        // reading.
        if (ready <= 0) continue;
        const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;   // the solver, and all it started, closed the console
        pending.append(buffer, std::size_t(got));
        // Delivers each complete line and keeps a partial one for the next chunk: chunks "1/2\n2/"
        // and "2\nok" deliver "1/2" and "2/2", and "ok" is left for the delivery after the loop.
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            deliver(std::string_view(pending.data(), end));
    }
    if (!pending.empty()) deliver(pending);
    ::close(channel[0]);
    // The solver has ended (or is stopped) but is not yet reaped, so its
    // group id still names its group: whatever it started goes with it.
    ::kill(-pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        group_ = 0;
    }
    // Cancel is checked before timeout, and timeout before the wait status, because both end the
    // solver with SIGKILL and would otherwise read as Crashed.
    if (cancelled_.load()) outcome.end = End::Cancelled;
    else if (timedOut) outcome.end = End::TimedOut;
    else if (WIFEXITED(status)) {
        outcome.end = End::Exited;
        outcome.exitStatus = WEXITSTATUS(status);
    } else {
        outcome.end = End::Crashed;
        if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
    }
    return outcome;
}

// Walks back from the end one line at a time, skipping empty lines and counter lines: for
// "errore\n3/10\n\n" it returns "errore"; it returns an empty string when every line is skipped.
std::string lastSolverLine(std::string_view console)
{
    std::size_t end = console.size();
    while (end > 0) {
        std::size_t start = console.rfind('\n', end - 1);
        start = start == std::string_view::npos ? 0 : start + 1;
        std::string_view line = console.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        if (!line.empty() && !isSolverCounterLine(line)) return std::string(line);
        // start 0 means the first line has just been examined, so there is nothing before it.
        if (start == 0) break;
        end = start - 1;
    }
    return {};
}

}  // namespace velmora
