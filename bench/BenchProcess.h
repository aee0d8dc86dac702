#pragma once
// A program a benchmark runs as a process of its own, one of its outputs read
// through a pipe (the other goes to /dev/null).

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace benchprocess {

inline bool waitReadable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

class Child {
public:
    // Starts args[0] with `stream` (STDOUT_FILENO or STDERR_FILENO) on the pipe.
    Child(const std::vector<std::string>& args, int stream) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, fds[1], stream);
        posix_spawn_file_actions_addopen(&files, stream == STDOUT_FILENO ? STDERR_FILENO : STDOUT_FILENO,
                                         "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~Child() {
        if (pid_ > 0) finish(true);
        if (out_ >= 0) ::close(out_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }

    // Appends what the pipe brings within `ms` to `text`; false once the pipe is closed or quiet.
    bool read(std::string& text, int ms) {
        char buffer[4096];
        if (out_ < 0 || !waitReadable(out_, ms)) return false;
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n <= 0) return false;
        text.append(buffer, static_cast<size_t>(n));
        return true;
    }

    // Waits for the process (ended first when `kill`); its exit code, or -1.
    int finish(bool kill = false) {
        if (pid_ <= 0) return -1;
        if (kill) ::kill(pid_, SIGKILL);
        int status = 0;
        const bool waited = ::waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        return waited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

}  // namespace benchprocess
