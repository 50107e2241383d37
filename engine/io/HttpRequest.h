#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One HTTP request for HttpClient. TLS certificates are always verified; there is no
// switch to turn that off.
class HttpRequest {
public:
    enum class Method { Get, Post };
    using Fields = std::vector<std::pair<std::string, std::string>>;

    static HttpRequest get(std::string url);
    // A form post: the fields are sent URL-encoded as application/x-www-form-urlencoded.
    static HttpRequest postForm(std::string url, Fields fields);
    // A post of the body as it is, with the given content type.
    static HttpRequest postBody(std::string url, std::string body, std::string contentType);

    HttpRequest& header(std::string name, std::string value);
    // Seconds; 0 or less means no limit of our own (the library's connect limit still applies).
    HttpRequest& connectTimeout(double seconds);
    HttpRequest& timeout(double seconds);

    Method method = Method::Get;
    std::string url;
    Fields headers;
    Fields formFields;
    std::string body;
    std::string contentType;
    double connectTimeoutSeconds = 0.0;
    double timeoutSeconds = 0.0;
    // A response body beyond this fails the request, so a broken server cannot fill memory.
    std::size_t maxResponseBytes = 64u * 1024u * 1024u;
};

} // namespace engine
