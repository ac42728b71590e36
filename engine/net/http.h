#pragma once
// HTTP client over libcurl, polled on the main thread.
//
//   auto op = eng::Http::Send({.method = "GET", .url = url, .connectTimeoutSeconds = 10});
//   co_await op;                       // or op->OnCompleted(...)
//   if (op->result == eng::HttpResult::Finished && op->IsSuccessStatus()) use(op->body);
//
// Nothing blocks: Send only queues the transfer. Http::Poll advances every
// transfer without waiting and completes the finished ones; the engine runs it
// once per frame in the Update phase (Send registers the poller), and tests
// without the loop may call it themselves. Completion handlers run inside Poll,
// on the main thread, never inside Send - even a request refused up front
// (bad URL, a header with a line break) completes on the next Poll.
//
// Final states: Finished means a response arrived, whatever its status code
// (a 500 page is Finished with status 500; callers check the status).
// ConnectionTimedOut: no connection within the connect limit; TimedOut: the
// total limit ran out after connecting; Error: anything else (refused,
// unresolved, protocol error, body over the size cap); Aborted: Abort() or
// AbortAll().
//
// Only http and https are allowed; redirects are not followed. Request
// headers and bodies are never logged here (they may carry tokens).
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/routine.h"

namespace eng {

enum class HttpResult { InProgress, Finished, Error, Aborted, ConnectionTimedOut, TimedOut };
const char* ToString(HttpResult result);

// Header names compare without regard to case.
struct HttpHeaderLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};
// Every value of a repeated header, in arrival order.
using HttpHeaders = std::map<std::string, std::vector<std::string>, HttpHeaderLess>;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;                    // sent for any method other than GET
    double connectTimeoutSeconds = 0.0;  // 0: libcurl's default (300 s)
    double timeoutSeconds = 0.0;         // 0: no total limit
    size_t maxResponseBytes = 8u << 20;  // a larger body ends the request as Error
};

class HttpOperation : public AsyncOperation {
public:
    HttpResult result = HttpResult::InProgress;
    long status = 0;        // HTTP status of the final response, 0 without one
    std::string body;       // response body (may hold binary data)
    HttpHeaders headers;    // headers of the final response
    std::string error;      // why it ended as Error or timed out (no request data)

    bool IsSuccessStatus() const { return status >= 200 && status < 300; }
    // First value of a response header, or nullopt.
    std::optional<std::string> Header(std::string_view name) const;
    // Ends the transfer; completes as Aborted on the next Poll. No effect
    // once the operation is done.
    void Abort();

    bool AbortRequested() const { return _abortRequested; }
    uint64_t Id() const { return _id; }

private:
    friend class Http;
    uint64_t _id = 0;
    bool _abortRequested = false;
};

class Http {
public:
    static std::shared_ptr<HttpOperation> Send(HttpRequest request);
    static std::shared_ptr<HttpOperation> Get(std::string url, double connectTimeoutSeconds = 0.0,
                                              double timeoutSeconds = 0.0);
    // Advances transfers without blocking and completes the finished ones.
    static void Poll();
    // Transfers not yet completed.
    static size_t ActiveCount();
    // Aborts every transfer; they complete as Aborted on the next Poll.
    static void AbortAll();
};

} // namespace eng
