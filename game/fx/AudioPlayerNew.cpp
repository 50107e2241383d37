/*
 * Builds the audio sources in awake, then answers requests by looking a clip name up among them
 * and starting a routine for whatever takes time. A request by name usually resolves to a source
 * and passes to the overload that takes one, where null ends it. Music requests share
 * currentMusicAudioSource, its full volume in currentMusicMaxVolume, and isFading. That flag keeps
 * two volume fades from running together: the fading calls test and set it before they start a
 * routine, and the routine clears it when it ends. Routines hold Refs because a source or pool can
 * be destroyed while they wait.
 */
#include "game/fx/AudioPlayerNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/fx/AudioMixerController.h"
#include "game/fx/FadeCurves.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(AudioPlayerNew);

namespace {

engine::Ref<AudioPlayerNew>& slot() {
    static engine::Ref<AudioPlayerNew> s;
    return s;
}

// The mixer controller has to be awake before this player builds its sources; without one the
// source is left unrouted.
void routeSound(engine::AudioSource* source) {
    if (auto* mixer = AudioMixerController::Instance()) {
        mixer->AddSoundGroup(source);
    }
}

void routeMusic(engine::AudioSource* source) {
    if (auto* mixer = AudioMixerController::Instance()) {
        mixer->AddMusicGroup(source);
    }
}

// A fade of `seconds` advances by this much of its way in a frame of `dt`; a fade of no
// length is over at once.
float fadeStep(float dt, float seconds) {
    return seconds > 0 ? dt / seconds : 1.0f;
}

bool clipNamed(const engine::AudioSource* source, std::string_view name) {
    return source && source->clip() && source->clip()->name() == name;
}

} // namespace

AudioPlayerNew* AudioPlayerNew::Instance() {
    return slot().get();
}

AudioPlayerNew& AudioPlayerNew::instance() {
    if (AudioPlayerNew* player = slot().get()) {
        return *player;
    }
    // This player never goes through awake, so its source lists stay empty and a lookup by name
    // gives null.
    static AudioPlayerNew silent;
    return silent;
}

void AudioPlayerNew::ResetForTests() {
    slot().reset();
}

void AudioPlayerNew::fields(engine::FieldVisitor& v) {
    v("musics", musics);
    v("musicVolumnRateWithSound", musicVolumnRateWithSound);
    v("sounds", sounds);
}

// ---- building ------------------------------------------------------------------------

engine::GameObject& AudioPlayerNew::childOrNew(const char* name, bool& existed) {
    if (engine::GameObject* child = gameObject().findChild(name)) {
        existed = true;
        return *child;
    }
    existed = false;
    engine::GameObject& child = engine::Engine::current().createObject(name, &gameObject());
    child.transform().setLocalPosition(glm::vec3(0));
    return child;
}

// The source comes back on an inactive object named after its clip. The caller finishes the
// settings and must then activate the object. Pools are later found by that object name.
engine::AudioSource& AudioPlayerNew::makeSource(engine::GameObject& parent,
                                                const std::shared_ptr<engine::AudioClip>& clip) {
    engine::GameObject& holder = engine::Engine::current().createObject(clip->name(), &parent);
    holder.transform().setLocalPosition(glm::vec3(0));
    // Settings go in before the source wakes, so no source starts on its own.
    holder.setActive(false);
    auto& source = holder.addComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.setClip(clip);
    return source;
}

void AudioPlayerNew::buildFromRecords(const char* child, const std::vector<AudioClipInfoNew>& records,
                                      std::vector<engine::Ref<engine::AudioSource>>& out, bool isMusic) {
    bool existed = false;
    engine::GameObject& parent = childOrNew(child, existed);
    // A child that is already there means nothing is built from the records, and out stays as it
    // was.
    if (existed) {
        return;
    }
    out.reserve(records.size());
    for (const auto& record : records) {
        auto clip = record.Clip();
        if (!clip) {
            continue;
        }
        engine::AudioSource& source = makeSource(parent, clip);
        // Volume and pitch are drawn once here, when the source is built, so repeated plays of it
        // sound alike. A music source's drawn volume becomes its full volume.
        source.volume = engine::Random::range(record.minVolume, record.maxVolume);
        source.pitch = engine::Random::range(record.minPitch, record.maxPitch);
        source.loop = record.loop;
        source.playOnAwake = record.playOnAwake;
        source.rolloffMode = record.Rollof;
        // Routing comes before activation, so a record with playOnAwake starts in its group.
        isMusic ? routeMusic(&source) : routeSound(&source);
        source.gameObject().setActive(true);
        out.emplace_back(&source);
    }
}

void AudioPlayerNew::buildSoundFolder() {
    bool existed = false;
    engine::GameObject& parent = childOrNew("Sound", existed);
    // Folder clips are added whether or not the child existed; after the records are built it
    // normally does. They go behind the record sources in soundSrcs, so a record wins a lookup
    // when both have the same clip name.
    for (const auto& clip : engine::AudioClip::loadFolder(kSoundFolder)) {
        engine::AudioSource& source = makeSource(parent, clip);
        source.volume = 1;
        source.pitch = 1;
        source.loop = false;
        source.rolloffMode = engine::AudioRolloffMode::Logarithmic;
        routeSound(&source);
        source.gameObject().setActive(true);
        soundSrcs.emplace_back(&source);
    }
}

void AudioPlayerNew::awake() {
    // The records must be built before the folder: buildSoundFolder creates the "Sound" child, and
    // buildFromRecords would then find it and skip every sound record.
    buildFromRecords("Sound", sounds, soundSrcs, false);
    buildFromRecords("Music", musics, musicSrcs, true);
    bool existed = false;
    recycleRoot_ = engine::Ref<engine::GameObject>(&childOrNew("Recycle", existed));
    currentMusicAudioSource.reset();
    audioSoundRecycles.clear();
    buildSoundFolder();
    // The first player keeps the slot while it lives; a second one builds its sources but does not
    // replace it.
    if (!slot()) {
        slot() = engine::Ref<AudioPlayerNew>(this);
    }
    isFading = false;
    // Warming up needs both the sound sources and recycleRoot_, so it comes last. If the clip has
    // no source, no pool is made.
    WarmUp(kCoinSound);
    WarmUp(kDodgeSound);
}

void AudioPlayerNew::onDestroy() {
    if (slot().get() == this) {
        slot().reset();
    }
}

// ---- lookups ---------------------------------------------------------------------------

engine::AudioSource*
AudioPlayerNew::GetAudioSource(std::string_view soundName,
                               const std::vector<engine::Ref<engine::AudioSource>>& list) {
    // The first match wins. clipNamed passes over emptied Refs and sources without a clip.
    for (const auto& source : list) {
        if (clipNamed(source.get(), soundName)) {
            return source.get();
        }
    }
    return nullptr;
}

engine::AudioSource* AudioPlayerNew::GetAudioSource(std::string_view name) const {
    return GetAudioSource(name, soundSrcs);
}

engine::AudioSource* AudioPlayerNew::music(std::string_view name) const {
    return GetAudioSource(name, musicSrcs);
}

std::string AudioPlayerNew::CurrentMusicName() const {
    const engine::AudioSource* current = currentMusicAudioSource.get();
    return current && current->clip() ? current->clip()->name() : std::string();
}

bool AudioPlayerNew::IsPlaying(const std::string& name) const {
    return IsPlaying(GetAudioSource(name));
}

bool AudioPlayerNew::IsPlaying(const engine::AudioSource* source) const {
    return source && source->isPlaying();
}

void AudioPlayerNew::Loop(const std::string& name) {
    if (auto* source = GetAudioSource(name)) {
        // From now on PlaySound starts no stop timer for this source, so a new play runs until
        // something stops it.
        source->loop = true;
    }
}

// ---- sounds on their own source ------------------------------------------------------------

void AudioPlayerNew::PlaySound(const std::string& name, bool restart) {
    PlaySound(GetAudioSource(name), restart);
}

void AudioPlayerNew::PlaySound(engine::AudioSource* source, bool restart) {
    if (!source || !(restart || !source->isPlaying())) {
        return;
    }
    source->play();
    if (!source->loop && source->clip()) {
        // Never cancelled: an earlier play's timer may stop a later play of the same clip.
        startRoutine(stopTimer(engine::Ref<engine::AudioSource>(source), source->clip()->length()));
    }
}

// Counts frame time up to length and then stops the source, whatever it is playing by then.
// PlaySound passes the clip length and StopSoundDelay a chosen delay. A length of 1.0 at 0.25 a
// frame stops after four frames; zero or less stops without waiting for a frame.
engine::Routine AudioPlayerNew::stopTimer(engine::Ref<engine::AudioSource> source, float length) {
    float count = 0;
    while (count < length) {
        co_await engine::nextFrame();
        count += engine::Time::deltaTime();
    }
    if (source) {
        source->stop();
    }
}

void AudioPlayerNew::PlaySound(const std::string& name, float delay, bool restart) {
    PlaySoundDelay(GetAudioSource(name), delay, restart);
}

void AudioPlayerNew::PlaySoundDelay(engine::AudioSource* source, float delay, bool restart) {
    if (source) {
        startRoutine(delayedPlay(engine::Ref<engine::AudioSource>(source), delay, restart));
    }
}

engine::Routine AudioPlayerNew::delayedPlay(engine::Ref<engine::AudioSource> source, float delay,
                                            bool restart) {
    co_await engine::seconds(delay);
    // Whether the source is already playing is judged now, after the delay, not when the request
    // was made. A source destroyed meanwhile arrives as null and is ignored.
    PlaySound(source.get(), restart);
}

// Starts no stop timer, unlike PlaySound. Without restart, a paused source goes on from its place,
// an idle one starts, and a playing one is left alone.
void AudioPlayerNew::PlaySoundNoStop(const std::string& name, bool restart) {
    engine::AudioSource* source = GetAudioSource(name);
    if (!source) {
        return;
    }
    if (restart) {
        source->stop();
        source->play();
    } else if (source->isPaused()) {
        source->unPause();
    } else if (!source->isPlaying()) {
        source->play();
    }
}

void AudioPlayerNew::PlaySound(const std::string& name, float fadeDownTime, float pauseTime,
                               float fadeupTime) {
    PlaySoundFade(GetAudioSource(name), fadeDownTime, pauseTime, fadeupTime);
}

void AudioPlayerNew::PlaySoundFade(engine::AudioSource* source, float fadeDownTime, float pauseTime,
                                   float fadeupTime) {
    if (!source) {
        return;
    }
    // Another fade already owns the music volume, so the sound plays without ducking the music
    // again.
    if (isFading) {
        PlaySound(source, true);
        return;
    }
    source->play();
    if (currentMusicAudioSource) {
        // Set before the routine starts, so another request in the same frame already sees it.
        // With no current music there is nothing to duck and the flag stays clear.
        isFading = true;
        startRoutine(duck(fadeDownTime, pauseTime, fadeupTime));
    }
}

void AudioPlayerNew::StopSound(const std::string& name) {
    StopSound(GetAudioSource(name));
}

void AudioPlayerNew::StopSound(engine::AudioSource* source) {
    if (source) {
        source->stop();
    }
}

void AudioPlayerNew::PauseSound(const std::string& name) {
    PauseSound(GetAudioSource(name));
}

void AudioPlayerNew::PauseSound(engine::AudioSource* source) {
    if (source) {
        source->pause();
    }
}

void AudioPlayerNew::StopSoundDelay(engine::AudioSource* source, float delay) {
    if (source) {
        startRoutine(stopTimer(engine::Ref<engine::AudioSource>(source), delay));
    }
}

// ---- positioned one-shots ----------------------------------------------------------------

void AudioPlayerNew::PlaySound(const std::string& name, float pitch, glm::vec3 position) {
    PlaySoundASR(GetAudioSource(name), pitch, position);
}

void AudioPlayerNew::PlaySound(const std::string& name, glm::vec3 position) {
    PlaySoundASR(GetAudioSource(name), position);
}

void AudioPlayerNew::PlaySoundASR(engine::AudioSource* source, glm::vec3 position) {
    if (source) {
        // Without a given pitch, the copy takes the one its template source has at this moment.
        PlaySoundASR(source, source->pitch, position);
    }
}

void AudioPlayerNew::PlaySoundASR(engine::AudioSource* source, float pitch, glm::vec3 position) {
    PlaySoundASRDelay(source, 0, pitch, position);
}

void AudioPlayerNew::PlaySound(const std::string& name, float delay, float pitch, glm::vec3 position) {
    PlaySoundASRDelay(GetAudioSource(name), delay, pitch, position);
}

void AudioPlayerNew::PlaySoundASRDelay(engine::AudioSource* source, float delay, float pitch,
                                       glm::vec3 position) {
    if (!source) {
        return;
    }
    AudioSoundRecycleNew* pool = GetOrNewAudioSourceRecycle(source);
    if (!pool) {
        return;
    }
    startRoutine(oneShot(engine::Ref<AudioSoundRecycleNew>(pool), engine::Ref<engine::AudioSource>(source),
                         delay, pitch, position));
}

// Borrows a copy from the pool, places it, waits for the clip's length and gives it back. The copy
// is taken after the delay, so a waiting request holds none.
engine::Routine AudioPlayerNew::oneShot(engine::Ref<AudioSoundRecycleNew> pool,
                                        engine::Ref<engine::AudioSource> source, float delay, float pitch,
                                        glm::vec3 position) {
    if (delay > 0) {
        co_await engine::seconds(delay);
    }
    if (!pool || !source || !source->clip()) {
        co_return;
    }
    AudioRecycleItemNew* item = pool->Retain();
    // When the pool hands out no copy, or one without a source, this play is dropped.
    if (!item || !item->audio) {
        co_return;
    }
    // Retain has already started the copy; position and pitch follow in the same step, before the
    // routine waits.
    item->audio->transform().setPosition(position);
    item->audio->pitch = pitch;
    // The stored length, whatever the pitch: a slowed copy is cut at the clip's length.
    co_await engine::seconds(source->clip()->length());
    // The item is a plain pointer, so the pool's Ref is tested first: after the wait the pool may
    // be gone and its items with it.
    if (pool) {
        item->Release();
    }
}

void AudioPlayerNew::WarmUp(const std::string& name) {
    if (AudioSoundRecycleNew* pool = GetOrNewAudioSourceRecycle(name)) {
        pool->WarmUp();
    }
}

AudioSoundRecycleNew* AudioPlayerNew::GetOrNewAudioSourceRecycle(const std::string& name) {
    return GetOrNewAudioSourceRecycle(GetAudioSource(name));
}

AudioSoundRecycleNew* AudioPlayerNew::GetOrNewAudioSourceRecycle(engine::AudioSource* source) {
    if (!source) {
        return nullptr;
    }
    // The key is the object's name, which makeSource took from the clip, so sources of the same
    // name share one pool.
    if (AudioSoundRecycleNew* pool = GetAudioSourceRecycle(source->gameObject().name())) {
        return pool;
    }
    return AddAudioSourceRecycle(source);
}

AudioSoundRecycleNew* AudioPlayerNew::GetAudioSourceRecycle(std::string_view name) const {
    for (const auto& pool : audioSoundRecycles) {
        if (pool && pool->origGo && pool->origGo->name() == name) {
            return pool.get();
        }
    }
    return nullptr;
}

AudioSoundRecycleNew* AudioPlayerNew::AddAudioSourceRecycle(const std::string& name) {
    return AddAudioSourceRecycle(GetAudioSource(name));
}

// Makes a new pool without looking for an existing one; GetOrNewAudioSourceRecycle does that
// first. A clip named "mirva_Qx_coin" gets a holder named "mirva_Qx_coin_recycle".
AudioSoundRecycleNew* AudioPlayerNew::AddAudioSourceRecycle(engine::AudioSource* source) {
    if (!source || !source->clip()) {
        return nullptr;
    }
    engine::GameObject& holder =
        engine::Engine::current().createObject(source->clip()->name() + "_recycle", recycleRoot_.get());
    holder.transform().setLocalPosition(glm::vec3(0));
    // Inactive until origGo is set, so the pool does not wake without its template.
    holder.setActive(false);
    auto& pool = holder.addComponent<AudioSoundRecycleNew>();
    pool.origGo = engine::Ref<engine::GameObject>(&source->gameObject());
    holder.setActive(true);
    audioSoundRecycles.emplace_back(&pool);
    return &pool;
}

// ---- music ---------------------------------------------------------------------------------

void AudioPlayerNew::makeCurrent(engine::AudioSource& source) {
    currentMusicAudioSource = engine::Ref<engine::AudioSource>(&source);
}

void AudioPlayerNew::stopCurrentMusic() {
    if (engine::AudioSource* current = currentMusicAudioSource.get()) {
        current->stop();
        // A music source at rest has to carry its full volume, because the calls that start music
        // read that from next->volume.
        current->volume = currentMusicMaxVolume;
    }
}

void AudioPlayerNew::PlayMusic(const std::string& name, bool restart) {
    PlayMusic(music(name), restart);
}

void AudioPlayerNew::PlayMusic(engine::AudioSource* next, bool) {
    engine::AudioSource* current = currentMusicAudioSource.get();
    // Music that is already current or already playing is left as it is.
    if (!next || next == current || next->isPlaying()) {
        return;
    }
    float fullVolume = next->volume;
    if (current) {
        // For example, an old music at 0.3 of a full 0.6 is at half, so a new one with a full 0.8
        // starts at 0.4. The old source gets its 0.6 back for its next play. A full volume of zero
        // gives no ratio, so the new music then starts at its own full volume.
        const float v = current->volume;
        const float m = currentMusicMaxVolume;
        current->stop();
        current->volume = m;
        // The new music starts as loud, against its own full volume, as the old one was.
        next->volume = (m > 0 ? v / m : 1.0f) * fullVolume;
    }
    currentMusicMaxVolume = fullVolume;
    makeCurrent(*next);
    next->play();
}

void AudioPlayerNew::PlayMusic(const std::string& name, float fadeupTime) {
    PlayMusicFade(music(name), fadeupTime);
}

void AudioPlayerNew::PlayMusicFade(engine::AudioSource* next, float fadeupTime) {
    if (!next) {
        return;
    }
    // While a fade runs, the music is switched at once instead of starting a second fade.
    if (isFading) {
        PlayMusic(next, false);
        return;
    }
    // This comes before next->volume is read: if next is the current music, its faded volume is
    // first put back to full, and that is what gets stored.
    stopCurrentMusic();
    makeCurrent(*next);
    currentMusicMaxVolume = next->volume;
    next->volume = 0;
    next->play();
    isFading = true;
    startRoutine(fadeIn(fadeupTime));
}

engine::Routine AudioPlayerNew::fadeIn(float fadeupTime) {
    // The source and its full volume are copied here, so a later change of current music does not
    // redirect this fade.
    engine::Ref<engine::AudioSource> source = currentMusicAudioSource;
    const float m = currentMusicMaxVolume;
    float factor = 0;
    for (;;) {
        co_await engine::nextFrame();
        if (!source) {
            isFading = false;
            co_return;
        }
        // Tested before the step, so the fade ends one frame after factor reaches 1. With
        // fadeupTime 1 and frames of 0.25, four frames give 0.25, 0.5, 0.75 and 1 of m, and the
        // fifth sets m and clears isFading.
        if (factor >= 1) {
            source->volume = m;
            isFading = false;
            co_return;
        }
        factor += fadeStep(engine::Time::deltaTime(), fadeupTime);
        source->volume = std::clamp(factor, 0.0f, 1.0f) * m;
    }
}

void AudioPlayerNew::PlayMusic(const std::string& name, float fadeDownTime, float pauseTime,
                               float fadeupTime) {
    PlayMusicFade(music(name), fadeDownTime, pauseTime, fadeupTime);
}

void AudioPlayerNew::PlayMusicFade(engine::AudioSource* next, float fadeDownTime, float pauseTime,
                                   float fadeupTime) {
    if (!next) {
        return;
    }
    if (isFading) {
        PlayMusic(next, false);
        return;
    }
    // With nothing to fade down, only the fade in is left, and pauseTime is not used.
    if (!currentMusicAudioSource) {
        PlayMusicFade(next, fadeupTime);
        return;
    }
    isFading = true;
    startRoutine(crossFade(engine::Ref<engine::AudioSource>(next), fadeDownTime, pauseTime, fadeupTime));
}

engine::Routine AudioPlayerNew::fadeCurrent(float from, float to, float seconds) {
    // Smooth from `from` to `to`; whatever music is current at each step is the one moved.
    float factor = 0;
    // Falling writes the volume before it advances. With seconds 1 and frames of 0.25 it writes at
    // factors 0, 0.25, 0.5 and 0.75, so it ends short of the target and the callers set the end
    // value themselves. A fade of no length writes from once and waits one frame.
    if (from > to) {
        while (factor < 1) {
            if (auto* current = currentMusicAudioSource.get()) {
                current->volume = to + (from - to) * (1 - FadeCurves::smoothstep(factor));
            }
            factor += fadeStep(engine::Time::deltaTime(), seconds);
            co_await engine::nextFrame();
        }
        co_return;
    }
    // Rising advances first, so the same frames write at 0.25, 0.5, 0.75 and 1. Equal ends also
    // come here and hold the volume for the whole time.
    while (factor < 1) {
        factor += fadeStep(engine::Time::deltaTime(), seconds);
        if (auto* current = currentMusicAudioSource.get()) {
            current->volume = from + (to - from) * FadeCurves::smoothstep(factor);
        }
        co_await engine::nextFrame();
    }
}

// Fades the current music down, waits, swaps to next at volume zero and fades it up. isFading
// stays set throughout, so requests in between switch at once through PlayMusic.
engine::Routine AudioPlayerNew::crossFade(engine::Ref<engine::AudioSource> next, float fadeDownTime,
                                          float pauseTime, float fadeupTime) {
    const float s = currentMusicAudioSource ? currentMusicAudioSource->volume : 0.0f;
    co_await fadeCurrent(s, 0, fadeDownTime);
    co_await engine::seconds(pauseTime);
    if (!next) {
        isFading = false;
        co_return;
    }
    // Looked up again, since PlayMusic may have changed the current music during the fade;
    // currentMusicMaxVolume was changed along with it.
    if (auto* old = currentMusicAudioSource.get()) {
        old->volume = 0;
        old->stop();
        old->volume = currentMusicMaxVolume;
    }
    // Read only after the old music has its full volume back; if next is that same source, reading
    // earlier would store the faded level as its full volume.
    const float m = next->volume;
    currentMusicMaxVolume = m;
    next->volume = 0;
    makeCurrent(*next);
    next->play();
    // pauseTime is waited a second time with the new music running silently. At 0.5, its first
    // half second is over before the fade up begins.
    co_await engine::seconds(pauseTime);
    co_await fadeCurrent(0, m, fadeupTime);
    if (auto* current = currentMusicAudioSource.get()) {
        current->volume = m;
    }
    isFading = false;
}

engine::Routine AudioPlayerNew::duck(float fadeDownTime, float pauseTime, float fadeupTime) {
    // The volume at this moment is what the music returns to, which need not be its full volume.
    // The music is not stopped, only silent, so it moves on during the pause.
    const float s = currentMusicAudioSource ? currentMusicAudioSource->volume : 0.0f;
    co_await fadeCurrent(s, 0, fadeDownTime);
    if (auto* current = currentMusicAudioSource.get()) {
        current->volume = 0;
    }
    co_await engine::seconds(pauseTime);
    co_await fadeCurrent(0, s, fadeupTime);
    if (auto* current = currentMusicAudioSource.get()) {
        current->volume = s;
    }
    isFading = false;
}

void AudioPlayerNew::onApplicationPause(bool paused) {
    engine::AudioSource* current = currentMusicAudioSource.get();
    if (paused) {
        // Only music that was really playing sets audioPlayPaused, so coming back does not start
        // music that was silent before. Its place is read before stop() and set again before
        // play().
        if (current && current->isPlaying()) {
            currentMusicAudioSourceTime = current->time();
            audioPlayPaused = true;
            current->stop();
        }
        return;
    }
    if (audioPlayPaused) {
        audioPlayPaused = false;
        if (current) {
            current->setTime(currentMusicAudioSourceTime);
            current->play();
        }
    }
}
