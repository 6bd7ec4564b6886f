/*
 * Hands out sounds by name, synthesising a built-in one when it is first asked for. A request goes
 * through Find over the clips already held, then through the recipe table: a short recipe is built
 * on the spot, while a long one leaves a pending clip in clips_ and a score with the baker.
 * Finished scores come back through finished_, from BeginFrame or FinishPending, and FillIn
 * matches them to their clips by name. Names must therefore stay unique in clips_, which Get and
 * Add ensure by searching first.
 */
#include "host/audio/ClipLibrary.hpp"

#include "host/audio/MusicSynth.hpp"
#include "host/audio/SoundSynth.hpp"

#include <algorithm>
#include <iterator>

namespace host {

namespace {

// A short clip is built at once; a long one (score set, build null) is made in pieces by
// the baker.
struct Recipe {
    std::string_view name;
    AudioClip (*build)(std::string name);
    // Short recipes leave this out, and the default null sends Get down its build branch.
    LayeredClip (*score)(std::string name) = nullptr;
};

// Every built-in sound. Pitches differ per name so related sounds stay apart.
constexpr Recipe kRecipes[] = {
    {"blip", [](std::string n) { return SoundSynth::Blip(std::move(n), 880); }},
    {"blip_low", [](std::string n) { return SoundSynth::Blip(std::move(n), 440, 0.1f); }},
    {"shot", [](std::string n) { return SoundSynth::Sweep(std::move(n), 1400, 350, 0.09f, Wave::Square); }},
    {"enemy_shot", [](std::string n) { return SoundSynth::Sweep(std::move(n), 700, 180, 0.12f, Wave::Saw); }},
    {"hit", [](std::string n) { return SoundSynth::Hit(std::move(n), 160); }},
    {"enemy_hit", [](std::string n) { return SoundSynth::Hit(std::move(n), 320); }},
    {"coin",
     [](std::string n) {
         // A local array is enough, as Chime reads the notes before it returns. The second note
         // starts at 0.07 s and rings for the default 0.35 s, so the clip lasts 0.42 s.
         const float notes[] = {987.77f, 1318.51f};  // B5, E6
         return SoundSynth::Chime(std::move(n), notes, 0.07f);
     }},
    {"star",
     [](std::string n) {
         const float notes[] = {1046.5f, 1318.51f, 1567.98f, 2093.0f};  // C6 E6 G6 C7
         return SoundSynth::Chime(std::move(n), notes, 0.06f, 0.5f);
     }},
    {"unlock",
     [](std::string n) {
         const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};  // C5 E5 G5 C6
         return SoundSynth::Chime(std::move(n), notes, 0.09f, 0.6f);
     }},
    {"explosion", [](std::string n) { return SoundSynth::Explosion(std::move(n), 0.9f, 110, 3); }},
    {"small_explosion", [](std::string n) { return SoundSynth::Explosion(std::move(n), 0.4f, 190, 5); }},
    {"button", [](std::string n) { return SoundSynth::ButtonTick(std::move(n)); }},
    {"click", [](std::string n) { return SoundSynth::Click(std::move(n), 1200); }},
    {"noise", [](std::string n) { return SoundSynth::NoiseBurst(std::move(n), 0.25f, 3000); }},
    {"whoosh", [](std::string n) { return SoundSynth::NoiseBurst(std::move(n), 0.6f, 900, 9); }},
    {"powerup", [](std::string n) { return SoundSynth::Sweep(std::move(n), 300, 1200, 0.35f, Wave::Triangle); }},
    {"sweep_down", [](std::string n) { return SoundSynth::Sweep(std::move(n), 1200, 200, 0.4f, Wave::Triangle); }},
    {"clock", [](std::string n) { return SoundSynth::Ticking(std::move(n), 0.5f, 2); }},
    {"laser", [](std::string n) { return SoundSynth::Hum(std::move(n), 110, 1.0f, Wave::Saw, 2500); }},
    {"gun_loop", [](std::string n) { return SoundSynth::Hum(std::move(n), 40, 0.5f, Wave::Noise, 1500); }},
    {"music_major", nullptr, [](std::string n) { return MusicSynth::Score(std::move(n), MusicSynth::Major()); }},
    {"music_minor", nullptr, [](std::string n) { return MusicSynth::Score(std::move(n), MusicSynth::Minor()); }},
    {"music_mechanics", nullptr, [](std::string n) { return MusicSynth::Score(std::move(n), MusicSynth::Mechanics()); }},
};

// The result points into the static table, so it stays valid for the whole run.
const Recipe* FindRecipe(std::string_view name) {
    for (const Recipe& r : kRecipes)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace

ClipLibrary::ClipLibrary(Engine& engine) : engine_(engine), baker_(std::make_unique<ClipBaker>()) {
    // Room for every recipe and 16 added clips before the vector grows. Growth moves only the
    // unique_ptrs, not the AudioClips that callers point to.
    clips_.reserve(std::size(kRecipes) + 16);
}

AudioClip* ClipLibrary::Find(std::string_view name) const {
    for (const auto& c : clips_)
        if (c->name() == name) return c.get();
    return nullptr;
}

void ClipLibrary::BeginFrame() {
    if (!baker_->busy()) return;
    if (baker_->Collect(finished_)) FillIn(finished_);
}

void ClipLibrary::FillIn(std::vector<LayeredClip>& finished) {
    for (LayeredClip& done : finished) {
        AudioClip* clip = Find(done.name());
        if (!clip) continue;
        // Only the contents change: the AudioClip keeps its address, so whoever got the pending
        // clip sees the samples through the same pointer.
        clip->samples_ = done.TakeClip().samples_;
        clip->pending_ = false;
    }
    // A score left behind could reach FillIn twice, the second time with its samples already moved
    // out.
    finished.clear();
}

void ClipLibrary::PrepareLongClips() {
    for (const Recipe& r : kRecipes)
        if (r.score) Get(r.name);
}

void ClipLibrary::FinishPending() {
    baker_->Finish(finished_);
    FillIn(finished_);
}

void ClipLibrary::SetBakerMode(ClipBaker::Mode mode) {
    if (mode == baker_->mode()) return;
    // Queued scores belong to the old baker, so they are finished and filled in before it is
    // replaced; otherwise their clips would stay pending.
    FinishPending();
    baker_ = std::make_unique<ClipBaker>(mode);
}

const AudioClip* ClipLibrary::Get(std::string_view name) {
    if (const AudioClip* c = Find(name)) return c;
    if (const Recipe* r = FindRecipe(name)) {
        if (r->score) {
            // The pending clip goes in before the score is queued, so FillIn has a clip of this
            // name to fill. A repeated request then ends at Find.
            clips_.push_back(std::make_unique<AudioClip>(AudioClip::Pending(std::string(name))));
            baker_->Queue(r->score(std::string(name)));
        } else {
            clips_.push_back(std::make_unique<AudioClip>(r->build(std::string(name))));
        }
        return clips_.back().get();
    }
    // Remembers the names already reported, so code asking for a missing clip every frame logs it
    // once.
    if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
        reported_.emplace_back(name);
        engine_.log().Warning("ClipLibrary: there is no clip '{}'", name);
    }
    return nullptr;
}

// Checks the clips held, not the recipes: a clip added under a built-in name before that name's
// first Get takes the place of the built-in sound.
const AudioClip* ClipLibrary::Add(AudioClip clip) {
    if (const AudioClip* existing = Find(clip.name())) {
        engine_.log().Warning("ClipLibrary: a clip '{}' exists already; the new one is ignored", clip.name());
        return existing;
    }
    clips_.push_back(std::make_unique<AudioClip>(std::move(clip)));
    return clips_.back().get();
}

bool ClipLibrary::IsBuiltIn(std::string_view name) { return FindRecipe(name) != nullptr; }

// The views refer to string literals in the table, so they outlive the returned vector.
std::vector<std::string_view> ClipLibrary::BuiltInNames() {
    std::vector<std::string_view> names;
    for (const Recipe& r : kRecipes) names.push_back(r.name);
    return names;
}

}  // namespace host
