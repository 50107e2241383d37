/*
 * Runs HTTP requests side by side on one libcurl multi handle, without threads of its own. send
 * configures a Transfer and puts it in active_; poll drives curl, moves finished transfers to
 * ready_ as pairs of completion and response, then calls the completions. Failed starts,
 * cancellations and shutdown take the same way through ready_, so a completion runs from poll or
 * the destructor and not from inside send or cancel. Transfers advance only during poll, so it has
 * to be called repeatedly; wait merely sleeps until there may be something to do.
 */
#include "engine/io/HttpClient.h"

#include <algorithm>
#include <cmath>
#include <curl/curl.h>
#include <mutex>
#include <string>

namespace engine {
namespace {

struct EasyFree {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

struct ListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct CurlFree {
    void operator()(char* text) const { curl_free(text); }
};

void initialiseCurlOnce() {
    static std::once_flag once;
    // Never cleaned up: other code in the process may still use libcurl at exit.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// curl takes milliseconds as a long, where 0 means "no limit".
long toMillis(double seconds) {
    // Written as a negated comparison so that NaN lands here too. Positive times round up to at
    // least 1: 0.0004 s becomes 1 ms, as 0 would lift the limit.
    if (!(seconds > 0.0)) {
        return 0;
    }
    constexpr double kMaxMillis = 1e9; // about eleven days: no limit for a game
    return static_cast<long>(std::clamp(std::ceil(seconds * 1000.0), 1.0, kMaxMillis));
}

// A header with a line break would let a caller's text start a header or a request of
// its own.
bool safeHeaderText(std::string_view text) {
    // curl_slist_append takes a C string, so a NUL would cut the line short.
    return text.find_first_of("\r\n") == std::string_view::npos && text.find('\0') == std::string_view::npos;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

HttpResponse::Error errorKind(CURLcode code) {
    switch (code) {
    case CURLE_OK:
        return HttpResponse::Error::None;
    case CURLE_COULDNT_CONNECT:
        return HttpResponse::Error::ConnectFailed;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpResponse::Error::ResolveFailed;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpResponse::Error::TimedOut;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return HttpResponse::Error::TlsFailed;
    default:
        return HttpResponse::Error::Other;
    }
}

HttpResponse cancelledResponse(std::uint64_t id, const char* why) {
    HttpResponse response;
    response.id = id;
    response.error = HttpResponse::Error::Cancelled;
    response.errorText = why;
    return response;
}

} // namespace

// Owns the multi handle, which is null if curl_multi_init failed; start reports that, and poll and
// wait then skip curl. Easy handles must be removed before it is cleaned up, which failAll does in
// the client's destructor.
struct HttpClient::MultiHandle {
    MultiHandle() : handle(curl_multi_init()) {}
    ~MultiHandle() {
        if (handle) {
            curl_multi_cleanup(handle);
        }
    }
    MultiHandle(const MultiHandle&) = delete;
    MultiHandle& operator=(const MultiHandle&) = delete;
    CURLM* handle;
};

// One request from send to its completion. curl holds raw pointers to this object, its error
// buffer, post data and header list, so it must stay at one address and alive while its easy
// handle is in the multi handle. Moving the unique_ptr that owns it does not move the object.
struct HttpClient::Transfer {
    RequestId id = 0;
    HttpRequest request;
    Completion completion;
    HttpResponse response;
    std::unique_ptr<CURL, EasyFree> easy;
    std::unique_ptr<curl_slist, ListFree> headerList;
    std::string postData;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Set by onBody so that finish can name the cause, since curl itself reports only a write
    // error.
    bool tooLarge = false;
    bool added = false;

    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto& self = *static_cast<Transfer*>(user);
        std::size_t bytes = size * count;
        // Compares with the room left and not with a sum, so nothing can overflow: with a limit of
        // 100 and 90 held, a chunk of 20 exceeds the 10 left. Returning 0 for a chunk that has
        // bytes makes curl abort.
        if (bytes > self.request.maxResponseBytes -
                        std::min(self.request.maxResponseBytes, self.response.body.size())) {
            self.tooLarge = true;
            return 0;
        }
        self.response.body.insert(self.response.body.end(), data, data + bytes);
        return bytes;
    }

    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto& self = *static_cast<Transfer*>(user);
        std::size_t bytes = size * count;
        // The blank line that ends the headers has no colon and is skipped. Only the first colon
        // splits, so "Via: a:80" gives "Via" and "a:80".
        std::string_view line = trim(std::string_view(data, bytes));
        if (line.starts_with("HTTP/")) {
            // A new status line: a redirect or "100 Continue" came before, start over.
            self.response.headers.clear();
            self.response.statusLine = std::string(line);
        } else if (auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
            self.response.headers.emplace_back(std::string(trim(line.substr(0, colon))),
                                               std::string(trim(line.substr(colon + 1))));
        }
        return bytes;
    }

    // Escapes both sides and joins them: a field "a b" with value "1&2" becomes "a%20b=1%262".
    std::string formBody() const {
        std::string out;
        auto escape = [&](const std::string& text) {
            std::unique_ptr<char, CurlFree> escaped(curl_easy_escape(
                easy.get(), text.data(), static_cast<int>(std::min<std::size_t>(text.size(), INT32_MAX))));
            return escaped ? std::string(escaped.get()) : std::string();
        };
        for (const auto& [name, value] : request.formFields) {
            if (!out.empty()) {
                out += '&';
            }
            out += escape(name) + "=" + escape(value);
        }
        return out;
    }

    // False with errorText set when the request cannot be made.
    bool configure() {
        CURL* e = easy.get();
        curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, this);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer);
        // Keeps curl from using signals for its timeouts, which would affect the whole process.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // Both lists are needed: the second holds redirects to the same two protocols as the first
        // request.
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, toMillis(request.connectTimeoutSeconds));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, toMillis(request.timeoutSeconds));
        if (request.method == HttpRequest::Method::Post) {
            // Form fields win over body when both are set. curl does not copy POSTFIELDS, so the
            // text lives in a member until the transfer ends; the explicit size lets it contain
            // NUL bytes.
            postData = request.formFields.empty() ? request.body : formBody();
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postData.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, postData.c_str());
        }
        return buildHeaders();
    }

    bool buildHeaders() {
        std::vector<std::string> lines;
        for (const auto& [name, value] : request.headers) {
            // A colon in the name would move the point where name and value are split.
            if (name.empty() || !safeHeaderText(name) || !safeHeaderText(value) ||
                name.find(':') != std::string::npos) {
                response.errorText = "invalid request header \"" + name + "\"";
                return false;
            }
            // "Name;" is curl's way to send a header with an empty value.
            lines.push_back(value.empty() ? name + ";" : name + ": " + value);
        }
        if (request.method == HttpRequest::Method::Post) {
            if (!safeHeaderText(request.contentType)) {
                response.errorText = "invalid content type";
                return false;
            }
            if (!request.contentType.empty()) {
                lines.push_back("Content-Type: " + request.contentType);
            }
            // No "Expect: 100-continue" round trip before larger bodies.
            lines.push_back("Expect:");
        }
        for (const auto& line : lines) {
            // Append returns the head of the same list, so ownership is released before reset,
            // which would otherwise free nodes still in use. On failure the old list is untouched
            // and headerList still frees it.
            curl_slist* grown = curl_slist_append(headerList.get(), line.c_str());
            if (!grown) {
                response.errorText = "out of memory";
                return false;
            }
            headerList.release();
            headerList.reset(grown);
        }
        curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headerList.get());
        return true;
    }
};

HttpClient::HttpClient() {
    initialiseCurlOnce();
    multi_ = std::make_unique<MultiHandle>();
}

// closing_ comes first so that a send from a completion is answered with a cancellation and not
// started. failAll then empties active_, deliver runs the completions, and clearing the alive_
// flag last tells a deliver loop further up the stack to stop.
HttpClient::~HttpClient() {
    closing_ = true;
    failAll();
    deliver();
    *alive_ = false;
}

HttpClient::RequestId HttpClient::send(HttpRequest request, Completion completion) {
    RequestId id = nextId_++;
    if (closing_) {
        ready_.emplace_back(std::move(completion), cancelledResponse(id, "the HTTP client was shut down"));
        return id;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->request = std::move(request);
    transfer->completion = std::move(completion);
    transfer->response.id = id;
    start(*transfer);
    // A transfer that could not start is answered like the others: the caller gets an id now and
    // the completion later, with Error::Other.
    if (transfer->added) {
        active_.emplace(id, std::move(transfer));
    } else {
        transfer->response.error = HttpResponse::Error::Other;
        ready_.emplace_back(std::move(transfer->completion), std::move(transfer->response));
    }
    return id;
}

// Leaves added false on each failure, with errorText set, for send to act on.
void HttpClient::start(Transfer& transfer) {
    transfer.easy.reset(curl_easy_init());
    if (!multi_->handle || !transfer.easy) {
        transfer.response.errorText = "cannot start an HTTP request";
        return;
    }
    if (!transfer.configure()) {
        return;
    }
    if (curl_multi_add_handle(multi_->handle, transfer.easy.get()) != CURLM_OK) {
        transfer.response.errorText = "cannot start an HTTP request";
        return;
    }
    transfer.added = true;
}

// False for an id that is unknown, finished or already cancelled. Otherwise the completion still
// runs, later, with Error::Cancelled.
bool HttpClient::cancel(RequestId id) {
    auto it = active_.find(id);
    if (it == active_.end()) {
        return false;
    }
    auto transfer = std::move(it->second);
    active_.erase(it);
    // Must come before transfer is destroyed, as an easy handle may not be cleaned up while it is
    // in the multi handle.
    curl_multi_remove_handle(multi_->handle, transfer->easy.get());
    ready_.emplace_back(std::move(transfer->completion), cancelledResponse(id, "cancelled"));
    return true;
}

void HttpClient::poll() {
    collectFinished();
    deliver();
}

// Counts answers not yet delivered too, so zero means that no completion is still queued or in
// flight.
std::size_t HttpClient::pending() const {
    return active_.size() + ready_.size();
}

bool HttpClient::wait(int maxMillis) {
    // Answers waiting in ready_ do not count here; with those alone this returns at once and poll
    // delivers them.
    if (active_.empty() || !multi_->handle) {
        return false;
    }
    int events = 0;
    // Waits for socket activity or a curl timer but moves no data; negative times are raised to 0,
    // as curl refuses them.
    curl_multi_poll(multi_->handle, nullptr, 0, std::max(0, maxMillis), &events);
    return true;
}

void HttpClient::collectFinished() {
    if (active_.empty() || !multi_->handle) {
        return;
    }
    int running = 0;
    curl_multi_perform(multi_->handle, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_->handle, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // Copied now, because removing the handle below makes message invalid.
        CURLcode result = message->data.result;
        void* user = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &user);
        auto it = active_.find(static_cast<Transfer*>(user)->id);
        if (it == active_.end()) {
            continue;
        }
        auto transfer = std::move(it->second);
        active_.erase(it);
        curl_multi_remove_handle(multi_->handle, transfer->easy.get());
        finish(*transfer, result);
    }
}

// An HTTP error status is no transfer error: a 404 that arrives whole ends with Error::None and
// status 404.
void HttpClient::finish(Transfer& transfer, int code) {
    auto result = static_cast<CURLcode>(code);
    HttpResponse& response = transfer.response;
    long status = 0;
    curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
    response.error = errorKind(result);
    if (transfer.tooLarge) {
        response.error = HttpResponse::Error::TooLarge;
        response.errorText =
            "response larger than " + std::to_string(transfer.request.maxResponseBytes) + " bytes";
    } else if (result != CURLE_OK) {
        response.errorText = transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(result);
    }
    if (response.error != HttpResponse::Error::None) {
        // Half a body is no body; callers look at the error.
        response.body.clear();
    }
    ready_.emplace_back(std::move(transfer.completion), std::move(response));
}

void HttpClient::deliver() {
    // A completion may destroy this client (the engine shutting down); the destructor then
    // delivers the rest itself, and this loop must not touch the members again.
    std::shared_ptr<bool> alive = alive_;
    while (*alive && !ready_.empty()) {
        // Taken out of the queue before the call, so a completion may call send, cancel or poll
        // without disturbing this loop. Answers it adds to ready_ are delivered by the same loop.
        auto [completion, response] = std::move(ready_.front());
        ready_.pop_front();
        if (completion) {
            completion(response);
        }
    }
}

// Only queues the cancellations; deliver has to run afterwards.
void HttpClient::failAll() {
    while (!active_.empty()) {
        auto it = active_.begin();
        auto transfer = std::move(it->second);
        active_.erase(it);
        if (multi_->handle) {
            curl_multi_remove_handle(multi_->handle, transfer->easy.get());
        }
        ready_.emplace_back(std::move(transfer->completion),
                            cancelledResponse(transfer->id, "the HTTP client was shut down"));
    }
}

} // namespace engine
