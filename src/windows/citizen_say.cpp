/*
 * Runs one speech bubble that moves from tile to tile. The routine MyUpdate picks a tile, places
 * the bubble at its point on the screen, writes a line chosen from the tile's lowest satisfaction
 * and counts down to the next step. SayingTile and _coolDownTime carry the state between frames: a
 * running countdown with a tile is a bubble on show, one without a tile is the pause between
 * bubbles.
 */
#include "windows/citizen_say.h"

#include "engine/camera.h"
#include "engine/frame_clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "simulation/satisfaction_manager.h"
#include "startup/game_scene_input.h"
#include "state/game_scene_flags.h"
#include "state/map_data.h"
#include "ui/ui_hooks.h"
#include "view/camera_manager.h"

#include <array>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
namespace decl = kit::decl;

struct KindTexts {
    std::string_view kind;
    std::string_view low;
    std::string_view middle;
};
constexpr std::array<KindTexts, 13> kKindTexts{{
    {"University", "想要学术深造", "大学学位紧张..."},
    {"Safe", "这里不安全......", "希望更多警察"},
    {"Job", "找不到工作......", "希望有更多工作"},
    {"Traffic", "这里也太堵了！", "有不堵的路吗？"},
    {"Com", "我该去哪购物？", "想要购物更方便"},
    {"ComGood", "我们无货可卖", "需要抓紧进货"},
    {"Middle", "渴求更多的知识", "中学学位紧张..."},
    {"Employment", "快来投简历！", "人手不足..."},
    {"Primary", "我的孩子是文盲", "小学学位紧张..."},
    {"Park", "一个公园都没有？", "公园有点少"},
    {"Xiaofang", "烟雾的味道？", "消防反应一般般"},
    {"NuclearSafe", "我好像要变异了...", "我好像要变异了..."},
    {"Jiankang", "救命，我生病了", "医院床位不太够"},
}};
constexpr KindTexts kOtherKind{"", "这里一团糟", "城市还可以"};

const KindTexts& TextsOf(std::string_view kind) {
    for (const KindTexts& texts : kKindTexts) {
        if (texts.kind == kind) return texts;
    }
    return kOtherKind;
}

std::string_view ContentText(std::string_view blockType) {
    if (blockType == "Res") return "这里生活还不错";
    if (blockType == "Com") return "做生意的好地方";
    if (blockType == "Man") return "全力生产";
    if (blockType == "Office") return "绝佳地段";
    return "我爱市长";
}

}  // namespace

CitizenLine CitizenSayText(const state::TileData& tile) {
    // Tested in this order: under YellowValue the low text, red if also under RedValue and brown
    // otherwise; then the content text from 80 on; what is left, such as 79.9, gets the middle
    // text. The strings returned are untranslated keys.
    const float value = tile.MinSatisfactionRate;
    const KindTexts& texts = TextsOf(tile.MinSatisfaction.view());
    if (value < simulation::SatisfactionManager::YellowValue) {
        return {std::string(texts.low), value < simulation::SatisfactionManager::RedValue ? kit::ColorData::TextRed
                                                                                         : kit::ColorData::TextBrown};
    }
    if (value >= 80) return {std::string(ContentText(tile.BlockType.view())), kit::ColorData::TextBlue};
    return {std::string(texts.middle), kit::ColorData::TextDarkGray};
}

void CitizenSayClass::ApplySettings() {
    const state::SystemData& settings = game::SettingsOf(game::ContextOf(*this));
    // Settings run from -1 to 1 and are shifted by one to index these: a BubbleScale of -1 gives
    // 0.75, 0 gives 1 and 1 gives 1.2, while a BubbleFrequent of 1 shortens the pause to 3
    // seconds. A setting outside the range leaves the current value alone.
    constexpr std::array<float, 3> kScales{0.75f, 1, 1.2f};
    constexpr std::array<float, 3> kPauses{45, 10, 3};
    if (settings.BubbleScale >= -1 && settings.BubbleScale <= 1) _bubbleScale = kScales[settings.BubbleScale + 1];
    if (settings.BubbleFrequent >= -1 && settings.BubbleFrequent <= 1) {
        _afterShowCoolDownTime = kPauses[settings.BubbleFrequent + 1];
    }
}

// Scaled to nothing instead of deactivated, so the object stays active; the next Place restores
// the scale.
void CitizenSayClass::Hide() { Owner().GetComponent<engine::ui::RectTransform>()->SetScale(0.0f); }

void CitizenSayClass::Place(const state::TileData& tile) {
    game::GameContext& context = game::ContextOf(*this);
    auto* rect = Owner().GetComponent<engine::ui::RectTransform>();
    const engine::Camera* camera = Host().MainCamera();
    engine::ui::Canvas* canvas = rect->OwnerCanvas();
    if (!camera || !canvas) return;
    const std::array<float, 3> world = tile.GetPositon();
    rect->SetAnchoredPosition(canvas->ScreenToCanvas(camera->WorldToScreenPoint({world[0], world[1]})));
    // At maxSize the zoom factor is 1.5 - 1.25 = 0.25, at half of it 1.5 - 0.625 = 0.875. maxSize
    // is a divisor and must not be zero.
    const float maxSize = context.Get<view::CameraState>().maxSize;
    // Smaller as the camera zooms out.
    rect->SetScale(_bubbleScale * (1.5f - 1.25f * camera->OrthographicSize() / maxSize));
}

state::Ref<state::TileData> CitizenSayClass::ChooseTile() {
    game::GameContext& context = game::ContextOf(*this);
    const state::GameData& city = game::CityOf(context);
    if (!city.mapData) return nullptr;
    const std::vector<int32_t>& low = context.Get<simulation::SatisfactionState>().MayorScore_LowTileList;
    if (!low.empty()) {
        // The upper bound is inclusive, hence size - 1; on an empty list that would wrap round to
        // a huge index, so emptiness is ruled out first.
        std::uniform_int_distribution<std::size_t> pick(0, low.size() - 1);
        return city.mapData->ReturnTileByID(low[pick(random_)]);
    }
    const auto& tiles = *city.mapData->TileDataList;
    if (tiles.empty()) return nullptr;
    std::uniform_int_distribution<std::size_t> pick(0, tiles.size() - 1);
    return tiles[pick(random_)];
}

engine::Routine CitizenSayClass::MyUpdate() {
    game::GameContext& context = game::ContextOf(*this);
    co_await engine::WaitUntil{[&context] { return context.Get<state::GameSceneFlags>().GameSceneInit; }};
    _coolDownTime = 0;
    Hide();
    const ui::UiHooks& framework = context.Get<ui::UiHooks>();
    const startup::GameSceneInputHooks& input = context.Get<startup::GameSceneInputHooks>();
    for (;;) {
        // SayingTile and the countdown are left as they are, so a bubble cut short resumes its
        // remaining time when the setting is turned off.
        if (game::SettingsOf(context).HideBubble) {
            Hide();
            co_await engine::WaitForSeconds{1.0};
            continue;
        }
        ApplySettings();
        const state::GameData& city = game::CityOf(context);
        const auto saying = [&]() -> state::Ref<state::TileData> {
            return SayingTile && city.mapData ? city.mapData->ReturnTileByID(*SayingTile) : nullptr;
        };
        const float frame = static_cast<float>(Host().Clock().DeltaTime());
        if (_coolDownTime > 0) {
            const state::TileData* selected = ui::CallHook(framework.SelectedTile);
            // A selected tile holds the countdown, unless another tile's bubble is shown.
            if (selected && (!SayingTile || selected->ID == *SayingTile)) {
                // Set to one frame's time, not frozen: with 4 seconds left and frames of 0.016,
                // the countdown drops to 0.016 and stays there while the tile is selected, then
                // runs out almost at once after it is deselected.
                _coolDownTime = frame;
            } else {
                _coolDownTime -= frame;
            }
            // Looked up by id each frame, as the tile may have gone or been cleared; placing it
            // again keeps the bubble on the tile while the camera moves.
            const state::Ref<state::TileData> tile = saying();
            if (tile && tile->BlockType.view() != "none") Place(*tile);
            // The end of a bubble starts the pause. When the pause itself ends SayingTile is
            // already empty, so the countdown stays at or below zero and the next frame picks a
            // tile. With the middle setting a bubble lasts 6 seconds and the pause 10.
            if (_coolDownTime <= 0 && SayingTile) {
                SayingTile.reset();
                Hide();
                _coolDownTime = _afterShowCoolDownTime;
            }
        } else if (const state::Ref<state::TileData> tile = ChooseTile();
                   !tile || tile->BlockType.view() == "none" || tile->SkipCheck()) {
            Hide();
            SayingTile.reset();
            _coolDownTime = _noTileCoolDownTimeActual;
        } else {
            SayingTile = tile->ID;
            Place(*tile);
            const CitizenLine line = CitizenSayText(*tile);
            Object* text = Owner().Find("BubbleMain/Text");
            kit::SetTextKey(text, line.key);
            kit::SetTextColour(text, line.colour);
            _coolDownTime = _coolDownTimeActual;
        }
        // Comes after placing, which would otherwise bring the bubble back; the countdown goes on
        // meanwhile.
        if (ui::CallHook(input.WatchModeOpen)) Hide();
        co_await engine::NextFrame{};
    }
}

void BuildCitizenSay(engine::Engine& engine, Object& hud) {
    // The names here form the path "BubbleMain/Text" that MyUpdate looks up, so they must change
    // together.
    Object& bubble = kit::Build(engine, hud,
                                decl::Node("CitizenSay", {
                                    decl::Panel("BubbleMain", {
                                        decl::Label("Text", TextValue::Literal(""), {.size = 26, .fit = true})
                                            .At({0.5f, 0.5f}, {0, 0}, {300, 56}),
                                    }).At({0.5f, 1}, {0, -24}, {320, 64}),
                                }).At({0, 0}, {0, 0}, {320, 64}));
    // Placed by the tile's point on the screen, the bubble's tail there.
    bubble.GetComponent<engine::ui::RectTransform>()->SetPivot({0.5f, 1});
    // Under the HUD's own controls.
    bubble.SetAsFirstSibling();
    bubble.AddComponent<CitizenSayClass>();
}

}  // namespace veltrane::windows
