/*
 * Starts programs with posix_spawnp, either in the background or waited for. Both functions build
 * a null-terminated argv pointing into strings they own, spawn the child and then collect it with
 * waitpid. surecBaslat leaves the collecting to a detached thread and reports only whether the
 * spawn worked; calistirBekle collects on the calling thread and turns the wait status into an
 * exit code or -1.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "install/surec.h"

extern char** environ;

namespace tk::install {

bool surecBaslat(const std::string& program, const std::vector<std::string>& argumanlar) {
    std::vector<std::string> v;
    v.push_back(program);
    v.insert(v.end(), argumanlar.begin(), argumanlar.end());
    std::vector<char*> argv;
    // The pointers lead into v's strings, so v must be complete before this loop and stay
    // untouched until the spawn: growing it could move the strings.
    for (auto& s : v) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawnattr_t oz;
    posix_spawnattr_init(&oz);
    // The child starts its own session so it outlives us and never shares our terminal signals.
    posix_spawnattr_setflags(&oz, POSIX_SPAWN_SETSID);
    int h = posix_spawnp(&pid, program.c_str(), nullptr, &oz, argv.data(), environ);
    posix_spawnattr_destroy(&oz);
    if (h != 0) return false;
    // Reap it in the background so no zombie stays behind; nobody waits for the result.
    std::thread([pid] {
        int durum = 0;
        while (waitpid(pid, &durum, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

int calistirBekle(std::vector<std::string> v, const beklemeSecenekleri& s) {
    if (v.empty() || v[0].empty()) return -1;
    std::vector<char*> argv, envp;
    for (auto& a : v) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The copy gives envp writable strings, since s is const. A list that is present but empty
    // starts the child with no environment at all; only a missing list passes on environ.
    std::vector<std::string> ortam = s.ortam.value_or(std::vector<std::string>());
    for (auto& d : ortam) envp.push_back(d.data());
    envp.push_back(nullptr);
    posix_spawnattr_t oz;
    posix_spawnattr_init(&oz);
    if (s.yeniOturum) posix_spawnattr_setflags(&oz, POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (s.akislarBos)
        for (int fd : {0, 1, 2})
            posix_spawn_file_actions_addopen(&fa, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    pid_t pid = 0;
    const int h = posix_spawnp(&pid, v[0].c_str(), &fa, &oz, argv.data(), s.ortam ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&oz);
    if (h != 0) return -1;
    int durum = 0;
    if (!s.sure) {
        while (waitpid(pid, &durum, 0) < 0)
            if (errno != EINTR) return -1;
        // An exit with code 3 gives 3, while a death by signal gives -1.
        return WIFEXITED(durum) ? WEXITSTATUS(durum) : -1;
    }
    // The steady clock keeps the limit independent of changes to the system time.
    const auto son = std::chrono::steady_clock::now() + *s.sure;
    for (;;) {
        // WNOHANG returns 0 while the child still runs, which leads on to the limit check and a 10
        // ms sleep. Asking for the status before looking at the clock lets a child that has just
        // finished report its own result even when the limit has passed.
        const pid_t r = waitpid(pid, &durum, WNOHANG);
        if (r == pid) return WIFEXITED(durum) ? WEXITSTATUS(durum) : -1;
        if (r < 0 && errno != EINTR) return -1;
        if (std::chrono::steady_clock::now() >= son) {
            kill(pid, SIGKILL);
            // The killed child still has to be reaped, or it would stay behind as a zombie.
            while (waitpid(pid, &durum, 0) < 0 && errno == EINTR) {
            }
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace tk::install
