#include "tilepath/ColliderCombiner.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Scene.hpp"
#include "host/physics/BoxCollider.hpp"
#include "host/physics/Collider.hpp"
#include "host/physics/PhysicsWorld.hpp"
#include "host/physics/Rigidbody.hpp"
#include "host/render/DebugRays.hpp"

namespace game {

void ColliderCombiner::Bind(host::Fields& f) {
    int mask = static_cast<int>(layerMask);
    f("layerMask", mask);
    layerMask = static_cast<std::uint32_t>(mask);
    f("RowTileCount", RowTileCount);
    f("ColTileCount", ColTileCount);
    f("RayDir", RayDir);
}

void ColliderCombiner::GenerateColliders() {
    host::PhysicsWorld& physics = engine().Get<host::PhysicsWorld>();
    host::DebugRays& debug = engine().Get<host::DebugRays>();
    const glm::vec3 start = transform().position();
    const glm::vec3 origin = start - 2.0f * RayDir;

    for (int c = 0; c < ColTileCount; ++c) {
        host::GameObject* runObject = nullptr;
        glm::vec3 runMin{0}, runMax{0};
        auto closeRun = [&] {
            if (runObject) CreateCollider(*runObject, runMin, runMax);
            runObject = nullptr;
        };
        for (int i = 0; i < RowTileCount; ++i) {
            const glm::vec3 from{start.x + i * TileWidth, origin.y, origin.z + c * TileWidth};
            debug.DrawRay(from, RayDir * kRayLength, host::Color{1, 0, 0, 1}, kDebugRaySeconds);
            host::RaycastHit hit;
            if (!physics.Raycast(from, RayDir, kRayLength, layerMask, hit) || hit.collider->gameObject().CompareTag("ARC")) {
                closeRun();
                continue;
            }
            const host::Aabb bounds = hit.collider->bounds();
            if (!runObject) {
                runObject = &hit.collider->gameObject();
                runMin = bounds.min;
            }
            runMax = bounds.max;
            hit.collider->SetEnabled(false);
            host::DestroyImmediate(*hit.collider);
        }
        closeRun();
    }
}

void ColliderCombiner::CreateCollider(host::GameObject& tileObject, const glm::vec3& min, const glm::vec3& max) {
    if (!tileObject.GetComponent<host::Rigidbody>()) tileObject.AddComponent<host::Rigidbody>().SetKinematic(true);
    auto& box = tileObject.AddComponent<host::BoxCollider>();
    box.size = max - min;
    box.center = glm::vec3((box.size.x - 1) * 0.5f, 0, box.center.z);
}

HOST_REGISTER_COMPONENT(ColliderCombiner);

}  // namespace game
