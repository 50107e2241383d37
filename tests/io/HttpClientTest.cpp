/*
 * Runs HttpClient against real servers on the loopback address. send() only queues a request with
 * its completion; the answer is delivered while poll() runs, so the tests alternate poll() with
 * short wait() calls up to a deadline. Failures, cancellation and destruction of the client also
 * reach the caller through the completion, once per request. The last test starts a TLS server
 * with a self-signed certificate, which the client must refuse.
 */
#include "engine/io/HttpClient.h"

#include "engine/core/Engine.h"

#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <httplib.h>
#include <mutex>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// A server on 127.0.0.1 and an ephemeral port, on its own thread. "/slow" holds its
// answer until the test ends, so the client's time-out fires first.
class LoopbackServer {
public:
    LoopbackServer() {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Test", "yes");
            res.set_content("hello body", "text/plain");
        });
        // The echo routes send back what the server received, so the tests can check what really
        // went over the wire.
        server_.Get("/echo-header", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Token"), "text/plain");
        });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Content-Type", req.get_header_value("Content-Type"));
            res.set_header("X-Name", req.get_param_value("name"));
            res.set_content(req.body, "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // The ten-second cap lets the handler return even if it is not released. The predicate
            // also covers a release that happened before the wait began.
            released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        // Binding happens in the constructor's own thread, so the port is known before url() can
        // be called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Connections queue from the bind on; waiting for the accept loop only makes sure
        // that stop() in the destructor finds it running.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The deadline turns a server that fails to start into failing tests instead of an endless
        // loop.
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
    }
    // The order matters: a handler still held in "/slow" has to be let go first, or join() would
    // have to wait for it until its cap runs out.
    ~LoopbackServer() {
        {
            // The flag changes under the mutex so that a handler between its check and its sleep
            // cannot miss the wake-up.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    // Guarded by mutex_, as the test thread writes it and a server thread reads it.
    bool release_ = false;
};

// A loopback port with nothing listening on it.
int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The port stays 0, which asks the system to pick a free one; getsockname() then tells which
    // it was. listen() is not called, so connections to it are refused.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // The socket address holds the port in network byte order.
    return ntohs(address.sin_port);
}

class HttpClientTest : public ::testing::Test {
protected:
    // Sends and polls, as frames would, until the one completion arrives.
    HttpResponse run(HttpRequest request) {
        int calls = 0;
        HttpResponse result;
        client.send(std::move(request), [&](const HttpResponse& r) {
            ++calls;
            result = r;
        });
        pollUntil([&] { return calls > 0; });
        // Waiting ends at the first completion, so a count above 1 means that it was delivered
        // twice within one poll.
        EXPECT_EQ(calls, 1);
        return result;
    }

    // Returns void because ASSERT_TRUE needs that. The frame limit and the 20-second deadline both
    // end the loop if done() never becomes true.
    template <class Done> void pollUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int frame = 0; frame < 100000 && !done() && std::chrono::steady_clock::now() < deadline;
             ++frame) {
            client.poll();
            // Checks again after poll(), so no time is spent waiting once the completion has come.
            if (!done()) {
                client.wait(5);
            }
        }
        ASSERT_TRUE(done()) << "no completion before the deadline";
    }

    // Members are destroyed in reverse order, so the client goes first and drops its requests
    // while the server still runs.
    LoopbackServer server;
    HttpClient client;
};

} // namespace

TEST_F(HttpClientTest, GetReturnsStatusHeadersAndBody) {
    auto r = run(HttpRequest::get(server.url("/hello")).timeout(10));
    EXPECT_TRUE(r.succeeded());
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.text(), "hello body");
    // Header names are matched without regard to case, and a header that was not sent gives an
    // empty result.
    EXPECT_EQ(r.header("x-test"), "yes");
    EXPECT_EQ(r.header("X-TEST"), "yes");
    EXPECT_EQ(r.header("Content-Type"), "text/plain");
    EXPECT_FALSE(r.header("X-Absent"));
    EXPECT_EQ(r.failureText(), "");
    EXPECT_EQ(client.pending(), 0u);
}

// A 404 is still a reply: answered() is true while succeeded() is false, and the failure text is
// the status line.
TEST_F(HttpClientTest, ErrorStatusIsAnAnswer) {
    auto r = run(HttpRequest::get(server.url("/missing")));
    EXPECT_TRUE(r.answered());
    EXPECT_FALSE(r.succeeded());
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.failureText(), "HTTP/1.1 404 Not Found");
}

TEST_F(HttpClientTest, RequestHeadersAndPostBodies) {
    EXPECT_EQ(run(HttpRequest::get(server.url("/echo-header")).header("X-Token", "t0k3n")).text(), "t0k3n");

    auto form = run(HttpRequest::postForm(server.url("/echo"), {{"name", "Jake & Tricky"}, {"score", "10"}}));
    EXPECT_EQ(form.status, 200);
    // The space becomes %20 and the ampersand in the value %26, so it is not taken for the
    // separator before "score". The server decodes the name back to its original text, as checked
    // below.
    EXPECT_EQ(form.text(), "name=Jake%20%26%20Tricky&score=10");
    EXPECT_EQ(form.header("X-Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(form.header("X-Name"), "Jake & Tricky");

    auto raw =
        run(HttpRequest::postBody(server.url("/echo"), R"({"eventName":"start"})", "application/json"));
    // A raw body has to arrive byte for byte, without form encoding.
    EXPECT_EQ(raw.text(), R"({"eventName":"start"})");
    EXPECT_EQ(raw.header("X-Content-Type"), "application/json");
}

TEST_F(HttpClientTest, SlowServerTimesOut) {
    // The handler holds its answer for up to 10 s, so a limit of 0.2 s runs out first.
    auto r = run(HttpRequest::get(server.url("/slow")).timeout(0.2));
    EXPECT_EQ(r.error, HttpResponse::Error::TimedOut);
    EXPECT_FALSE(r.answered());
    EXPECT_NE(r.failureText().find("timed out"), std::string::npos) << r.failureText();
    EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpClientTest, RefusedConnectionIsReported) {
    auto r =
        run(HttpRequest::get("http://127.0.0.1:" + std::to_string(closedPort()) + "/").connectTimeout(5));
    EXPECT_EQ(r.error, HttpResponse::Error::ConnectFailed);
    // Without an answer there is no HTTP status, so it stays 0 and the error field tells what
    // happened.
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.failureText().empty());
}

// Such requests are not reported by send() itself; the caller learns of them in the same place as
// any other failure.
TEST_F(HttpClientTest, RequestsThatCannotBeMadeFailThroughTheCompletion) {
    EXPECT_EQ(run(HttpRequest::get("file:///etc/passwd")).error, HttpResponse::Error::Other);
    // A line break in the value would start a second header line, so the whole request is refused.
    EXPECT_EQ(run(HttpRequest::get(server.url("/hello")).header("X-Bad", "a\r\nX-Injected: 1")).error,
              HttpResponse::Error::Other);
    auto tooLarge = HttpRequest::get(server.url("/hello"));
    // "hello body" has 10 bytes, more than the 4 allowed here.
    tooLarge.maxResponseBytes = 4;
    EXPECT_EQ(run(tooLarge).error, HttpResponse::Error::TooLarge);
}

TEST_F(HttpClientTest, CancelAndDestructionCallTheCompletionOnce) {
    int cancelledCalls = 0;
    auto id = client.send(HttpRequest::get(server.url("/slow")), [&](const HttpResponse& r) {
        EXPECT_EQ(r.error, HttpResponse::Error::Cancelled);
        ++cancelledCalls;
    });
    // Only the first cancel() finds the request; the second returns false and must not cause
    // another completion.
    EXPECT_TRUE(client.cancel(id));
    EXPECT_FALSE(client.cancel(id));
    EXPECT_EQ(cancelledCalls, 0); // never from inside cancel()
    // The first poll() delivers the cancellation, and the second shows that it is not delivered
    // again.
    client.poll();
    client.poll();
    EXPECT_EQ(cancelledCalls, 1);

    int destroyedCalls = 0;
    {
        auto doomed = std::make_unique<HttpClient>();
        doomed->send(HttpRequest::get(server.url("/slow")), [&](const HttpResponse& r) {
            EXPECT_EQ(r.error, HttpResponse::Error::Cancelled);
            ++destroyedCalls;
        });
        // The client is destroyed at the end of this scope with the request unfinished, and its
        // destructor has to run the completion.
        doomed->poll();
    }
    EXPECT_EQ(destroyedCalls, 1);
}

// The first completion destroys the client from inside its own poll(). The other request must
// still get its completion, so calls reaches 2, and poll() must not touch the client's members
// afterwards.
TEST_F(HttpClientTest, CompletionMayDestroyTheClient) {
    auto owned = std::make_unique<HttpClient>();
    int calls = 0;
    for (int i = 0; i < 2; ++i) {
        owned->send(HttpRequest::get(server.url("/hello")), [&](const HttpResponse&) {
            ++calls;
            // reset() empties the pointer before deleting, so a nested call from the second
            // completion finds nothing left to delete.
            owned.reset();
        });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (owned && std::chrono::steady_clock::now() < deadline) {
        owned->poll();
        // The client may have gone during poll(), so the pointer is tested again before wait().
        if (owned) {
            owned->wait(5);
        }
    }
    EXPECT_EQ(calls, 2);
}

TEST(HttpClientEngineTest, FramesPollTheClient) {
    LoopbackServer server;
    engine::Engine engine;
    auto& http = engine.addSystem<HttpClient>();
    long status = 0;
    http.send(HttpRequest::get(server.url("/hello")), [&](const HttpResponse& r) { status = r.status; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (status == 0 && std::chrono::steady_clock::now() < deadline) {
        // poll() is not called here: as a system of the engine, the client has to be polled by
        // each step.
        engine.step(1.0f / 60.0f);
        http.wait(5);
    }
    EXPECT_EQ(status, 200);
}

namespace {

// Lets unique_ptr release OpenSSL objects with their own free functions, also when an ASSERT
// leaves the test early.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};

// A certificate for 127.0.0.1 that nobody vouches for.
std::unique_ptr<X509, CertFree> selfSigned(EVP_PKEY* key) {
    std::unique_ptr<X509, CertFree> cert(X509_new());
    // X.509 versions count from zero, so 2 means version 3.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Valid from now for 3600 seconds, one hour, so the refusal cannot be put down to an expired
    // certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), key);
    // This pointer belongs to the certificate and must not be freed separately.
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Using the subject as issuer makes the certificate self-signed.
    X509_set_issuer_name(cert.get(), name);
    // The signature covers the fields set above, so signing has to come last.
    X509_sign(cert.get(), key, EVP_sha256());
    return cert;
}

} // namespace

TEST(HttpClientTlsTest, UntrustedCertificateIsRefused) {
    std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_EC_gen("P-256"));
    ASSERT_TRUE(key);
    auto cert = selfSigned(key.get());
    httplib::SSLServer server(cert.get(), key.get());
    ASSERT_TRUE(server.is_valid());
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    // One deadline covers both the server's start and the request.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }

    HttpClient client;
    std::optional<HttpResponse> result;
    client.send(HttpRequest::get("https://127.0.0.1:" + std::to_string(port) + "/hello").timeout(10),
                [&](const HttpResponse& r) { result = r; });
    while (!result && std::chrono::steady_clock::now() < deadline) {
        client.poll();
        client.wait(5);
    }
    // The server is stopped and joined before the ASSERT below, since a failing ASSERT returns at
    // once, and destroying a thread that is still joinable ends the program.
    server.stop();
    thread.join();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, HttpResponse::Error::TlsFailed) << result->errorText;
    // The handshake fails before any HTTP exchange, so nothing of the page may reach the caller.
    EXPECT_TRUE(result->body.empty());
}
