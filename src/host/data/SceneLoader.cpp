/*
 * Loads scenes from their JSON files, in one call or spread over frames. Both ways drive Advance:
 * LoadScene runs it on a local job, while LoadSceneAsync queues a job that BeginFrame moves on
 * frame by frame. A job reads and checks its file, then builds the roots, and Finish resolves
 * references and wakes the scene. The shared SceneLoadOperation carries progress and result to the
 * caller, and its isDone flag marks a queued job for removal.
 */
#include "host/data/SceneLoader.hpp"

#include "host/data/Content.hpp"
#include "host/data/ObjectBuilder.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace host {

// A Job must not move once its file is read: roots points into document, and builder keeps a
// reference to errors.
struct SceneLoader::Job {
    enum class Stage { Read, Build };
    std::shared_ptr<SceneLoadOperation> op;
    Stage stage = Stage::Read;
    Content::Json document;
    const Content::Json* roots = nullptr;  // the "objects" list inside document
    std::unique_ptr<ObjectBuilder> builder;
    std::size_t next = 0;
    std::vector<std::string> errors;
};

SceneLoader::SceneLoader(Engine& engine) : engine_(engine) {}

SceneLoader::~SceneLoader() = default;

// Nothing is read or checked yet. A bad index shows up later as a finished operation without a
// scene.
std::shared_ptr<const SceneLoadOperation> SceneLoader::LoadSceneAsync(int buildIndex) {
    auto job = std::make_unique<Job>();
    job->op = std::make_shared<SceneLoadOperation>();
    job->op->buildIndex = buildIndex;
    std::shared_ptr<const SceneLoadOperation> op = job->op;
    jobs_.push_back(std::move(job));
    return op;
}

// With all set, Advance runs through both stages without stopping. The result is null when the
// index or the file is unusable.
Scene* SceneLoader::LoadScene(int buildIndex) {
    Job job;
    job.op = std::make_shared<SceneLoadOperation>();
    job.op->buildIndex = buildIndex;
    while (!Advance(job, true)) {
    }
    return job.op->scene;
}

void SceneLoader::UnloadScene(int buildIndex) {
    // Collected first, so that the engine's list is not being walked while scenes are unloaded.
    std::vector<Scene*> matching;
    for (const auto& s : engine_.scenes())
        if (s->buildIndex() == buildIndex) matching.push_back(s.get());
    for (Scene* s : matching) UnloadScene(*s);
}

void SceneLoader::UnloadScene(Scene& scene) {
    // A load still building this scene stops here.
    for (auto& job : jobs_)
        if (job->op->scene == &scene) {
            // The job stays in jobs_, marked done, until BeginFrame erases it.
            job->op->scene = nullptr;
            job->op->isDone = true;
        }
    engine_.UnloadScene(scene);
}

void SceneLoader::BeginFrame() {
    // An index survives growth of jobs_, should code woken by a finishing scene queue another
    // load. Such a job is then reached in this same pass.
    for (std::size_t i = 0; i < jobs_.size(); ++i) {
        Job& job = *jobs_[i];
        if (job.op->isDone) continue;
        // The scene may have been unloaded behind our back.
        if (job.op->scene) {
            const auto& scenes = engine_.scenes();
            // Only addresses are compared, because the scene behind the pointer may already be
            // gone.
            bool open = std::any_of(scenes.begin(), scenes.end(), [&](auto& s) { return s.get() == job.op->scene; });
            if (!open) {
                job.op->scene = nullptr;
                job.op->isDone = true;
                continue;
            }
        }
        Advance(job, false);
    }
    std::erase_if(jobs_, [](const auto& job) { return job->op->isDone; });
}

// Returns true once the job is over, whether it succeeded or failed. Without all, reading ends the
// step and building starts on the next call.
bool SceneLoader::Advance(Job& job, bool all) {
    SceneLoadOperation& op = *job.op;
    Content& content = engine_.Get<Content>();
    if (job.stage == Job::Stage::Read) {
        const auto& build = content.buildList();
        if (op.buildIndex < 0 || op.buildIndex >= static_cast<int>(build.size()) || build[op.buildIndex].empty()) {
            engine_.log().Info("LoadScene: no scene with build index {}", op.buildIndex);
            op.isDone = true;
            op.progress = 1;
            return true;
        }
        const std::string& name = build[static_cast<std::size_t>(op.buildIndex)];
        std::filesystem::path path = content.ScenePath(name);
        std::string file = content.DisplayName(path);
        auto fail = [&](const std::string& message) {
            if (!message.empty()) job.errors.push_back(message);
            for (const std::string& e : job.errors) engine_.log().Write(host::LogLevel::Error, e);
            op.isDone = true;
            op.progress = 1;
            return true;
        };
        if (!content.ReadJson(path, job.document, job.errors)) return fail("");
        auto list = job.document.is_object() ? job.document.find("objects") : job.document.end();
        if (list == job.document.end() || !list->is_array())
            return fail(fmt::format("{}: /: expected {{\"objects\": [...]}}", file));
        for (const auto& [key, value] : job.document.items())
            if (key != "objects") job.errors.push_back(fmt::format("{}: /{}: unknown member", file, key));
        job.roots = &*list;
        op.scene = &engine_.CreateScene(name, op.buildIndex);
        job.builder = std::make_unique<ObjectBuilder>(*op.scene, content, job.errors);
        job.builder->BeginScene(file);
        job.stage = Job::Stage::Build;
        op.progress = 0.1f;
        if (!all) return false;
    }

    std::size_t total = job.roots->size();
    std::size_t before = op.scene->objectCount();
    while (job.next < total) {
        job.builder->BuildSceneRoot((*job.roots)[job.next], "/objects/" + std::to_string(job.next));
        ++job.next;
        // The limit counts objects, children included, but is checked between roots, so a root is
        // never split. With a limit of 100 and roots of 60 objects, a step stops after two roots,
        // at 120.
        if (!all && op.scene->objectCount() - before >= static_cast<std::size_t>(objectsPerFrame_)) break;
    }
    // Building covers 0.1 to 0.9, so 5 of 10 roots give 0.5. An empty list divides by 1 instead of
    // 0.
    op.progress = 0.1f + 0.8f * static_cast<float>(job.next) / static_cast<float>(total ? total : 1);
    if (job.next < total) return false;
    Finish(job);
    return true;
}

// References are resolved first, so their errors are logged with the others and Awake already
// finds the fields set.
void SceneLoader::Finish(Job& job) {
    SceneLoadOperation& op = *job.op;
    job.builder->FinishScene();
    for (const std::string& e : job.errors) engine_.log().Write(host::LogLevel::Error, e);
    // Awake for every root before OnEnable for any.
    op.scene->Awaken(job.builder->sceneRoots());
    op.progress = 1;
    op.isDone = true;
}

}  // namespace host
