#include "game/core/ImageDownloaderNew.h"

#include "engine/core/Engine.h"
#include "engine/io/HttpClient.h"
#include "engine/render/OutsideImage.h"
#include "engine/render/Texture.h"
#include "game/core/ImageManagerNew.h"

ImageDownloaderNew::ImageDownloaderNew(std::string address, Completion onComplete, float timeoutSeconds,
                                       std::any cookieValue)
    : url(std::move(address)), _timeout(timeoutSeconds), cookie(std::move(cookieValue)) {
    if (onComplete) {
        onDownloadComplete.subscribe(std::move(onComplete));
    }
}

engine::Routine ImageDownloaderNew::Download() {
    const double started = engine::Time::realtimeSinceStartup();
    if (url.empty()) {
        co_return;
    }
    auto* http = engine::Engine::current().system<engine::HttpClient>();
    if (!http) {
        DownloadComplete(false);
        co_return;
    }
    // The completion may arrive after a time-out; it then finds the routine gone and is
    // ignored, so the shared state outlives both.
    auto result = std::make_shared<std::optional<engine::HttpResponse>>();
    http->send(engine::HttpRequest::get(url),
               [result](engine::HttpResponse response) { *result = std::move(response); });
    while (!result->has_value()) {
        if (_timeout > 0 && engine::Time::realtimeSinceStartup() - started >= _timeout) {
            DownloadComplete(false);
            co_return;
        }
        co_await engine::nextFrame();
    }
    const auto& response = **result;
    std::shared_ptr<engine::Texture> texture;
    if (response.succeeded()) {
        // The body comes from the network: only the hardened decoders see it.
        texture = engine::OutsideImage::decode(response.body, engine::OutsideImage::Formats::PngOrJpeg);
    }
    // The platform hands back an 8 x 8 placeholder for data that is not an image.
    if (!texture || (texture->width() == 8 && texture->height() == 8)) {
        DownloadComplete(false);
        co_return;
    }
    image = texture;
    ImageManagerNew::Instance().Add(url, image);
    DownloadComplete(true);
}
