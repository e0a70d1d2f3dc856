/*
 * Starts a PHP server with the given php.ini settings and waits until its port accepts
 * connections, then sends it single HTTP/1.0 requests. The constructor fills port_, pid_ and
 * started_, and every later call reads them: Running, Get and Post all reach the server through
 * Connect on port_. Each request opens a new connection, sends the request, reads until the server
 * closes, and splits the reply into status and body. The destructor ends the server's whole
 * process group and waits for the php process.
 */
#pragma once
// PHP's built-in web server on a free local port, serving one folder, with a small HTTP client.
// No php on the machine is a failure: the collecting script must be tried, never skipped.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace tesmora::test {

class PhpServer {
public:
    // Settings are php.ini lines ("post_max_size=1K") given to the server.
    explicit PhpServer(const std::filesystem::path& root, int workers = 1, const std::vector<std::string>& settings = {}) {
        port_ = FreePort();
        const std::string address = "127.0.0.1:" + std::to_string(port_);
        const std::string rootText = root.string();
        // "-n" loads no php.ini, so only the "-d" settings apply.
        std::vector<std::string> arguments = {"php", "-n"};
        // Each setting becomes a pair: {"post_max_size=1K"} gives "-d post_max_size=1K", placed
        // before "-S".
        for (const std::string& setting : settings) arguments.insert(arguments.end(), {"-d", setting});
        arguments.insert(arguments.end(), {"-S", address, "-t", rootText});
        std::vector<char*> argv;
        // argv points into the strings of arguments, which must not change until the spawn has
        // run.
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment;
        for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
        // The child gets the parent's environment plus PHP_CLI_SERVER_WORKERS, which the built-in
        // server reads as its worker count.
        environment.push_back("PHP_CLI_SERVER_WORKERS=" + std::to_string(workers));
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // All three standard streams go to /dev/null, so server output never mixes with test
        // output.
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        // Its own process group, so that the workers end with it.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        // Group 0 makes the child's pid its group id, which lets the destructor signal -pid_.
        posix_spawnattr_setpgroup(&attributes, 0);
        // php is looked up on PATH. When the spawn fails, started_ stays false, the wait below is
        // skipped and Running reports false.
        started_ = ::posix_spawnp(&pid_, "php", &actions, &attributes, argv.data(), envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        // The server answers once it listens; the bound is far beyond that on a busy machine.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Checks about every 50 ms, stopping at the first successful connect or at the deadline.
        while (started_ && !Reachable() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~PhpServer() {
        // Without a spawned process there is nothing to signal or reap.
        if (!started_) return;
        ::kill(-pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    PhpServer(const PhpServer&) = delete;
    PhpServer& operator=(const PhpServer&) = delete;

    bool Running() const { return started_ && Reachable(); }

    struct Answer {
        int Status = 0;
        std::string Body;
    };
    Answer Post(const std::string& path, const std::string& body,
                const std::string& contentType = "application/x-www-form-urlencoded") const {
        // HTTP/1.0 has the server close the connection after its reply, and that close ends the
        // read loop in Request.
        return Request("POST " + path + " HTTP/1.0\r\nHost: localhost\r\nContent-Type: " + contentType +
                       "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    }
    Answer Get(const std::string& path) const { return Request("GET " + path + " HTTP/1.0\r\nHost: localhost\r\n\r\n"); }

private:
    // Binding to port 0 makes the kernel choose a free loopback port. The socket is closed again
    // so php can bind that port.
    static int FreePort() {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(s);
        return ntohs(address.sin_port);
    }
    int Connect() const {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A refused connect returns -1, which Reachable and Request take as "not listening".
        if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(s);
            return -1;
        }
        return s;
    }
    bool Reachable() const {
        const int s = Connect();
        if (s < 0) return false;
        ::close(s);
        return true;
    }
    Answer Request(const std::string& request) const {
        Answer answer;
        const int s = Connect();
        // If the server cannot be reached, the answer keeps Status 0 and an empty body.
        if (s < 0) return answer;
        for (std::size_t sent = 0; sent < request.size();) {
            // MSG_NOSIGNAL turns a send to a closed peer into an error instead of a SIGPIPE that
            // would end the test process.
            const ssize_t n = ::send(s, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        std::string reply;
        char buffer[4096];
        // Reads until recv returns 0 (the server closed) or an error occurs.
        for (ssize_t n; (n = ::recv(s, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, static_cast<std::size_t>(n));
        ::close(s);
        // In "HTTP/1.1 200 OK", the characters at offsets 9 to 11 are "200". A reply of 12 bytes
        // or fewer leaves Status 0.
        if (reply.size() > 12) answer.Status = std::atoi(reply.substr(9, 3).c_str());
        const std::size_t bodyStart = reply.find("\r\n\r\n");
        // The body is everything after the first blank line. Without one, Body stays empty.
        if (bodyStart != std::string::npos) answer.Body = reply.substr(bodyStart + 4);
        return answer;
    }

    int port_ = 0;
    pid_t pid_ = 0;
    bool started_ = false;
};

}  // namespace tesmora::test
