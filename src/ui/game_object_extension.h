#pragma once

#include "engine/math.h"
#include "engine/ui/text_value.h"
#include "game/game_context.h"

#include <string>
#include <string_view>

namespace veltrane::engine {
class Object;
struct Sprite;
namespace ui {
class Button;
}
}  // namespace veltrane::engine

namespace veltrane::ui {

// What windows, map objects and managers do to scene objects, forgivingly: a missing descendant
// is null with a trace, and a setter on an object without the component does nothing. Texts are
// set as text values, so a translated text keeps its key and follows a language switch.
class GameObjectExtension {
public:
    GameObjectExtension() = delete;

    static engine::Object* FindObj(game::GameContext& context, const engine::Object& object, std::string_view path);
    static bool HasChildWithName(const engine::Object& object, std::string_view childName);
    static engine::Object* GetChildTextObj(game::GameContext& context, const engine::Object& object) {
        return FindObj(context, object, "Text");
    }

    static void setText(engine::Object& object, std::string text);
    static void setTextTrans(engine::Object& object, std::string key);
    static void setTextValue(engine::Object& object, engine::ui::TextValue value);
    static void addText(engine::Object& object, std::string_view text);
    static void ReplaceText(engine::Object& object, std::string_view oldText, std::string_view newText);
    static std::string getText(const engine::Object& object);
    static void setTextColor(engine::Object& object, engine::Color color);
    // The game's rich texts are the same component as its plain ones.
    static void setTextMesh(engine::Object& object, std::string text) { setText(object, std::move(text)); }
    static void setTextMeshTrans(engine::Object& object, std::string key) { setTextTrans(object, std::move(key)); }
    static void setTexMeshtColor(engine::Object& object, engine::Color color) { setTextColor(object, color); }

    static void SetSprite(engine::Object& object, const engine::Sprite* sprite);
    // The colour's own alpha is ignored.
    static void SetSpriteColor(engine::Object& object, engine::Color color, float alpha);
    static std::string GetSpriteName(const engine::Object& object);
    static void RendererEnable(engine::Object& object);
    static void RendererDisable(engine::Object& object);

    static void setImage(engine::Object& object, const engine::Sprite* sprite);
    static void setImageColor(engine::Object& object, engine::Color color);
    static void setImageAlpha(engine::Object& object, float alpha);
    static void SetImageEnable(engine::Object& object, bool enabled);
    static void ImageEnable(engine::Object& object) { SetImageEnable(object, true); }
    static void ImageDisable(engine::Object& object) { SetImageEnable(object, false); }

    // The button with every earlier click handler removed, so the caller's is the only one.
    static engine::ui::Button* GetButton(engine::Object& object);
    static void RemoveNavigator(engine::Object& object);
    static void setRectTransformScale(engine::Object& object, float scale);
    static void SetPositon(engine::Object& object, float x, float y, float z);

    // Hides and shows the object: an open window runs its refresh.
    static void Refresh(engine::Object& object);
    static void SetActive_IfNotActive(engine::Object& object);
    static void SetUnActive_IfActive(engine::Object& object);
};

}  // namespace veltrane::ui
