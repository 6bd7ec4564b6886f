#pragma once
// The shooter's world built in code around the shipped templates: the save record and the
// wave counters, the guns ("Guns"), a run controller with six hearts, a victory pop-up, a
// clock sound, the note and the control area, a plane with a body and a firing point, and the
// shooter ("Shooter") with its pools. Play is running (not paused) once built.
#include "aircraft/ControlArea.hpp"
#include "aircraft/GunController.hpp"
#include "aircraft/PlayerRoot.hpp"
#include "aircraft/ShooterTester.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/data/Spawn.hpp"
#include "host/render/MeshRenderer.hpp"
#include "levels/WaveController.hpp"
#include "persistence/ConnectedStore.hpp"
#include "persistence/SaveGame.hpp"
#include "host/ui/Text.hpp"
#include "run/CommonNote.hpp"
#include "run/UIController.hpp"
#include "support/UiWorld.hpp"

#include <string>

namespace test {

class GunsWorld : public UiWorld {
public:
    static constexpr glm::vec3 kShootPoint{2, 0, 1};

    GunsWorld() : connected(engine) {}

    // Builds and wakes the world. Set stored values first: the guns read them on creation.
    void Build() {
        host::GameObject& services = Create("Services");
        save = &services.AddComponent<game::SaveGame>();
        waves = &services.AddComponent<game::WaveController>();
        guns = host::Spawn(host::TemplateRef{"Guns"}, scene)->GetComponent<game::GunController>();

        host::GameObject& canvas = Create("Canvas");
        canvas.AddComponent<host::RectTransform>();
        canvas.AddComponent<host::CanvasScaler>();
        canvas.AddComponent<host::Canvas>();
        ui = &canvas.AddComponent<game::UIController>();
        for (int i = 0; i < 6; ++i) ui->Hearts.push_back(&Create("Heart" + std::to_string(i), &canvas.transform()));
        ui->VictoryPopUp = &Create("VictoryPopUp", &canvas.transform());
        ui->VictoryPopUp->SetActive(false);
        host::GameObject& clock = Create("Clock", &canvas.transform());
        ui->ClockAudio = &clock.AddComponent<host::AudioSource>();
        ui->ClockAudio->Clip = "clock";
        ui->ClockAudio->PlayOnAwake = false;
        host::GameObject& areaGo = Create("ControlArea", &canvas.transform());
        areaGo.AddComponent<host::RectTransform>();
        area = &areaGo.AddComponent<game::ControlArea>();
        ui->ControlArea = area;

        host::GameObject& noteGo = Create("Note", &canvas.transform());
        note = &noteGo.AddComponent<game::CommonNote>();
        note->NoteText = &noteGo.AddComponent<host::Text>();

        host::GameObject& planeGo = scene.CreateDormant("Plane");
        plane = &planeGo.AddComponent<game::PlayerRoot>();
        host::GameObject& ship = scene.CreateDormant("Ship", &planeGo.transform());
        ship.transform().SetLocalPosition({0, 0, 1});
        host::GameObject& body = scene.CreateDormant("Body", &ship.transform());
        body.AddComponent<host::MeshRenderer>();
        host::GameObject& shootPoint = scene.CreateDormant("ShootPoint", &ship.transform());
        shootPoint.transform().SetLocalPosition(kShootPoint - glm::vec3(0, 0, 1));
        plane->Ship = &ship.transform();
        scene.Awaken(planeGo);
        this->body = body.GetComponent<host::MeshRenderer>();
        this->shootPoint = &shootPoint.transform();

        shooter = host::Spawn(host::TemplateRef{"Shooter"}, planeGo.transform())->GetComponent<game::ShooterTester>();
        shooter->Airplane = this->shootPoint;
        shooter->PlaneRenderer = this->body;
        plane->Shooter = shooter;

        ui->SetPaused(false);
        Step();
    }

    // Arms the special gun with this id and presses the ready button; the shooter fires it
    // on its next frame.
    void FireGun(int id) {
        area->SetupGunButtons(id);
        area->ButtonShoot(0);
        Step();
    }

    // The plane wears the blink material right now.
    bool Blinking() const { return body->sharedMaterial()->name == "PlaneBlink"; }

    int HeartsShown() const {
        int n = 0;
        for (const host::GameObject* heart : ui->Hearts) n += heart->activeSelf() ? 1 : 0;
        return n;
    }
    bool ShieldShown(std::size_t i) const { return shooter->Shields.at(i)->activeSelf(); }
    int ShownCount(const std::vector<host::GameObject*>& pool) const {
        int n = 0;
        for (const host::GameObject* go : pool) n += go->activeSelf() ? 1 : 0;
        return n;
    }
    void Store(const std::string& key, host::KeyValueStore::Value value) {
        connected.store.values[key] = std::move(value);
    }

    ConnectedStore connected;
    game::SaveGame* save = nullptr;
    game::WaveController* waves = nullptr;
    game::GunController* guns = nullptr;
    game::UIController* ui = nullptr;
    game::CommonNote* note = nullptr;
    game::ControlArea* area = nullptr;
    game::PlayerRoot* plane = nullptr;
    game::ShooterTester* shooter = nullptr;
    host::MeshRenderer* body = nullptr;
    host::Transform* shootPoint = nullptr;
};

}  // namespace test
