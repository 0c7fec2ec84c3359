/*
 * Forks the test process to run a function, with the child's stdout led back through a pipe. The
 * parent keeps the pid and the pipe's read end; ReadLine collects bytes from that end in a buffer
 * and cuts lines from it. Wait reaps the child once and stores the result, which Signal and the
 * destructor check so that they never signal a pid that has already been reaped.
 */
#include "support/ChildProcess.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>

namespace bc::test {

ChildProcess::ChildProcess(const std::function<int()>& body)
{
    int fds[2];
    if (pipe(fds) != 0) return;
    // Text still in the stdio buffers would be copied by the fork and come out twice, the child's
    // copy going into the pipe as if the body had printed it.
    std::fflush(stdout);
    std::fflush(stderr);
    _pid = fork();
    if (_pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        close(fds[1]);
        const int code = body();
        // _exit does not flush stdio, so without this the body's last lines could be lost.
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(code);
    }
    // While the parent held a write end open, read would never report end of file after the child
    // closed its own.
    close(fds[1]);
    _out = fds[0];
}

ChildProcess::~ChildProcess()
{
    if (_pid > 0 && !_result) {
        kill(_pid, SIGKILL);
        Wait();
    }
    if (_out >= 0) close(_out);
}

std::optional<std::string> ChildProcess::ReadLine(double timeoutSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        // The buffer is searched before the clock is checked, so lines that arrived together in
        // one chunk are handed out by later calls without polling, even with a timeout of 0.
        if (const auto newline = _buffer.find('\n'); newline != std::string::npos) {
            std::string line = _buffer.substr(0, newline);
            _buffer.erase(0, newline + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (_out < 0 || left.count() <= 0) return std::nullopt;
        pollfd p{_out, POLLIN, 0};
        // A timeout or an interrupted poll goes round again; the deadline check above decides when
        // to give up.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[4096];
        const ssize_t n = read(_out, chunk, sizeof chunk);
        if (n <= 0) return std::nullopt;
        _buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

void ChildProcess::Signal(int signal)
{
    if (_pid > 0 && !_result) kill(_pid, signal);
}

int ChildProcess::Wait()
{
    if (_result) return *_result;
    if (_pid <= 0) return -1;
    int status = 0;
    if (waitpid(_pid, &status, 0) != _pid) return -1;
    // An exit code of 3 gives 3; a child ended by SIGKILL, signal 9, gives 137.
    _result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return *_result;
}

int RunWithoutPrivileges(const std::function<int()>& body)
{
    if (geteuid() != 0) return body();
    // The ids are dropped in a child because a process that gives up root with setuid cannot take
    // it back. The group goes first: after setuid the process may no longer change it.
    ChildProcess child([&] {
        // "nobody": may read and search the temp folders, owns none of them.
        if (setgid(65534) != 0 || setuid(65534) != 0) return 250;
        return body();
    });
    return child.Wait();
}

}  // namespace bc::test
