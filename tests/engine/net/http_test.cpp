/*
 * Exercises the HTTP client against a server on the local machine. Get and Send return an
 * operation at once, and it completes during a later Http::Poll, which is driven here by
 * PollUntilDone, by the test itself or by the engine loop. The operation then holds a result that
 * says how the exchange ended, separate from the HTTP status the server sent. Client state is
 * static, so the fixture drains it after each of its tests.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/net/http.h"
#include "support/local_http_server.h"

using namespace eng;

namespace {

struct HttpFixture : testing::Test {
    LocalHttpServer server;
    void SetUp() override {
        server.http.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            // set_header adds rather than replaces, so the response carries X-Tag twice.
            res.set_header("X-Tag", "one");
            res.set_header("X-Tag", "two");
            res.set_content("hello body", "text/plain");
        });
        server.http.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "application/octet-stream");
        });
        server.http.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("<html>oops</html>", "text/html");
        });
        server.http.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // 700 ms is well over the 0.2 s total limit of the timeout test, and long enough for
            // the abort test to cancel before an answer exists.
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            res.set_content("late", "text/plain");
        });
        server.http.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "text/plain");
        });
        server.Start();
        // The tests build their addresses from this port, so they cannot run without one.
        ASSERT_GT(server.port, 0);
    }
    void TearDown() override {
        // Aborting does not complete an operation by itself; the Poll that follows does. In this
        // order nothing is left in the client for the next test, and the server is still alive
        // while it happens.
        Http::AbortAll();
        Http::Poll();
    }
};

TEST_F(HttpFixture, GetGivesStatusBodyAndEveryHeaderValue) {
    // The two numbers are the connect limit and the total limit, both in seconds.
    auto op = Http::Get(server.Url("/hello"), 5, 10);
    EXPECT_FALSE(op->isDone) << "Send never completes by itself";
    ASSERT_TRUE(PollUntilDone(op));
    EXPECT_EQ(op->result, HttpResult::Finished);
    EXPECT_EQ(op->status, 200);
    EXPECT_TRUE(op->IsSuccessStatus());
    EXPECT_EQ(op->body, "hello body");
    ASSERT_TRUE(op->headers.count("x-tag")) << "header names ignore case";
    // Repeated headers are kept as separate values in the order sent, and the lookup matches
    // although the case differs from both the server's spelling and the line above.
    EXPECT_EQ(op->headers.at("X-TAG"), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(op->Header("content-type").value_or(""), "text/plain");
    EXPECT_FALSE(op->Header("X-Missing").has_value());
}

TEST_F(HttpFixture, PostSendsTheRawBodyAndHeadersAsGiven) {
    HttpRequest r;
    r.method = "POST";
    r.url = server.Url("/echo");
    // The length is given because the text holds a zero byte: 14 bytes of JSON, the zero and
    // "tail" make 19. Without it the string would stop after 14 and the test would not cover
    // binary bodies.
    r.body = std::string("{\"text\":\"h\xC3\xA9\"}\0tail", 19);
    r.headers = {{"Content-Type", "application/json; charset=UTF-8"}, {"Authorization", "Bearer abc"}};
    auto op = Http::Send(r);
    ASSERT_TRUE(PollUntilDone(op));
    EXPECT_EQ(op->result, HttpResult::Finished);
    EXPECT_EQ(op->body, r.body) << "binary-safe both ways";
    ASSERT_TRUE(server.WaitForRequests(1));
    auto req = server.Requests().at(0);
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.Header("Content-Type"), "application/json; charset=UTF-8");
    EXPECT_EQ(req.Header("Authorization"), "Bearer abc");
    EXPECT_EQ(req.Header("Expect"), "") << "no 100-continue round trip";
}

TEST_F(HttpFixture, AnErrorPageIsFinishedWithItsStatus) {
    auto op = Http::Get(server.Url("/broken"), 5, 10);
    ASSERT_TRUE(PollUntilDone(op));
    // Finished means that an answer arrived, whatever its status. Callers need IsSuccessStatus()
    // as well to tell a 500 from a 200.
    EXPECT_EQ(op->result, HttpResult::Finished);
    EXPECT_EQ(op->status, 500);
    EXPECT_FALSE(op->IsSuccessStatus());
    EXPECT_EQ(op->body, "<html>oops</html>");
}

TEST_F(HttpFixture, TotalLimitEndsASlowAnswerAsTimedOut) {
    auto op = Http::Get(server.Url("/slow"), 5, 0.2);
    ASSERT_TRUE(PollUntilDone(op, 5));
    EXPECT_EQ(op->result, HttpResult::TimedOut) << op->error;
    EXPECT_TRUE(op->body.empty());
}

TEST_F(HttpFixture, RefusedConnectionIsAnError) {
    // The port is read before the server stops; with nobody listening there any more, the
    // connection is refused. No response arrives, so the status stays 0.
    int port = server.port;
    server.Stop();
    auto op = Http::Get("http://127.0.0.1:" + std::to_string(port) + "/hello", 2, 5);
    ASSERT_TRUE(PollUntilDone(op));
    EXPECT_EQ(op->result, HttpResult::Error);
    EXPECT_EQ(op->status, 0);
    EXPECT_FALSE(op->error.empty());
}

TEST_F(HttpFixture, BodyOverTheCapIsAnError) {
    HttpRequest r;
    r.url = server.Url("/big");
    // The page is 4096 bytes long, so it crosses this cap while being received.
    r.maxResponseBytes = 1000;
    auto op = Http::Send(r);
    ASSERT_TRUE(PollUntilDone(op));
    EXPECT_EQ(op->result, HttpResult::Error);
    EXPECT_NE(op->error.find("larger than 1000"), std::string::npos) << op->error;
    EXPECT_LE(op->body.size(), 1000u);
}

TEST_F(HttpFixture, AbortCompletesOnTheNextPollAndNeverReportsALateAnswer) {
    auto op = Http::Get(server.Url("/slow"), 5, 10);
    int handlerRuns = 0;
    op->OnCompleted([&] { ++handlerRuns; });
    // This first Poll comes before the abort, so the request has been handed to the client and is
    // not just waiting to start.
    Http::Poll();
    op->Abort();
    // Abort() does not call handlers from inside itself, so a caller may abort without its own
    // completion code running in the middle of it. The next Poll runs the handler, once.
    EXPECT_EQ(handlerRuns, 0);
    Http::Poll();
    EXPECT_EQ(handlerRuns, 1);
    EXPECT_EQ(op->result, HttpResult::Aborted);
    EXPECT_EQ(Http::ActiveCount(), 0u);
}

TEST_F(HttpFixture, RequestsWithLineBreaksInHeadersAreRefusedBeforeSending) {
    // Header injection: a value with CR/LF must never reach the wire.
    struct Case { const char* name; const char* value; };
    // The cases are a line break in the value, a line break in the name, and a colon in the name,
    // which would shift where the name ends and the value begins.
    for (Case c : {Case{"X-Evil", "a\r\nHost: other"}, Case{"Bad\nName", "v"}, Case{"Colon:Name", "v"}}) {
        HttpRequest r;
        r.url = server.Url("/hello");
        r.headers = {{c.name, c.value}};
        auto op = Http::Send(r);
        EXPECT_FALSE(op->isDone) << "completes on Poll, not inside Send";
        ASSERT_TRUE(PollUntilDone(op));
        EXPECT_EQ(op->result, HttpResult::Error) << c.name;
    }
    // Gives a request that did slip out time to arrive; a count taken at once could be zero merely
    // because it was early.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(HttpFixture, OnlyHttpAddressesAreFetched) {
    auto op = Http::Get("file:///etc/hostname", 1, 2);
    ASSERT_TRUE(PollUntilDone(op));
    EXPECT_EQ(op->result, HttpResult::Error);
    // The empty body shows that nothing of the local file was handed back.
    EXPECT_TRUE(op->body.empty());
}

// A listening socket whose accept queue is full drops new SYNs, so a
// connect never completes: the connect limit must end the request.
TEST(HttpConnect, ConnectLimitGivesConnectionTimedOut) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    // sin_port stays 0, so bind picks a free port; getsockname then reads back which one.
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ASSERT_EQ(listen(fd, 0), 0);
    // Fill the queue with connections that are never accepted.
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking sockets let connect return at once. A blocking one would hang this loop as
        // soon as the queue is full.
        int c = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        fillers.push_back(c);
    }
    // Lets the kernel settle the loopback handshakes so that the queue is full before the client
    // tries.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    // The connect limit of 0.3 s runs out long before the total limit of 5 s, so the result must
    // be ConnectionTimedOut and not TimedOut.
    auto op = Http::Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/", 0.3, 5);
    ASSERT_TRUE(PollUntilDone(op, 5));
    EXPECT_EQ(op->result, HttpResult::ConnectionTimedOut) << op->error;
    for (int c : fillers) close(c);
    close(fd);
}

// In the engine loop the client is polled every frame; a routine that awaits
// the operation resumes once it is done.
class Fetcher : public Component {
public:
    std::string url;
    std::string got;
    bool finished = false;
    Routine Fetch() {
        auto op = Http::Get(url, 5, 10);
        // The routine is suspended here until the operation is done, so the body is read after it
        // is complete.
        co_await op;
        got = op->body;
        // Set last, because the test loop stops on this flag and then reads got.
        finished = true;
    }
};

TEST_F(HttpFixture, EngineLoopPollsForRoutines) {
    Engine::Init({});
    auto* go = GameObject::Create("Fetcher");
    auto* f = go->AddComponent<Fetcher>();
    // Set before Fetch() is started, since the routine reads the member for its request.
    f->url = server.Url("/hello");
    f->StartRoutine(f->Fetch());
    // A real-time deadline makes a routine that never resumes fail the test instead of hanging it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!f->finished && std::chrono::steady_clock::now() < deadline) {
        // The test never calls Http::Poll itself; stepping the engine is what moves the request
        // along.
        Engine::Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(f->finished);
    EXPECT_EQ(f->got, "hello body");
    Engine::Shutdown();
}

} // namespace
