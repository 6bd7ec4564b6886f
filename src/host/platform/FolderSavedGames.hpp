#pragma once
#include "host/platform/SavedGames.hpp"

#include <filesystem>
#include <optional>

namespace host {

class MainThreadQueue;

// Saved games for a desktop player: each snapshot is one file "<name>.snapshot" in a cloud
// folder, which may be a folder a sync tool shares between the player's computers.
//
// A file holds a short header and then the bytes:
//     skyrush saved game 1\n
//     name <name>\n
//     length <byte count>\n
//     \n
//     <bytes>
// Writes go through a temporary file that is flushed and renamed over the old one, and the
// folder is flushed, so a reader sees the old snapshot or the new one, never a mix. A file
// that does not match its header (cut short by a copy in progress, grown, or another
// program's) is reported as damaged, never read as data.
//
// The work is done at once on the calling thread (the files are small); each answer is
// posted to the main-thread queue and so arrives at the start of a later frame.
class FolderSavedGames final : public SavedGames {
public:
    static constexpr const char* kExtension = ".snapshot";
    static constexpr const char* kMagic = "skyrush saved game 1";
    // Larger snapshot files are refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

    FolderSavedGames(std::filesystem::path folder, MainThreadQueue& mainThread);

    const std::filesystem::path& folder() const { return folder_; }

    void Fetch(Callback done) override;
    void Load(const Snapshot& snapshot, Callback done) override;
    void Save(std::string_view name, std::string_view bytes, Callback done) override;
    void Delete(const Snapshot& snapshot, Callback done) override;

    // The file text for a snapshot, and the reverse: the bytes of a file text, or a message
    // saying why it is not a whole snapshot of this game named `name`. For the fuzz target
    // of the cloud payload as well.
    static std::string Encode(std::string_view name, std::string_view bytes);
    static std::optional<std::string> Decode(std::string_view fileText, std::string_view name, std::string& error);

private:
    Result DoFetch() const;
    Result DoLoad(const Snapshot& snapshot) const;
    Result DoSave(std::string_view name, std::string_view bytes);
    Result DoDelete(const Snapshot& snapshot) const;
    std::filesystem::path FileOf(std::string_view name) const;
    void Answer(Callback done, Result result);

    std::filesystem::path folder_;
    MainThreadQueue* mainThread_;
    int saves_ = 0;
};

}  // namespace host
