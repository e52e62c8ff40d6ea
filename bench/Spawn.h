#pragma once
// Runs a program as a child process with this one's environment (less some variables, plus
// others) and gives what it printed, and starts an Xvfb of its own; the launch and hitch benches
// start the game this way.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace benchspawn {

inline double monoMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// Starts the program; its standard output goes to `outFd` unless that is -1. Variables whose
// names start with one of `drop` are left out of its environment. 0 when it could not start.
inline pid_t start(const char* path, const std::vector<std::string>& args,
                   const std::vector<std::string>& drop, const std::vector<std::string>& extraEnv,
                   int outFd = -1) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        bool keep = true;
        for (const auto& d : drop) keep = keep && v.rfind(d, 0) != 0;
        if (keep) env.push_back(v);
    }
    for (const auto& v : extraEnv) env.push_back(v);
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStore = args;
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (outFd >= 0) posix_spawn_file_actions_adddup2(&fa, outFd, 1);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, path, &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : 0;
}

// Runs the program to its end and gives its standard output; `status` is waitpid's (-1 when
// it could not be started).
inline std::string runChild(const char* path, const std::vector<std::string>& args,
                            const std::vector<std::string>& drop,
                            const std::vector<std::string>& extraEnv, int& status) {
    status = -1;
    int fds[2];
    if (pipe(fds) != 0) return {};
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const pid_t pid = start(path, args, drop, extraEnv, fds[1]);
    close(fds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; pid && (n = read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    if (pid) waitpid(pid, &status, 0);
    return out;
}

// An Xvfb of our own, on a display it picks itself. Two servers that start at once can both
// reach for the same free display, and the loser exits: it is started again.
struct OwnXvfb {
    pid_t pid = 0;
    std::string display;
    OwnXvfb() {
        for (int attempt = 0; attempt < 5 && display.empty(); ++attempt) start();
    }
    void start() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1200x2000x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buf[32] = {};
        const ssize_t n = read(fds[0], buf, sizeof buf - 1);
        close(fds[0]);
        if (n > 0) {
            display = ":" + std::to_string(std::atoi(buf));
        } else if (pid > 0) {
            waitpid(pid, nullptr, 0);
            pid = 0;
        }
    }
    ~OwnXvfb() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

}  // namespace benchspawn
