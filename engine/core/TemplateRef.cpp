/*
 * Loads the template on the first get() and hands out the cached one from then on.
 */
#include "engine/core/TemplateRef.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"

namespace engine {

std::shared_ptr<const Template> TemplateRef::get() const {
    // A failed load leaves the cache null, so each later call tries and logs again.
    if (!cached_ && !path_.empty()) {
        cached_ = Resources::loadTemplate(path_);
        if (!cached_) {
            Log::error(Log::format("no template '", path_, "'"));
        }
    }
    return cached_;
}

} // namespace engine
