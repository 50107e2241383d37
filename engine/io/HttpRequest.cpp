/*
 * Builds requests for HttpClient to send: a factory fills in the method, URL and payload, and the
 * setters then change that same object and return it for chaining. Nothing is checked here.
 */
#include "engine/io/HttpRequest.h"

namespace engine {

HttpRequest HttpRequest::get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
}

HttpRequest HttpRequest::postForm(std::string url, Fields fields) {
    HttpRequest r;
    r.method = Method::Post;
    r.url = std::move(url);
    // The fields are stored raw, so callers must not encode them first.
    r.formFields = std::move(fields);
    r.contentType = "application/x-www-form-urlencoded";
    return r;
}

HttpRequest HttpRequest::postBody(std::string url, std::string body, std::string contentType) {
    HttpRequest r;
    r.method = Method::Post;
    r.url = std::move(url);
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    return r;
}

HttpRequest& HttpRequest::header(std::string name, std::string value) {
    // Appends without looking for the name, so a header set twice stays in the list twice.
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

HttpRequest& HttpRequest::connectTimeout(double seconds) {
    connectTimeoutSeconds = seconds;
    return *this;
}

HttpRequest& HttpRequest::timeout(double seconds) {
    timeoutSeconds = seconds;
    return *this;
}

} // namespace engine
