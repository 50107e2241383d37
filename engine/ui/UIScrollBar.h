#pragma once

#include "engine/ui/UIProgressBar.h"

namespace engine {

// A progress bar whose foreground is a thumb of `barSize` sliding along the track.
class UIScrollBar : public UIProgressBar {
    ENGINE_COMPONENT(UIScrollBar)
    void fields(FieldVisitor& v) override {
        UIProgressBar::fields(v);
        v("barSize", barSize_);
    }

    float barSize() const { return barSize_; }
    void setBarSize(float size);
    void forceUpdate() override;

private:
    float barSize_ = 1;
};

} // namespace engine
