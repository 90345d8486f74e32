// A tiny HTTP server on loopback for the tests: records every request that reaches it and
// answers each with the reply it was given. Connections are closed after each answer.
#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
using soketT = SOCKET;
inline void soketKapat(soketT s) { closesocket(s); }
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
using soketT = int;
inline void soketKapat(soketT s) { ::close(s); }
#endif

namespace tk::test {

// A request as hizmet parsed it. baslik() compares names exactly, so ask for them in lower case.
struct gelenIstek {
    std::string ilkSatir;                                        // "GET /yol HTTP/1.1"
    std::vector<std::pair<std::string, std::string>> basliklar;  // names in lower case
    std::string govde;
    [[nodiscard]] std::string baslik(const std::string& ad) const {
        // With a repeated header the first one received wins.
        for (const auto& [a, d] : basliklar)
            if (a == ad) return d;
        // A missing header and one sent with an empty value both come back as an empty string.
        return {};
    }
};

class kayitSunucusu {
   public:
    // The whole answer, status line to body; Content-Length and Connection are added.
    std::string yanitSatiri = "HTTP/1.1 200 OK";
    // The worker thread reads the reply fields without taking m_, so set them before the request
    // is sent.
    std::vector<std::string> yanitBasliklari = {"Content-Type: application/json"};
    std::string yanitGovdesi = R"({"ok":true})";

    kayitSunucusu() {
#ifdef _WIN32
        // Winsock must be started before the first socket call.
        WSADATA w;
        WSAStartup(MAKEWORD(2, 2), &w);
#endif
        dinleyici_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname below reads back which one it
        // chose.
        a.sin_port = 0;
        ::bind(dinleyici_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(dinleyici_, 8);
        socklen_t n = sizeof a;
        ::getsockname(dinleyici_, reinterpret_cast<sockaddr*>(&a), &n);
        port_ = ntohs(a.sin_port);
        // Started last, in the constructor body: the listening socket is ready and the members
        // declared after is_ already exist when dongu runs.
        is_ = std::thread([this] { dongu(); });
    }
    ~kayitSunucusu() {
        // Set before the wake-up connection, so dongu sees it when accept returns. In the other
        // order the loop could go back to waiting and join would hang.
        bitti_ = true;
        // Wake the accept with a connection of our own.
        soketT s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<unsigned short>(port_));
        ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        soketKapat(s);
        // The worker still uses the listening socket and the members until it ends, so the join
        // comes before closing them.
        is_.join();
        soketKapat(dinleyici_);
    }
    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] std::string kok() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Returns a copy made under the lock, so the caller can go through it while new requests
    // arrive.
    [[nodiscard]] std::vector<gelenIstek> gelenler() {
        std::lock_guard k(m_);
        return gelenler_;
    }
    // Waits until n requests have arrived, at most five seconds; whether they did.
    bool bekle(std::size_t n) {
        std::unique_lock k(m_);
        // n counts from the server's start, not from this call: requests already recorded satisfy
        // the wait at once.
        return cv_.wait_for(k, std::chrono::seconds(5), [&] { return gelenler_.size() >= n; });
    }

   private:
    // Serves one connection at a time; later ones wait in the listen queue.
    void dongu() {
        for (;;) {
            soketT s = ::accept(dinleyici_, nullptr, nullptr);
            if (bitti_) {
                soketKapat(s);
                return;
            }
            hizmet(s);
            soketKapat(s);
        }
    }
    void hizmet(soketT s) {
        std::string al;
        char tampon[4096];
        std::size_t son = std::string::npos;
        // The headers may arrive in several pieces, so reading goes on until the blank line that
        // ends them.
        while ((son = al.find("\r\n\r\n")) == std::string::npos) {
            int n = static_cast<int>(::recv(s, tampon, sizeof tampon, 0));
            // A peer that closes before its headers end is neither recorded nor answered.
            if (n <= 0) return;
            al.append(tampon, static_cast<std::size_t>(n));
        }
        gelenIstek g;
        std::size_t i = al.find("\r\n");
        g.ilkSatir = al.substr(0, i);
        std::size_t uzunluk = 0;
        // For "GET / HTTP/1.1", "Host: a" and the blank line, i starts at 16 and son is 23; after
        // the one header i is 25 and the loop ends.
        for (i += 2; i < son;) {
            std::size_t j = al.find("\r\n", i);
            std::string satir = al.substr(i, j - i);
            auto k = satir.find(':');
            std::string ad = satir.substr(0, k);
            // The cast to unsigned char matters: tolower is undefined for negative values.
            for (char& c : ad) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::string deger = satir.substr(k + 1);
            while (!deger.empty() && deger.front() == ' ') deger.erase(0, 1);
            if (ad == "content-length") uzunluk = std::stoul(deger);
            g.basliklar.emplace_back(ad, deger);
            i = j + 2;
        }
        // The last recv may have brought part of the body along; only the remainder is read below.
        g.govde = al.substr(son + 4);
        while (g.govde.size() < uzunluk) {
            int n = static_cast<int>(::recv(s, tampon, sizeof tampon, 0));
            // A body cut short is still recorded, with the bytes that came.
            if (n <= 0) break;
            g.govde.append(tampon, static_cast<std::size_t>(n));
        }
        std::string y = yanitSatiri + "\r\n";
        for (const auto& b : yanitBasliklari) y += b + "\r\n";
        y += "Content-Length: " + std::to_string(yanitGovdesi.size()) + "\r\nConnection: close\r\n\r\n" + yanitGovdesi;
        {
            // Recorded before the answer is sent, so a client holding its reply already finds its
            // request in gelenler().
            std::lock_guard k(m_);
            gelenler_.push_back(std::move(g));
        }
        cv_.notify_all();
        ::send(s, y.data(), static_cast<int>(y.size()), 0);
    }
    soketT dinleyici_;
    int port_ = 0;
    std::atomic<bool> bitti_{false};
    std::thread is_;
    std::mutex m_;
    std::condition_variable cv_;
    // Guarded by m_: written by the worker, read by the test's thread.
    std::vector<gelenIstek> gelenler_;
};

}  // namespace tk::test
