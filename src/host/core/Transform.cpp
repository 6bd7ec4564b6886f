/*
 * Keeps local placement as the truth and derives world placement from it on demand. Setters store
 * a local value and mark the subtree dirty; Recompute does the work at the next world read,
 * ancestors first. World setters convert through the parent and end in the local setters. A clean
 * node therefore has clean ancestors and a dirty node a dirty subtree, which code writing local
 * fields directly must preserve.
 */
#include "host/core/Transform.hpp"

#include "host/core/Engine.hpp"
#include "host/math/Math.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cassert>

namespace host {

void Transform::MarkDirty() {
    if (dirty_) return;  // a dirty node's subtree is dirty already
    dirty_ = true;
    ++changes_;
    for (Transform* c : children_) c->MarkDirty();
}

// Counts one change per clean-to-dirty step: three setter calls with no world read between them
// add at most 1 to changes_. Leaves the children to the caller, which must mark them too.
void Transform::Touch() {
    if (!dirty_) ++changes_;
    dirty_ = true;
}

void Transform::Recompute() const {
    if (!dirty_) return;
    // Translation * rotation * scale, written out: the rotation's columns scaled, then the
    // position (the same values as the matrix products, without two full multiplications).
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    const glm::mat4 local(glm::vec4(r[0] * localScale_.x, 0), glm::vec4(r[1] * localScale_.y, 0),
                          glm::vec4(r[2] * localScale_.z, 0), glm::vec4(localPosition_, 1));
    // Asking the parent recurses up to the first clean ancestor. World rotation is kept as its own
    // quaternion, because the matrix mixes in scale.
    if (parent_) {
        world_ = parent_->localToWorldMatrix() * local;
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

glm::vec3 Transform::localEulerAngles() const { return math::EulerAngles(localRotation_); }

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Touch();
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    Touch();
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Touch();
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }

// The reference is to the cache: a later change followed by a world read rewrites it, so copy the
// matrix to keep a value.
const glm::mat4& Transform::localToWorldMatrix() const {
    Recompute();
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

glm::quat Transform::rotation() const {
    Recompute();
    return worldRotation_;
}

glm::vec3 Transform::eulerAngles() const { return math::EulerAngles(rotation()); }

glm::vec3 Transform::lossyScale() const {
    const glm::mat4& m = localToWorldMatrix();
    // Column lengths are never negative, so signs are restored from the chain: an unrotated parent
    // at -2 and child at -3 on x give length 6, flipped twice to +6.
    glm::vec3 s(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2])));
    // Keep the sign of the local scales along the chain.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t->localScale_.x < 0) s.x = -s.x;
        if (t->localScale_.y < 0) s.y = -s.y;
        if (t->localScale_.z < 0) s.z = -s.z;
    }
    return s;
}

// Solves for the local position that the parent's matrix maps to p; local rotation and scale stay
// as they are.
void Transform::SetPosition(const glm::vec3& p) {
    if (parent_)
        SetLocalPosition(glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(p, 1)));
    else
        SetLocalPosition(p);
}

void Transform::SetRotation(const glm::quat& q) {
    if (parent_)
        SetLocalRotation(glm::inverse(parent_->rotation()) * q);
    else
        SetLocalRotation(q);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(math::Euler(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }

void Transform::Translate(const glm::vec3& delta, Space space) {
    // The own-axis move uses rotation only, so scale does not stretch it: at scale 2, a delta of 1
    // along z still moves 1 world unit.
    if (space == Space::World)
        SetPosition(position() + delta);
    else
        SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    glm::quat r = math::Euler(eulerDegrees);
    // Multiplying on the right turns about the own axes, on the left about the world axes.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * rotation());
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
    glm::quat r = math::AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    glm::quat r = math::AngleAxis(degrees, axis);
    // Swings the offset from point, then turns the object by the same amount: half a turn about y
    // takes an offset of (2, 0, 0) to (-2, 0, 0).
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target at the same spot gives no direction, so the rotation stays.
    if (glm::length(dir) < math::Epsilon) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) { LookAt(target.position(), worldUp); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0));
}

// Picks the list by the current parent_, so SetParent calls it once before and once after changing
// that field. Callers rely on this transform being in that list.
std::vector<Transform*>& Transform::siblings() const {
    return parent_ ? parent_->children_ : gameObject().scene().roots_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    assert(!parent || &parent->gameObject().scene() == &gameObject().scene());

    glm::vec3 worldPos{}, worldScale{};
    glm::quat worldRot{};
    // World values must be read before the parent changes, while they still derive from the old
    // chain.
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }

    auto& from = siblings();
    from.erase(std::find(from.begin(), from.end(), this));
    parent_ = parent;
    siblings().push_back(this);

    if (worldPositionStays) {
        glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1);
        localPosition_ = parent ? glm::vec3(glm::inverse(parent->localToWorldMatrix()) * glm::vec4(worldPos, 1))
                                : worldPos;
        localRotation_ = parent ? glm::normalize(glm::inverse(parent->rotation()) * worldRot) : worldRot;
        // World scale 6 under a parent scale of 2 gives local scale 3; a zero parent scale gives 0
        // instead of a division by zero.
        localScale_ = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                                parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                                parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
    }
    Touch();
    for (Transform* c : children_) c->MarkDirty();
    gameObject().scene().engine().RefreshActivation(gameObject());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Takes the first child matching each name and does not back up: with two children named A, only
// the first is searched for A/B. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    const auto& s = siblings();
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& s = siblings();
    s.erase(std::find(s.begin(), s.end(), this));
    // The limit is the size after removal: moving A in A, B, C to index 9 clamps to 2 and gives B,
    // C, A, while index 1 gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    auto& s = siblings();
    s.erase(std::find(s.begin(), s.end(), this));
    s.push_back(this);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// f works on copies, and what they hold afterwards is stored, with the rotation normalised as in
// SetLocalRotation. The fields are written directly, so the subtree is marked once for all three.
void Transform::Bind(Fields& f) {
    glm::vec3 p = localPosition_, s = localScale_;
    glm::quat r = localRotation_;
    f("Position", p);
    f("Rotation", r);
    f("Scale", s);
    localPosition_ = p;
    localRotation_ = glm::normalize(r);
    localScale_ = s;
    Touch();
    for (Transform* c : children_) c->MarkDirty();
}

}  // namespace host
