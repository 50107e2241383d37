#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIEasing.h"

#include <functional>
#include <vector>

namespace engine {

enum class UITweenStyle { Once = 0, Loop = 1, PingPong = 2 };

// Animates one property from `from` to `to` over `duration` after `delay`, forward or in
// reverse, once, looping or back and forth. Derived tweens say what the factor moves.
class UITweener : public Component {
public:
    void fields(FieldVisitor& v) override;
    void update() override;
    void onEnable() override;

    UIEaseMethod method = UIEaseMethod::Linear;
    UITweenStyle style = UITweenStyle::Once;
    // Shapes the eased factor when it has keys.
    AnimationCurve animationCurve;
    bool ignoreTimeScale = true;
    float delay = 0;
    float duration = 1;
    int tweenGroup = 0;

    // Plays towards 1 (forward) or 0 (reverse) from the current factor.
    void play(bool forward);
    void playForward() { play(true); }
    void playReverse() { play(false); }
    // Jumps to the start of the current direction (0 forward, 1 in reverse).
    void resetToBeginning();
    // Reverses the direction.
    void toggle();
    // Shows the state at factor (0..1) without changing the playback.
    void sample(float factor, bool isFinished);
    float tweenFactor() const { return factor_; }
    void setTweenFactor(float f);
    // +1 while playing forward, -1 in reverse.
    int direction() const { return amountPerDelta_ < 0 ? -1 : 1; }

    // Called once, when the tween next finishes, then forgotten when `oneShot`.
    void addOnFinished(std::function<void()> callback, bool oneShot = true);
    void setOnFinished(std::function<void()> callback);
    void clearOnFinished() { finished_.clear(); }
    // The tween whose finish callbacks are running, or null.
    static UITweener* current();

protected:
    virtual void onUpdate(float factor, bool isFinished) = 0;
    template <class T> static T& begin(GameObject& object, float duration) {
        T* t = object.getComponent<T>();
        if (!t) {
            t = &object.addComponent<T>();
        }
        t->style = UITweenStyle::Once;
        t->duration = duration;
        t->delay = 0;
        t->factor_ = 0;
        t->amountPerDelta_ = std::abs(t->amountPerDelta());
        t->started_ = false;
        t->setEnabled(true);
        return *t;
    }
    // Finishes a tween of no duration at once.
    void finishIfInstant();

private:
    float amountPerDelta() const { return duration > 0 ? 1.0f / duration : 1000.0f; }
    void raiseFinished();

    struct Callback {
        std::function<void()> fn;
        bool oneShot = true;
    };
    float factor_ = 0;
    float amountPerDelta_ = 1000;
    bool started_ = false;
    float delayLeft_ = 0;
    std::vector<Callback> finished_;
};

} // namespace engine
