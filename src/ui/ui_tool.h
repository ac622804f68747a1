#pragma once

#include "engine/math.h"
#include "game/game_context.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::engine {
class Engine;
class Object;
struct Sprite;
}  // namespace veltrane::engine

namespace veltrane::ui {

// The key/value lines of the windows and a few helpers around them. Lines are find-or-create by
// their key (every "/" made "+"), so a window's periodic refresh updates them in place and keeps
// the order in which they were first made.
class UITool {
public:
    UITool() = delete;

    // Destroyed at the end of the frame; they still count until then.
    static void cleanAllChildren(engine::Engine& engine, engine::Object& object);
    static void ChangeObjChildColor(engine::Object& object, engine::Color color);
    static void SetChildValue(engine::Object& Obj, std::string Value, std::string TipsText);
    static void SetChildKeyValue(engine::Object& Obj, std::string Key, std::string Value, std::string TipsText);
    static engine::Object* AddNewKVText(game::GameContext& context, engine::Engine& engine, engine::Object& FatherObj,
                                        std::string_view KeyName, std::string Value, std::string TipsText,
                                        bool Is2ndMenu = false);
    static engine::Object* AddNewKVTextWithButton(game::GameContext& context, engine::Engine& engine,
                                                  engine::Object& FatherObj, std::string_view KeyName,
                                                  std::string Value, std::string TipsText, std::string ButtonText);
    static engine::Object* AddNewKVTextWithButton_Num(game::GameContext& context, engine::Engine& engine,
                                                      engine::Object& FatherObj, std::string_view KeyName,
                                                      std::string Value, float Num, std::string NumTipsText,
                                                      std::string TipsText, std::string ButtonText,
                                                      std::string ButtonTips);
    // The ring's colour for a fill of 0..1.
    static engine::Color RingColor(float fill);
    // The world point is in the main camera's view.
    static bool IsVisible(const engine::Engine& engine, engine::Vec2 world);
};

// Maps of names to amounts (DictionaryExtension).
struct DictionaryExtension {
    static void Add_NoRepeat(std::map<std::string, float>& map, const std::string& key, float value);
    static void Add_NoAddZero(std::map<std::string, float>& map, const std::string& key, float value);
    static void UpdateValue(std::map<std::string, float>& map, const std::string& key, float value);
    // The trace line naming the map's keys, for the caller to trace.
    static std::string GetKeysDisplay(const std::map<std::string, float>& map);
};

// Lists of names (ListExtensionClass).
struct ListExtensionClass {
    static int HaveStringCount(const std::vector<std::string>& list, std::string_view text);
    static std::string PrintListStringInManyRow(const std::vector<std::string>& list);
    // Equal strings made adjacent, groups in the order of their first appearance.
    static std::vector<std::string> PutSameNameTogether(const std::vector<std::string>& list);
    static std::map<std::string, int> ToDicStringInt(const std::vector<std::string>& list);
};

// Sprites by folder and name, each name looked up once for the run (a name not found stays not
// found). The engine's sprites are named by their path under the assets' "Image" folder.
class ImageCache {
public:
    ImageCache() = delete;
    static const engine::Sprite* GetIcon(game::GameContext& context, engine::Engine& engine, std::string_view name);
    static const engine::Sprite* GetBuildingImage(game::GameContext& context, engine::Engine& engine,
                                                  std::string_view name);
    static const engine::Sprite* GetMapSprite(game::GameContext& context, engine::Engine& engine,
                                              std::string_view name);
};

struct FindResource {
    static constexpr std::string_view IconSearchPaths[] = {"Image/Icon/BigMap", "Image/Icon/MapEdit", "Image/Icon/UI"};
    static const engine::Sprite* Image(engine::Engine& engine, std::string_view path);
    static const engine::Sprite* Icon(engine::Engine& engine, std::string_view imageName);
    static const engine::Sprite* TerrainTileImage(engine::Engine& engine, std::string_view TerrainName,
                                                  std::string_view NoneImage);
};

}  // namespace veltrane::ui
