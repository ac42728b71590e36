#pragma once
// A real HTTP server on 127.0.0.1 and a free port, run on its own thread for
// the length of a test. Handlers run on the server thread; every request is
// recorded (method, path, headers, body) for the test to inspect.
//
//   LocalHttpServer server;
//   server.http.Get("/ping", [](const httplib::Request&, httplib::Response& res) {
//       res.set_content("{}", "application/json");
//   });
//   server.Start();
//   ... eng::Http::Get(server.Url("/ping")) ...
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http.h"

struct RecordedRequest {
    std::string method;
    std::string path;
    httplib::Headers headers;
    std::string body;
    std::string Header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

class LocalHttpServer {
public:
    httplib::Server http;

    LocalHttpServer() {
        // One request per connection: stop() then need not wait out idle keep-alive sockets.
        http.set_keep_alive_max_count(1);
        // Recorded once the body is read and before the response is written,
        // so the record exists before the client can have the answer (a
        // logger runs only after the response is sent).
        http.set_post_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard lock(_mutex);
            _requests.push_back({req.method, req.path, req.headers, req.body});
        });
    }
    ~LocalHttpServer() { Stop(); }

    void Start() {
        port = http.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { http.listen_after_bind(); });
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!http.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        if (!_thread.joinable()) return;
        http.stop();
        _thread.join();
    }

    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    std::vector<RecordedRequest> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    size_t RequestCount() const {
        std::lock_guard lock(_mutex);
        return _requests.size();
    }
    // For a client that does not wait for the answer.
    bool WaitForRequests(size_t count, double seconds = 5.0) const {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (RequestCount() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return RequestCount() >= count;
    }

    int port = 0;

private:
    mutable std::mutex _mutex;
    std::vector<RecordedRequest> _requests;
    std::thread _thread;
};

// Polls the HTTP client until the operation is done or the real-time limit
// passes. Returns whether it finished in time.
inline bool PollUntilDone(const std::shared_ptr<eng::HttpOperation>& op, double seconds = 10.0) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!op->isDone && std::chrono::steady_clock::now() < deadline) {
        eng::Http::Poll();
        if (!op->isDone) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return op->isDone;
}
