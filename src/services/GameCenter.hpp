#pragma once
#include "host/core/Behaviour.hpp"
#include "services/GameServices.hpp"

#include <memory>

namespace game {

// The game's link to the platform's game services: signs the player in and remembers, under
// "STORAGE_CONNECT", that the player chose to be connected. Sign-out and achievements come
// with the game-services screens.
class GameCenter : public host::Behaviour {
public:
    static GameCenter* Instance;  // set at start, not on creation
    static constexpr const char* kConnectKey = "STORAGE_CONNECT";

    bool LoggedIn = false;
    bool Initialized = false;  // a sign-in has been asked for at least once

    GameCenter();
    ~GameCenter() override;

    void Start() override;
    void OnDestroy() override;

    // Asks for a sign-in unless already signed in.
    void Authenticate();

    // The services to sign in with (the local ones by default).
    void SetServices(std::unique_ptr<GameServices> services);

private:
    void SignedIn(const GameServices::Result& result);

    std::unique_ptr<GameServices> services_;
};

}  // namespace game
