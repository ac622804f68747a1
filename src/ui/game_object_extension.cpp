/*
 * Looks up a component on the given object itself, not on its children, and acts only when it is
 * there. The plain and translated text setters both end in setTextValue and differ in the kind of
 * value they wrap, while ReplaceText works on the words as shown and leaves a literal. Nothing
 * here keeps state; the context passed to FindObj serves its trace.
 */
#include "ui/game_object_extension.h"

#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/game_log.h"

namespace veltrane::ui {

using engine::Object;

// The result is null after the trace, so callers must test it before use.
engine::Object* GameObjectExtension::FindObj(game::GameContext& context, const Object& object, std::string_view path) {
    Object* found = object.Find(path);
    if (!found) GameLog::OnlyPrint(context, object.Name() + " 找不到子物体: " + std::string(path));
    return found;
}

// For a child that may rightly be absent: unlike FindObj it leaves no trace.
bool GameObjectExtension::HasChildWithName(const Object& object, std::string_view childName) {
    return object.Find(childName) != nullptr;
}

// The words are not looked up as a key, so a language switch leaves them as they are.
void GameObjectExtension::setText(Object& object, std::string text) {
    setTextValue(object, engine::ui::TextValue::Literal(std::move(text)));
}

void GameObjectExtension::setTextTrans(Object& object, std::string key) {
    setTextValue(object, engine::ui::TextValue::Key(std::move(key)));
}

void GameObjectExtension::setTextValue(Object& object, engine::ui::TextValue value) {
    if (auto* text = object.GetComponent<engine::ui::Text>()) text->SetValue(std::move(value));
}

// Extends a copy of the value, not the shown words, so a key already in it can still be
// translated, and then sets the copy back.
void GameObjectExtension::addText(Object& object, std::string_view text) {
    if (auto* shown = object.GetComponent<engine::ui::Text>()) {
        engine::ui::TextValue value = shown->Value();
        value.Then(std::string(text));
        shown->SetValue(std::move(value));
    }
}

// Starts from the words on display, so the result is a literal: a key the text had is gone and it
// no longer follows a language switch.
void GameObjectExtension::ReplaceText(Object& object, std::string_view oldText, std::string_view newText) {
    auto* shown = object.GetComponent<engine::ui::Text>();
    // An empty search text matches at every position, so the loop below would never end.
    if (!shown || oldText.empty()) return;
    std::string text = shown->Shown();
    // The search resumes behind the inserted text, so a replacement containing the old text is not
    // replaced again: "a" to "aa" turns "aba" into "aabaa" and stops.
    for (std::size_t at = text.find(oldText); at != std::string::npos; at = text.find(oldText, at + newText.size())) {
        text.replace(at, oldText.size(), newText);
    }
    shown->SetLiteral(std::move(text));
}

// Gives the displayed words, not the key, and an empty string when there is no text component.
std::string GameObjectExtension::getText(const Object& object) {
    const auto* text = object.GetComponent<engine::ui::Text>();
    return text ? text->Shown() : std::string();
}

void GameObjectExtension::setTextColor(Object& object, engine::Color color) {
    if (auto* text = object.GetComponent<engine::ui::Text>()) text->SetColor(color);
}

void GameObjectExtension::SetSprite(Object& object, const engine::Sprite* sprite) {
    if (auto* renderer = object.GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(sprite);
}

void GameObjectExtension::SetSpriteColor(Object& object, engine::Color color, float alpha) {
    if (auto* renderer = object.GetComponent<engine::SpriteRenderer>()) {
        renderer->SetColor({color.r, color.g, color.b, alpha});
    }
}

// Empty both without a renderer and with a renderer that has no sprite, so callers can't tell the
// two apart.
std::string GameObjectExtension::GetSpriteName(const Object& object) {
    const auto* renderer = object.GetComponent<engine::SpriteRenderer>();
    return renderer && renderer->GetSprite() ? renderer->GetSprite()->name : std::string();
}

void GameObjectExtension::RendererEnable(Object& object) {
    if (auto* renderer = object.GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(true);
}

void GameObjectExtension::RendererDisable(Object& object) {
    if (auto* renderer = object.GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(false);
}

void GameObjectExtension::setImage(Object& object, const engine::Sprite* sprite) {
    if (auto* image = object.GetComponent<engine::ui::Image>()) image->SetSprite(sprite);
}

void GameObjectExtension::setImageColor(Object& object, engine::Color color) {
    if (auto* image = object.GetComponent<engine::ui::Image>()) image->SetColor(color);
}

void GameObjectExtension::setImageAlpha(Object& object, float alpha) {
    if (auto* image = object.GetComponent<engine::ui::Image>()) image->SetAlpha(alpha);
}

// Switches the image component alone; the object and its children stay active.
void GameObjectExtension::SetImageEnable(Object& object, bool enabled) {
    if (auto* image = object.GetComponent<engine::ui::Image>()) image->SetEnabled(enabled);
}

// Not a plain getter: call it only when about to add a handler. A window that sets up its button
// on three openings then has one handler, not three. Null when the object has no button.
engine::ui::Button* GameObjectExtension::GetButton(Object& object) {
    auto* button = object.GetComponent<engine::ui::Button>();
    if (button) button->onClick().RemoveAllListeners();
    return button;
}

void GameObjectExtension::RemoveNavigator(Object& object) {
    if (auto* button = object.GetComponent<engine::ui::Button>()) button->SetNavigation(false);
}

void GameObjectExtension::setRectTransformScale(Object& object, float scale) {
    if (auto* rect = object.GetComponent<engine::ui::RectTransform>()) rect->SetScale(scale);
}

// The last coordinate is accepted and ignored, since positions here have two axes.
void GameObjectExtension::SetPositon(Object& object, float x, float y, float) { object.SetPosition({x, y}); }

// Hiding must come first, so that showing is a real change. An object that was hidden before ends
// up shown.
void GameObjectExtension::Refresh(Object& object) {
    object.SetActive(false);
    object.SetActive(true);
}

// Tests the object's own flag: under a hidden parent it can count as active and is then left
// alone.
void GameObjectExtension::SetActive_IfNotActive(Object& object) {
    if (!object.ActiveSelf()) object.SetActive(true);
}

void GameObjectExtension::SetUnActive_IfActive(Object& object) {
    if (object.ActiveSelf()) object.SetActive(false);
}

}  // namespace veltrane::ui
