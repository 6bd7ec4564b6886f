/*
 * Carries out each operation at once on an in-memory map, then posts the finished result to the
 * main-thread queue, so callbacks run only when that queue is worked through. Each call is counted
 * first, whether or not it fails. A fail code is tested before the map is touched, so a scripted
 * failure leaves the snapshots unchanged.
 */
#pragma once
#include "host/platform/MainThreadQueue.hpp"
#include "host/platform/SavedGames.hpp"

#include <map>

namespace host {

// Saved games kept in memory, for tests. Answers arrive through the main-thread queue like
// the real ones. Setting a fail code makes every call of that operation fail with it.
class ScriptedSavedGames final : public SavedGames {
public:
    explicit ScriptedSavedGames(MainThreadQueue& mainThread) : mainThread_(&mainThread) {}

    void Fetch(Callback done) override {
        ++fetchCalls;
        // With kNone this is an empty result, still marked as not succeeded; the branch below must
        // set that flag.
        Result r = Fails(failFetch);
        if (failFetch == kNone) {
            r.succeeded = true;
            // The map keeps no descriptions, so the name serves as both. Its ordering gives the
            // list sorted by name.
            for (const auto& [name, bytes] : snapshots) r.snapshots.push_back({name, name});
        }
        Answer(std::move(done), std::move(r));
    }
    void Load(const Snapshot& snapshot, Callback done) override {
        ++loadCalls;
        Result r = Fails(failLoad);
        if (failLoad == kNone) {
            auto it = snapshots.find(snapshot.name);
            if (it == snapshots.end()) {
                r = Failure(kNotFound, snapshot.name + " is missing");
            } else {
                r.succeeded = true;
                r.bytes = it->second;
                // Echoes the description the caller passed in.
                r.description = snapshot.description;
            }
        }
        Answer(std::move(done), std::move(r));
    }
    void Save(std::string_view name, std::string_view bytes, Callback done) override {
        ++saveCalls;
        Result r = Fails(failSave);
        if (failSave == kNone) {
            snapshots[std::string(name)] = std::string(bytes);
            r.succeeded = true;
            // The counter includes failed saves: if the first save fails and the second stores
            // "SavesData", its id is "SavesData#2".
            r.requestId = std::string(name) + "#" + std::to_string(saveCalls);
        }
        Answer(std::move(done), std::move(r));
    }
    void Delete(const Snapshot& snapshot, Callback done) override {
        ++deleteCalls;
        Result r = Fails(failDelete);
        if (failDelete == kNone) {
            // erase returns how many entries went, 0 or 1 here, so deleting an absent name becomes
            // kNotFound.
            r.succeeded = snapshots.erase(snapshot.name) > 0;
            if (!r.succeeded) r = Failure(kNotFound, snapshot.name + " is missing");
        }
        Answer(std::move(done), std::move(r));
    }

    std::map<std::string, std::string> snapshots;
    int failFetch = kNone, failLoad = kNone, failSave = kNone, failDelete = kNone;
    int fetchCalls = 0, loadCalls = 0, saveCalls = 0, deleteCalls = 0;

private:
    static Result Fails(int code) { return code == kNone ? Result{} : Failure(code, "scripted failure"); }
    void Answer(Callback done, Result result) {
        // The lambda owns the callback and the result, so later changes to the snapshots do not
        // alter an answer already queued. An empty callback posts nothing, though the operation
        // has still taken effect.
        if (done) mainThread_->Post([done = std::move(done), result = std::move(result)] { done(result); });
    }

    // Not owned; the queue must outlive the calls made here.
    MainThreadQueue* mainThread_;
};

}  // namespace host
