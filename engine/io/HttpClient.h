#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/io/HttpRequest.h"
#include "engine/io/HttpResponse.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>

namespace engine {

// HTTP(S) on the main thread without threads of our own: libcurl's multi interface,
// driven by poll() once per frame (as an EngineSystem, at the start of every frame).
//
// Every request gets exactly one completion, always called from poll() on the main
// thread, never from inside send() or cancel():
// - when the answer or the failure arrives;
// - after cancel(), with Error::Cancelled, from the next poll();
// - when the client is destroyed with requests still open: from the destructor, with
//   Error::Cancelled. Completions must therefore not rely on the client still existing;
//   a send() from such a completion is answered with Error::Cancelled as well.
// A completion may send, cancel, poll, or destroy the client.
class HttpClient : public EngineSystem {
public:
    using RequestId = std::uint64_t;
    using Completion = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request; nothing blocks. The id is never 0.
    RequestId send(HttpRequest request, Completion completion);
    // True when the request was still open; its completion then comes with the next poll().
    bool cancel(RequestId id);
    // Moves every transfer on as far as it can without waiting, then calls the
    // completions of what finished.
    void poll();
    // Requests whose completion has not been called yet.
    std::size_t pending() const;
    // Blocks until a transfer has news or `maxMillis` pass; false at once when nothing is
    // open. For tools and tests that poll in a loop; the frame never waits.
    bool wait(int maxMillis);

    void beginFrame(Engine&) override { poll(); }

private:
    struct Transfer;

    struct MultiHandle;

    void start(Transfer& transfer);
    void collectFinished();
    // `code` is the transfer's CURLcode; kept an int so this header needs no curl.h.
    void finish(Transfer& transfer, int code);
    void deliver();
    void failAll();

    std::unique_ptr<MultiHandle> multi_;
    std::map<RequestId, std::unique_ptr<Transfer>> active_;
    std::deque<std::pair<Completion, HttpResponse>> ready_;
    RequestId nextId_ = 1;
    bool closing_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace engine
