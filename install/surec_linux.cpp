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

}  // namespace tk::install
