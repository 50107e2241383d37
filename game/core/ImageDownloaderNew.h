#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <any>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Texture;
}

// Fetches one image by address and hands it to the image cache.
class ImageDownloaderNew {
public:
    using Completion = std::function<void(bool, ImageDownloaderNew&)>;
    ImageDownloaderNew(std::string address, Completion onComplete, float timeoutSeconds,
                       std::any cookieValue = {});

    // A routine the caller runs on one of its components.
    engine::Routine Download();
    void DownloadComplete(bool success) { onDownloadComplete.raise(success, *this); }

    std::string url;
    float _timeout = 0;
    std::any cookie;
    std::shared_ptr<engine::Texture> image;
    engine::Event<bool, ImageDownloaderNew&> onDownloadComplete;
};
