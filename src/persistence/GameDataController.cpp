#include "persistence/GameDataController.hpp"

namespace game {

std::string GameDataController::AndroidInternalPath;
host::KeyValueStore* GameDataController::store_ = nullptr;
const host::DateService* GameDataController::dates_ = nullptr;

void GameDataController::Connect(host::KeyValueStore* store, const host::DateService* dates) {
    store_ = store;
    dates_ = dates;
}

std::string GameDataController::FullKey(std::string_view key) {
    std::string full = AndroidInternalPath;
    full += key;
    return full;
}

bool GameDataController::Exists(std::string_view key) { return store_ && store_->Exists(FullKey(key)); }

bool GameDataController::Delete(std::string_view key) { return store_ && store_->Delete(FullKey(key)); }

}  // namespace game
