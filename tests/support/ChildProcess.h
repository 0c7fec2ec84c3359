#pragma once
// A function run in a forked copy of the test process, its stdout read here line by line:
// what a test needs a second process for (a second copy of the game, a player killed in the
// middle of a save, a user who may not write a folder). The child ends with _exit and the
// function's answer; it runs none of the parent's tear-down.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace bc::test {

class ChildProcess {
public:
    explicit ChildProcess(const std::function<int()>& body);
    // Kills and reaps a child that is still running.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line the child wrote to stdout, without its newline; nullopt once the child
    // closed its stdout, or after `timeoutSeconds`.
    std::optional<std::string> ReadLine(double timeoutSeconds = 120);
    void Signal(int signal);
    // Waits for the child's end: its exit code, or 128 + the signal that ended it.
    int Wait();

private:
    pid_t _pid = -1;
    int _out = -1;  // read end of the child's stdout
    std::string _buffer;
    std::optional<int> _result;
};

// Runs `body` as an unprivileged user when the test runs as root (who may write anywhere, so
// a read-only folder would not be read-only to it): the body's answer, or -1 when it could not
// be run.
int RunWithoutPrivileges(const std::function<int()>& body);

}  // namespace bc::test
