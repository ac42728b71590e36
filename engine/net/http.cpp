/*
 * Runs HTTP requests on one shared libcurl multi handle without blocking the caller. Send checks a
 * request and either stores a prepared curl handle in the transfer table or puts the operation on
 * the refused list. Poll settles refusals and aborts, lets curl move data through OnBody and
 * OnHeader into the operation, and has Finish record the result. Completion handlers run last,
 * once the tables are up to date. The shared state has no lock, so these calls belong on one
 * thread.
 */
#include "engine/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "engine/core/engine.h"

namespace eng {

const char* ToString(HttpResult result) {
    switch (result) {
    case HttpResult::InProgress: return "in progress";
    case HttpResult::Finished: return "finished";
    case HttpResult::Error: return "error";
    case HttpResult::Aborted: return "aborted";
    case HttpResult::ConnectionTimedOut: return "connection timed out";
    case HttpResult::TimedOut: return "timed out";
    }
    return "?";
}

// Names that differ only in case sort as equal, so Content-Type and content-type share one map
// entry.
bool HttpHeaderLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // The casts matter: tolower is undefined for a negative char, which a byte above 127 can
        // be.
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<std::string> HttpOperation::Header(std::string_view name) const {
    auto it = headers.find(name);
    if (it == headers.end() || it->second.empty()) return std::nullopt;
    return it->second.front();
}

namespace {

// curl keeps raw pointers to this object, its error buffer and the request body while the transfer
// runs. It therefore lives behind a unique_ptr and must not be freed before its handle is
// detached.
struct Transfer {
    std::shared_ptr<HttpOperation> op;
    HttpRequest request;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    size_t maxBytes = 0;
    bool tooLarge = false;
};

// Frame hook so requests advance while the engine loop runs.
class HttpPoller : public System {
public:
    void Run(Phase) override { Http::Poll(); }
};

struct HttpState {
    CURLM* multi = nullptr;
    uint64_t nextId = 0;
    std::unordered_map<uint64_t, std::unique_ptr<Transfer>> transfers;
    // Refused before start; completed on the next Poll so callers never see
    // a handler run inside Send.
    std::vector<std::pair<std::shared_ptr<HttpOperation>, std::string>> refused;
    HttpPoller poller;

    HttpState() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    // Each easy handle must leave the multi handle before either is cleaned up. Unfinished
    // operations are not completed here, so their handlers do not run.
    ~HttpState() {
        for (auto& [id, t] : transfers) {
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
            curl_slist_free_all(t->headerList);
        }
        transfers.clear();
        curl_multi_cleanup(multi);
        // curl_global_cleanup is left to process exit: other statics may still use curl.
    }
};

HttpState& S() {
    static HttpState s;
    return s;
}

// A CR or LF inside a value would end its header line early and start another one.
bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // With a limit of 10 and 8 bytes stored, a chunk of 2 still fits, while a chunk of 3 is
    // dropped whole and sets tooLarge for Finish to explain.
    if (t->op->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    t->op->body.append(data, n);
    return n;
}

// curl calls this once per header line, including the status line and the closing blank line. Each
// path returns n, since another count would make curl fail the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        // A new status line (after 100 Continue, say): only the last response's headers count.
        t->op->headers.clear();
        return n;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return n;
    std::string name(line.substr(0, colon));
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    t->op->headers[name].emplace_back(value);
    return n;
}

// Rounds to the nearest millisecond but keeps a tiny positive limit at 1, because 0 makes Send
// leave the option unset: 1.5 gives 1500 and 0.0002 gives 1.
long Millis(double seconds) { return seconds > 0.0 ? std::max(1L, long(seconds * 1000.0 + 0.5)) : 0L; }

void EnsurePolled() {
    // Engine::Shutdown forgets systems, so check on every send.
    auto& s = S();
    if (!Engine::HasSystem(&s.poller)) Engine::AddSystem(Phase::Update, &s.poller);
}

// Must run before Release, as it still queries the easy handle. The status is read for failures
// too, so a response cut off for its size keeps its status code.
void Finish(Transfer& t, CURLcode code) {
    HttpOperation& op = *t.op;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    op.status = status;
    if (op.AbortRequested()) {
        op.result = HttpResult::Aborted;
        return;
    }
    if (code == CURLE_OK) {
        op.result = HttpResult::Finished;
        return;
    }
    op.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
    if (code == CURLE_OPERATION_TIMEDOUT) {
        curl_off_t connectTime = 0;
        curl_easy_getinfo(t.easy, CURLINFO_CONNECT_TIME_T, &connectTime);
        // The connect time stays 0 until a TCP connection is made, which tells a connect time-out
        // from a later one.
        op.result = connectTime == 0 ? HttpResult::ConnectionTimedOut : HttpResult::TimedOut;
    } else {
        if (t.tooLarge) op.error = "response larger than " + std::to_string(t.maxBytes) + " bytes";
        op.result = HttpResult::Error;
    }
}

// The order counts: leave the multi handle, free the easy handle, then free the header list, which
// curl uses without copying.
void Release(HttpState& s, Transfer& t) {
    curl_multi_remove_handle(s.multi, t.easy);
    curl_easy_cleanup(t.easy);
    curl_slist_free_all(t.headerList);
    t.easy = nullptr;
    t.headerList = nullptr;
}

} // namespace

void HttpOperation::Abort() {
    if (isDone) return;
    // Only a flag: the transfer tables stay untouched until the next Poll, so a completion handler
    // can call this too.
    _abortRequested = true;
}

std::shared_ptr<HttpOperation> Http::Send(HttpRequest request) {
    auto& s = S();
    auto op = std::make_shared<HttpOperation>();
    op->_id = ++s.nextId;
    EnsurePolled();

    std::string refusal;
    if (request.url.empty()) refusal = "empty address";
    else if (HasLineBreak(request.url) || HasLineBreak(request.method) || request.method.empty())
        refusal = "bad address or method";
    // A colon in a name would move the point where name and value are split. This check comes
    // last, so its message replaces an earlier one.
    for (auto& [name, value] : request.headers)
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos)
            refusal = "bad request header";
    if (!refusal.empty()) {
        s.refused.emplace_back(op, refusal);
        return op;
    }

    auto t = std::make_unique<Transfer>();
    t->op = op;
    t->request = std::move(request);
    t->maxBytes = t->request.maxResponseBytes;
    t->easy = curl_easy_init();
    if (!t->easy) {
        s.refused.emplace_back(op, "no transfer handle");
        return op;
    }
    CURL* e = t->easy;
    const HttpRequest& r = t->request;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    if (long ms = Millis(r.connectTimeoutSeconds)) curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
    if (long ms = Millis(r.timeoutSeconds)) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
    if (r.method == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else {
        if (r.method == "POST") curl_easy_setopt(e, CURLOPT_POST, 1L);
        else curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        // curl does not copy the body, so the pointer must refer to the request held by the
        // transfer. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.body.size()));
    }
    // No "Expect: 100-continue" round trip for larger bodies; the services answer at once.
    t->headerList = curl_slist_append(t->headerList, "Expect:");
    for (auto& [name, value] : r.headers) {
        // To curl, a name with a bare colon removes a header, while a semicolon sends it empty.
        // X-Flag without a value therefore becomes "X-Flag;".
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        t->headerList = curl_slist_append(t->headerList, line.c_str());
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);

    if (curl_multi_add_handle(s.multi, e) != CURLM_OK) {
        curl_easy_cleanup(e);
        curl_slist_free_all(t->headerList);
        s.refused.emplace_back(op, "transfer not accepted");
        return op;
    }
    // Moving the unique_ptr leaves the Transfer at the same address, so the pointers given to curl
    // still hold.
    s.transfers.emplace(op->_id, std::move(t));
    return op;
}

std::shared_ptr<HttpOperation> Http::Get(std::string url, double connectTimeoutSeconds, double timeoutSeconds) {
    HttpRequest r;
    r.url = std::move(url);
    r.connectTimeoutSeconds = connectTimeoutSeconds;
    r.timeoutSeconds = timeoutSeconds;
    return Send(std::move(r));
}

void Http::Poll() {
    auto& s = S();
    // Holds its own references, because erasing a transfer drops the one in the table.
    std::vector<std::shared_ptr<HttpOperation>> done;

    for (auto& [op, why] : s.refused) {
        op->result = op->AbortRequested() ? HttpResult::Aborted : HttpResult::Error;
        op->error = why;
        done.push_back(op);
    }
    s.refused.clear();

    // Aborts first, so an aborted transfer never reports a late success.
    for (auto it = s.transfers.begin(); it != s.transfers.end();) {
        Transfer& t = *it->second;
        if (t.op->AbortRequested()) {
            t.op->result = HttpResult::Aborted;
            Release(s, t);
            done.push_back(t.op);
            it = s.transfers.erase(it);
        } else {
            ++it;
        }
    }

    if (!s.transfers.empty()) {
        int running = 0;
        curl_multi_perform(s.multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(s.transfers.begin(), s.transfers.end(),
                                   [&](auto& p) { return p.second->easy == msg->easy_handle; });
            if (it == s.transfers.end()) continue;
            Transfer& t = *it->second;
            // The message belongs to curl and may vanish once its handle is removed, so the result
            // is read before Release.
            Finish(t, msg->data.result);
            Release(s, t);
            done.push_back(t.op);
            s.transfers.erase(it);
        }
    }

    // Handlers may send new requests; the tables are settled by now.
    for (auto& op : done) op->Complete();
}

// Inside a completion handler, the operations finished by that same Poll are no longer counted.
size_t Http::ActiveCount() { return S().transfers.size() + S().refused.size(); }

// Flags only what is in the tables now; a request sent later, even before the next Poll, is
// unaffected.
void Http::AbortAll() {
    auto& s = S();
    for (auto& [id, t] : s.transfers) t->op->_abortRequested = true;
    for (auto& [op, why] : s.refused) op->_abortRequested = true;
}

} // namespace eng
