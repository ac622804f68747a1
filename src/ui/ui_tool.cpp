/*
 * Fills the key and value lines of panels and finds sprites by name, with small helpers for maps
 * and string lists. The line builders share one path: FindOrCreate returns the parent's line of
 * that name or copies a template, then texts, tips and colours are written into its children by
 * path. Calling a builder again with the same key therefore refreshes the line instead of adding
 * another. Sprite lookups go from ImageCache through FindResource to the engine's sprites, and the
 * results are kept in ImageCacheState.
 */
#include "ui/ui_tool.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "localisation/language_data.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "ui/game_log.h"
#include "ui/game_object_extension.h"
#include "ui/templates.h"
#include "ui/tips_window.h"
#include "ui/ui_state.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace veltrane::ui {

using engine::Object;
namespace eui = engine::ui;

namespace {

// The tooltip of a line's part: its key, or switched off for "".
void SetTip(Object* object, std::string tip) {
    // A missing part, or one without the tips component, is passed over. The emptiness is read
    // before the string is moved, since a moved-from string no longer tells.
    if (!object) return;
    if (auto* tips = object->GetComponent<AddTipsClass>()) {
        tips->SetEnabled(!tip.empty());
        tips->TipText = std::move(tip);
    }
}

// A child that is not found is skipped, so a template may leave out parts.
void SetText(Object& line, const char* child, eui::TextValue value) {
    if (Object* text = line.Find(child)) GameObjectExtension::setTextValue(*text, std::move(value));
}

// The line of that name under the parent, made from the template when there is none.
Object* FindOrCreate(game::GameContext& context, engine::Engine& engine, Object& father, const std::string& name,
                     std::string_view templateName) {
    // Destroyed children can still be in the list, so they are skipped; otherwise a line that has
    // just been cleared would be filled and then vanish. The match is by name alone, whichever
    // template the line came from.
    for (Object* child : father.Children()) {
        if (child->Name() == name && !child->IsDestroyed()) return child;
    }
    const Object* line = GetPrefeb::Template(context, templateName);
    // A missing template is logged and gives null, which the line builders hand on to their
    // callers.
    if (!line) {
        GameLog::OnlyPrint(context, "模板不存在: " + std::string(templateName));
        return nullptr;
    }
    Object& made = engine.Instantiate(*line, &father);
    // The name is what the search above compares, so without it the next call would make a
    // duplicate.
    made.SetName(name);
    return &made;
}

// A null result is stored too, so a name that failed is not searched again, even if its sprite is
// added later. The loader runs only on a miss.
const engine::Sprite* Cached(std::map<std::string, const engine::Sprite*, std::less<>>& cache, std::string_view name,
                             const std::function<const engine::Sprite*()>& load) {
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const engine::Sprite* sprite = load();
    cache.emplace(std::string(name), sprite);
    return sprite;
}

}  // namespace

void UITool::cleanAllChildren(engine::Engine& engine, Object& object) {
    kit::ClearChildren(engine, object);
}

// Reaches the direct children only, not their descendants.
void UITool::ChangeObjChildColor(Object& object, engine::Color color) {
    for (Object* child : object.Children()) GameObjectExtension::setImageColor(*child, color);
}

void UITool::SetChildValue(Object& Obj, std::string Value, std::string TipsText) {
    SetText(Obj, "Value", eui::TextValue::Literal(std::move(Value)));
    SetTip(Obj.Find("Value"), std::move(TipsText));
}

// The key is written as literal text here, whereas the AddNew functions pass theirs as a text key.
void UITool::SetChildKeyValue(Object& Obj, std::string Key, std::string Value, std::string TipsText) {
    SetText(Obj, "Key", eui::TextValue::Literal(std::move(Key)));
    SetChildValue(Obj, std::move(Value), std::move(TipsText));
}

Object* UITool::AddNewKVText(game::GameContext& context, engine::Engine& engine, Object& FatherObj,
                             std::string_view KeyName, std::string Value, std::string TipsText, bool Is2ndMenu) {
    std::string name(KeyName);
    // A slash separates levels in the paths given to Find, so it may not stay in a node name:
    // "A/B" becomes the node "A+B". The text key below keeps its slash.
    std::replace(name.begin(), name.end(), '/', '+');
    Object* line = FindOrCreate(context, engine, FatherObj, name, "KVText");
    if (!line) return nullptr;
    eui::TextValue key = eui::TextValue::Key(std::string(KeyName));
    // A second-level line is set apart by a leading space and a lighter gray. Both are written on
    // each call, so a reused line can change its level.
    SetText(*line, "Key", Is2ndMenu ? eui::TextValue::Literal(" ").Then(std::move(key)) : std::move(key));
    SetText(*line, "Value", eui::TextValue::Literal(std::move(Value)));
    const engine::Color colour = Is2ndMenu ? kit::ColorData::TextLightGray : kit::ColorData::TextDarkGray;
    for (const char* part : {"Key", "Value"}) {
        if (Object* text = line->Find(part)) GameObjectExtension::setTextColor(*text, colour);
    }
    SetTip(line->Find("Value"), std::move(TipsText));
    return line;
}

Object* UITool::AddNewKVTextWithButton(game::GameContext& context, engine::Engine& engine, Object& FatherObj,
                                       std::string_view KeyName, std::string Value, std::string TipsText,
                                       std::string ButtonText) {
    Object* line = FindOrCreate(context, engine, FatherObj, std::string(KeyName), "KVTextWithButton");
    if (!line) return nullptr;
    SetText(*line, "Key", eui::TextValue::Key(std::string(KeyName)));
    SetText(*line, "Value", eui::TextValue::Literal(std::move(Value)));
    SetTip(line->Find("Value"), std::move(TipsText));
    // An empty caption leaves the button's present text, from the template or an earlier call.
    if (!ButtonText.empty()) SetText(*line, "Button/Text", eui::TextValue::Literal(std::move(ButtonText)));
    return line;
}

// Each bound belongs to the higher band: 0.25 is already orange, 0.75 green, and 1 or more dark
// green.
engine::Color UITool::RingColor(float fill) {
    if (fill < 0.25f) return {1, 0, 0, 1};
    if (fill < 0.75f) return kit::ColorData::Orange;
    if (fill < 1) return {0, 1, 0, 1};
    return kit::ColorData::DarkGreen;
}

// Works like AddNewKVTextWithButton, with a ring that shows Num as a percentage.
Object* UITool::AddNewKVTextWithButton_Num(game::GameContext& context, engine::Engine& engine, Object& FatherObj,
                                           std::string_view KeyName, std::string Value, float Num,
                                           std::string NumTipsText, std::string TipsText, std::string ButtonText,
                                           std::string ButtonTips) {
    Object* line = FindOrCreate(context, engine, FatherObj, std::string(KeyName), "KVTextWithButton_Num");
    if (!line) return nullptr;
    SetText(*line, "Key", eui::TextValue::Key(std::string(KeyName)));
    SetText(*line, "Value", eui::TextValue::Literal(std::move(Value)));
    SetTip(line->Find("Value"), std::move(TipsText));
    if (!ButtonText.empty()) SetText(*line, "Button/Text", eui::TextValue::Literal(std::move(ButtonText)));
    // NaN counts as 0 and fractions are dropped before the division: 74.9 becomes 74, fills 0.74
    // and stays orange, while 75 fills 0.75 and turns green. Zero and negative numbers are raised
    // to 0.01, so a sliver of red remains.
    const float n = std::isnan(Num) ? 0 : std::floor(Num);
    const float fill = std::max(n / 100, 0.01f);
    if (Object* ring = line->Find("NumRing/Image")) {
        if (auto* image = ring->GetComponent<eui::Image>()) {
            image->SetFillAmount(fill);
            image->SetColor(RingColor(fill));
        }
    }
    // Shows the floored number rather than the fill, so the raised minimum of the ring does not
    // appear in the text.
    SetText(*line, "NumRing/Image/Num", eui::TextValue::Literal(localisation::FigureText(n)));
    SetTip(line->Find("NumRing/Image/Num"), std::move(NumTipsText));
    // Unlike SetTip, this adds the tips component when the button has none. An empty tip changes
    // nothing, so an earlier one stays.
    if (!ButtonTips.empty()) {
        if (Object* button = line->Find("Button")) {
            auto* tips = button->GetComponent<AddTipsClass>();
            if (!tips) tips = &button->AddComponent<AddTipsClass>();
            tips->TipText = std::move(ButtonTips);
        }
    }
    return line;
}

// Tests a single point, not an object's extent, so something large may reach into view while its
// point is outside. The screen's edges count as visible; without a main camera nothing does.
bool UITool::IsVisible(const engine::Engine& engine, engine::Vec2 world) {
    const engine::Camera* camera = engine.MainCamera();
    if (!camera) return false;
    const engine::Vec2 screen = camera->WorldToScreenPoint(world);
    const engine::Vec2i size = engine.ScreenSize();
    return screen.x >= 0 && screen.y >= 0 && screen.x <= float(size.x) && screen.y <= float(size.y);
}

// A missing key starts at 0, so the first call inserts the value and later ones add to it.
void DictionaryExtension::Add_NoRepeat(std::map<std::string, float>& map, const std::string& key, float value) {
    map[key] += value;
}

// A zero creates no entry, but a sum may still reach zero: adding 5 and then -5 leaves the key
// with 0.
void DictionaryExtension::Add_NoAddZero(std::map<std::string, float>& map, const std::string& key, float value) {
    if (value != 0) map[key] += value;
}

void DictionaryExtension::UpdateValue(std::map<std::string, float>& map, const std::string& key, float value) {
    map[key] = value;
}

// The keys come out in the map's sorted order, not in the order of insertion. The separator is
// written before each key but the first, so none trails at the end.
std::string DictionaryExtension::GetKeysDisplay(const std::map<std::string, float>& map) {
    std::string line = "Dictionary";
    if (map.empty()) {
        line += "不包含任何keys";
    } else {
        line += "包含的keys为";
        bool first = true;
        for (const auto& [key, value] : map) {
            if (!first) line += "、";
            line += key;
            first = false;
        }
    }
    return line;
}

int ListExtensionClass::HaveStringCount(const std::vector<std::string>& list, std::string_view text) {
    return static_cast<int>(std::count(list.begin(), list.end(), text));
}

// Each item ends with a line break, including the last; an empty list gives an empty string.
std::string ListExtensionClass::PrintListStringInManyRow(const std::vector<std::string>& list) {
    std::string text;
    for (const std::string& item : list) text += item + "\n";
    return text;
}

// Groups equal strings without sorting them: groups keep the order of first appearance. {b, a, b}
// gives the order {b, a} with counts 2 and 1, and so {b, b, a}.
std::vector<std::string> ListExtensionClass::PutSameNameTogether(const std::vector<std::string>& list) {
    std::vector<std::string> order;
    std::map<std::string, int> counts;
    for (const std::string& item : list) {
        // The count is compared before it is raised, so an item enters the order only at its first
        // appearance.
        if (counts[item]++ == 0) order.push_back(item);
    }
    std::vector<std::string> grouped;
    for (const std::string& item : order) grouped.insert(grouped.end(), std::size_t(counts[item]), item);
    return grouped;
}

std::map<std::string, int> ListExtensionClass::ToDicStringInt(const std::vector<std::string>& list) {
    std::map<std::string, int> counts;
    for (const std::string& item : list) ++counts[item];
    return counts;
}

// Contains is asked first, so an unknown path gives null, which Icon relies on to go on to its
// next folder.
const engine::Sprite* FindResource::Image(engine::Engine& engine, std::string_view path) {
    return engine.Sprites().Contains(path) ? engine.Sprites().Find(path) : nullptr;
}

// The folders are tried in the order of IconSearchPaths and the first hit wins; the bare name is
// the last resort. The first six characters of each folder entry are cut off, so an entry shorter
// than that would make substr throw.
const engine::Sprite* FindResource::Icon(engine::Engine& engine, std::string_view imageName) {
    for (std::string_view folder : IconSearchPaths) {
        const std::string path = std::string(folder.substr(6)) + "/" + std::string(imageName);
        if (const engine::Sprite* sprite = Image(engine, path)) return sprite;
    }
    return Image(engine, imageName);
}

const engine::Sprite* FindResource::TerrainTileImage(engine::Engine& engine, std::string_view TerrainName,
                                                     std::string_view NoneImage) {
    // "None" must match exactly and takes the caller's image. Any name containing "Mountain" gets
    // a suffix: "SnowMountain" is looked up as "Map/SnowMountainV2".
    if (TerrainName == "None") return Image(engine, "Map/" + std::string(NoneImage));
    if (TerrainName.find("Mountain") != std::string_view::npos) return Image(engine, "Map/" + std::string(TerrainName) + "V2");
    return Image(engine, "Map/" + std::string(TerrainName));
}

// Icons, buildings and map sprites have separate caches, because the same name can lead to a
// different sprite in each.
const engine::Sprite* ImageCache::GetIcon(game::GameContext& context, engine::Engine& engine, std::string_view name) {
    return Cached(context.Get<ImageCacheState>().IconName_Sprite_Dic, name, [&] { return FindResource::Icon(engine, name); });
}

const engine::Sprite* ImageCache::GetBuildingImage(game::GameContext& context, engine::Engine& engine,
                                                   std::string_view name) {
    return Cached(context.Get<ImageCacheState>().Building_Sprite_Dic, name,
                  [&] { return FindResource::Image(engine, "Building/" + std::string(name)); });
}

// The name is used as it stands, without the mountain suffix or the "None" case of
// TerrainTileImage.
const engine::Sprite* ImageCache::GetMapSprite(game::GameContext& context, engine::Engine& engine,
                                               std::string_view name) {
    return Cached(context.Get<ImageCacheState>().MapSpriteName_Sprite_Dic, name,
                  [&] { return FindResource::Image(engine, "Map/" + std::string(name)); });
}

}  // namespace veltrane::ui
