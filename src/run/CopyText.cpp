/*
 * Keeps one label equal to another by comparing the two and writing only on a difference. Awake
 * picks the mode and finds the target on its own object, then OnEnable and FixedUpdate both go
 * through Copy.
 */
#include "run/CopyText.hpp"

#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"
#include "host/render/Renderer.hpp"
#include "host/render/TextMesh.hpp"
#include "host/ui/Text.hpp"

namespace game {

void CopyText::Bind(host::Fields& f) {
    f("textToCopy", textToCopy);
    f("textMeshToCopy", textMeshToCopy);
}

void CopyText::Awake() {
    // The mode is settled here once; setting textToCopy later does not leave mesh mode.
    meshMode_ = textToCopy == nullptr;
    if (meshMode_) {
        textMesh_ = GetComponent<host::TextMesh>();
        if (!textMesh_) log().Info("CopyText on {}: no TextMesh to write to", gameObject().name());
    } else {
        text_ = GetComponent<host::Text>();
        if (!text_) log().Info("CopyText on {}: no Text to write to", gameObject().name());
    }
}

void CopyText::OnEnable() { Copy(); }

void CopyText::FixedUpdate() { Copy(); }

void CopyText::Copy() {
    if (!meshMode_) {
        if (!text_ || !textToCopy) return;
        // A label's face is its weight: bold or regular.
        if (text_->text() != textToCopy->text() || text_->Bold != textToCopy->Bold) {
            text_->SetText(textToCopy->text());
            text_->Bold = textToCopy->Bold;
        }
        return;
    }
    if (!textMesh_ || !textMeshToCopy) return;
    // Text and font decide whether anything is copied; size and texture travel along with a change
    // in either.
    if (textMesh_->text == textMeshToCopy->text && textMesh_->font == textMeshToCopy->font) return;
    textMesh_->text = textMeshToCopy->text;
    textMesh_->font = textMeshToCopy->font;
    textMesh_->fontSize = textMeshToCopy->fontSize;
    host::Renderer* own = GetComponent<host::Renderer>();
    host::Renderer* mirrored = textMeshToCopy->GetComponent<host::Renderer>();
    // Without a renderer on both sides and a shared material on the source, the texture stays as
    // it was.
    if (own && mirrored && mirrored->sharedMaterial())
        own->material()->mainTexture = mirrored->sharedMaterial()->mainTexture;
}

HOST_REGISTER_COMPONENT(CopyText);

}  // namespace game
