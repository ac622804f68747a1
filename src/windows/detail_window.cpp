/*
 * Shows the figures of the selected tile as rows with buttons, and its satisfaction as a list of
 * bars in a second window. Each window starts a repeating refresh when it is enabled, which reads
 * the tile anew through a Worksite, builds a row the first time its name turns up and afterwards
 * only rewrites it. The detail window follows the selection on every pass, while the satisfaction
 * window keeps the tile that was selected when it was enabled. The buttons look up the selection
 * at the click and turn it into a command, in most cases behind a question to the player.
 */
#include "windows/detail_window.h"

#include "construction/tile_commands.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/command.h"
#include "game/scene_context.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/window_ids.h"
#include "startup/scene_window_hooks.h"
#include "ui/game_object_extension.h"
#include "ui/ui_tool.h"
#include "ui/window_tool.h"
#include "windows/grid_window_class.h"
#include "windows/satisfaction_window_model.h"
#include "windows/scene_windows.h"
#include "windows/slider_window.h"
#include "windows/tile_window_state.h"
#include "windows/window_parts.h"

#include <algorithm>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;
namespace decl = kit::decl;

constexpr float kWidth = 560;
// The row's button and the picture inside it are cut from this height: 36 for the button and 32
// for the picture.
constexpr float kRowHeight = 40;
// The length of a full bar; the satisfaction window multiplies a line's fill by it.
constexpr float kBarWidth = 300;
constexpr kit::ScrollStyle kList{.framed = false, .spacing = 4, .padding = {}};


// Empty while no tile is selected. The click handlers then do nothing, and the satisfaction window
// stores -1.
std::optional<int32_t> Selected(game::GameContext& context) { return context.Get<TileWindowState>().NewSelectTileData; }

// The two reset buttons get no literal here because Refresh gives them a translated key right
// after building them.
const char* ButtonLabel(DetailButton button) {
    switch (button) {
        case DetailButton::RaiseDensity: return "+";
        case DetailButton::ResetCustomers:
        case DetailButton::ResetBuyers: return "";
        case DetailButton::Satisfaction: return "?";
        case DetailButton::None: break;
    }
    return "";
}

// The picture stands in for the button's mark while it has one.
void ShowButtonPicture(engine::Engine& engine, Object& button, const std::string& picture) {
    // An empty name is not looked up at all; it ends in the same branch as a picture that cannot
    // be found.
    const engine::Sprite* sprite = picture.empty() ? nullptr : ui::FindResource::Image(engine, "Icon/UI/" + picture);
    Object* image = button.Find("Picture");
    if (!sprite) {
        if (image) image->SetActive(false);
        return;
    }
    // The first picture creates the child and clears the button's own colour and text, so that
    // only the picture is seen. Later passes find the child and merely exchange its sprite.
    if (!image) {
        image = &kit::Fill(engine, button, "Picture", {0.5f, 0.5f}, {0, 0}, {kRowHeight - 8, kRowHeight - 8}, {1, 1, 1, 1});
        image->GetComponent<engine::ui::Image>()->SetPreserveAspect(true);
        kit::SetColour(&button, {1, 1, 1, 0});
        kit::SetText(&button, "");
    }
    image->SetActive(true);
    ui::GameObjectExtension::setImage(*image, sprite);
}

}  // namespace

// The window's rows come from the repeating Refresh alone, so a handler that changes the tile need
// not rewrite them: the next pass shows the new figures.
void GridDetailWindowClass::OnEnable() { StartRoutine(RefreshEvery(0.2, [this] { Refresh(); })); }

// Without a worksite, a selection or a tile the pass ends before touching anything, and the window
// keeps what it last showed.
void GridDetailWindowClass::Refresh() {
    game::GameContext& context = game::ContextOf(*this);
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context);
    const std::optional<int32_t> id = Selected(context);
    const state::TileData* tile = site && id ? site->Tile(*id) : nullptr;
    if (!tile) return;
    engine::Engine& engine = Host();
    Object& bg = *Owner().Find("Bg");
    Object& content = kit::Content(*bg.Find("Content"));
    // Rows keep their places while the tile's type stays; another type gets a fresh set.
    if (tile->BlockType.view() != lastBlockType_) {
        // Kept as a string of its own, because the view refers to the tile's data, which may have
        // changed by the next pass.
        lastBlockType_ = std::string(tile->BlockType.view());
        kit::ClearChildren(engine, content);
    }
    // Replaced as a whole on every pass, so nothing that outlives the pass may refer to its rows.
    shown_ = DetailViewOf(context, *site, *tile);
    for (const DetailRow& row : shown_.rows) {
        std::string name = row.name;
        // Find reads a slash as a step down to a child, so a name such as "A/B" would never be
        // found again and its row would be built anew on each pass. It is stored as "A+B" instead.
        std::replace(name.begin(), name.end(), '/', '+');
        Object* node = content.Find(name);
        if (!node) {
            // The indent is taken off the key's width as well, so both kinds end at the same place
            // before the value at 268: 8 + 250 and 32 + 226 both give 258.
            const float indent = row.sub ? 24 : 0;
            node = &kit::Build(engine, content,
                               decl::Node(name, {
                                   decl::Label("Key", TextValue::Literal(""), kit::FittedLeft(22, row.sub ? Style::kTextFaint : Style::kText))
                                       .At({0, 0}, {8 + indent, 0}, {250 - indent, kRowHeight}),
                                   decl::Label("Value", TextValue::Literal(""), kit::FittedLeft(22)).At({0, 0}, {268, 0}, {210, kRowHeight}),
                               }).Size({kWidth - 40, kRowHeight}));
            // The button is made only together with its row, so its action is the one the row had
            // when it was first built.
            if (row.button != DetailButton::None) {
                Object& button = kit::FlatButton(engine, *node, "Button", TextValue::Literal(ButtonLabel(row.button)), {1, 0},
                                                 {-4, 2}, {64, kRowHeight - 4}, kit::ColorData::TextBlue, kit::Fitted(22));
                if (row.button == DetailButton::ResetCustomers || row.button == DetailButton::ResetBuyers) {
                    kit::SetTextKey(&button, "重置");
                }
                // Copied out because row belongs to shown_, which the next pass overwrites while
                // the handler lives on.
                const DetailButton action = row.button;
                kit::OnClick(&button, [this, action] { ClickRowButton(action); });
            }
        }
        // A sub-row stands one space in.
        std::string key = row.sub ? " " : "";
        key += site->T(row.key);
        kit::SetText(node->Find("Key"), key);
        kit::SetText(node->Find("Value"), row.value);
        // Rows built without a button have no such child and are passed over.
        if (Object* button = node->Find("Button")) ShowButtonPicture(engine, *button, row.picture);
        // Set on every pass, so a value that loses its special colour goes back to the plain one.
        kit::SetTextColour(node->Find("Value"), SatisfactionColourOf(row.valueColour).value_or(Style::kText));
    }
    bg.Find("DensityDownButton")->SetActive(shown_.densityDown);
    kit::SetText(bg.Find("HonorText"), shown_.honour);
}

// Takes a function that makes the command, not the command itself, so that it is made only when
// the question is answered. The function may return null, and then nothing is run. The grid window
// is refreshed only after a success; a refusal leaves it alone.
void GridDetailWindowClass::AskThenRun(std::string_view kind, std::function<std::unique_ptr<game::Command>()> command) {
    game::GameContext& context = game::ContextOf(*this);
    const auto run = [&context, command = std::move(command)] {
        std::unique_ptr<game::Command> made = command();
        if (made && game::RunCommand(context, *made).Succeeded()) RefreshWindow(context, kit::kGridWindow);
    };
    const startup::SceneWindowHooks& hooks = context.Get<startup::SceneWindowHooks>();
    // Where no question can be shown, the command runs at once, as though the player had agreed.
    if (hooks.Confirm) {
        hooks.Confirm(kind, run);
    } else {
        run();
    }
}

void GridDetailWindowClass::ClickDensityDown() {
    const std::optional<int32_t> id = Selected(game::ContextOf(*this));
    if (!id) return;
    // The tile's number is copied into the function at the click. If the question is asked for
    // tile 12 and the selection moves to 40 before the answer, the command still goes to 12.
    AskThenRun("ConfirmDensityWindow", [tile = *id] { return construction::DensityDownCommand(tile); });
}

void GridDetailWindowClass::OnClickGrantButton() {
    game::GameContext& context = game::ContextOf(*this);
    const std::optional<int32_t> id = Selected(context);
    if (!id) return;
    // A tile below the score is refused at once; the want of a certificate after the question.
    std::unique_ptr<game::Command> grant = construction::HonorCommand(*id);
    // The quote tells the reason for a refusal before the player is asked anything.
    const game::CommandQuote quote = game::QuoteCommand(context, *grant);
    // The reason is recognised by its exact alert key, so this text must stay equal to the one the
    // command gives; otherwise a tile below the score would get the question first.
    if (quote.refusal && quote.refusal->alertKey == "该地块的市长评分低于90，无法授予") {
        // Running the command that is known to be refused sends the refusal down the same path as
        // that of any other command.
        game::RunCommand(context, *grant);
        return;
    }
    // The quoted command is dropped here, and a fresh one is made when the question is answered.
    AskThenRun("GrantHonorCertificate", [tile = *id] { return construction::HonorCommand(tile); });
}

// The tile is the one selected at the click, not the one for which the row was built: rows stay in
// place when the selection moves to another tile of the same type.
void GridDetailWindowClass::ClickRowButton(DetailButton button) {
    game::GameContext& context = game::ContextOf(*this);
    const std::optional<int32_t> id = Selected(context);
    if (!id) return;
    const int32_t tile = *id;
    switch (button) {
        case DetailButton::RaiseDensity:
            // The slider is tried first; only when it does not open is the investment made
            // directly, without a question.
            if (!OpenDensitySlider(context, tile)) game::RunCommand(context, *construction::InvestDensityCommand(tile));
            break;
        case DetailButton::ResetCustomers:
            AskThenRun("CleaComeForComRecord", [tile] { return construction::ResetCustomersCommand(tile); });
            break;
        case DetailButton::ResetBuyers:
            AskThenRun("ClearComeForGoodRecord", [tile] { return construction::ResetBuyersCommand(tile); });
            break;
        // No tile is handed over. The satisfaction window reads the selection itself when it is
        // enabled.
        case DetailButton::Satisfaction: ui::WindowTool::OpenWindow(context, kit::kSatisfactionWindow); break;
        case DetailButton::None: break;
    }
}

// The tile is settled before the routine starts, since each Refresh reads it. A later change of
// selection does not reach the window until it is enabled again.
void SatisfactionWindowClass::OnEnable() {
    const std::optional<int32_t> id = Selected(game::ContextOf(*this));
    tile_ = id ? *id : -1;
    StartRoutine(RefreshEvery(0.5, [this] { Refresh(); }));
}

void SatisfactionWindowClass::Refresh() {
    game::GameContext& context = game::ContextOf(*this);
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context);
    const state::TileData* tile = site ? site->Tile(tile_) : nullptr;
    if (!tile) return;
    engine::Engine& engine = Host();
    Object& content = kit::Content(*Owner().Find("Bg/Main/Scroll View"));
    // The untranslated kind is the node's name and so the key for finding it again; the translated
    // text goes only into the label, once, when the line is built.
    for (const SatisfactionLine& line : SatisfactionLinesOf(*site, *tile)) {
        Object* node = content.Find(line.kind);
        if (!node) {
            node = &kit::Build(engine, content,
                               decl::Fill(line.kind, Style::kPageDark, {
                                   decl::Fill("Icon", {1, 1, 1, 1}).At({0, 0.5f}, {12, 0}, {44, 44}),
                                   decl::Label("Type", TextValue::Literal(site->T(line.kind)), kit::FittedLeft(24, Style::kTextOnDark))
                                       .At({0, 0.5f}, {68, 0}, {220, 48}),
                                   decl::Node("Rate", {
                                       decl::Fill("BottomColor", Style::kHudBarTrack).At({0, 0.5f}, {0, 0}, {kBarWidth, 24}),
                                       decl::Fill("TopColor", {1, 1, 1, 1}).At({0, 0.5f}, {0, 0}, {kBarWidth, 24}),
                                       decl::Label("ValueText", TextValue::Literal(""), {.size = 20, .colour = Style::kTextOnDark, .fit = true})
                                           .At({0, 0.5f}, {0, 0}, {kBarWidth, 24}),
                                   }).At({0, 0.5f}, {300, 0}, {kBarWidth, 48}),
                               }).Size({660, 60}));
            Object& icon = *node->Find("Icon");
            // The icon is looked up only when the line is built; later passes change just the
            // visibility, the figures and the bar.
            const engine::Sprite* sprite = ui::ImageCache::GetIcon(context, engine, line.icon);
            ui::GameObjectExtension::setImage(icon, sprite);
            icon.GetComponent<engine::ui::Image>()->SetPreserveAspect(true);
            // A kind without a picture keeps the place, empty.
            if (!sprite) icon.GetComponent<engine::ui::Image>()->SetColor({1, 1, 1, 0});
        }
        // A line that is not shown is still built and kept up to date, so it is correct as soon as
        // it appears.
        node->SetActive(line.shown);
        kit::SetText(node->Find("Rate/ValueText"), line.figures);
        Object& top = *node->Find("Rate/TopColor");
        kit::SetColour(&top, SatisfactionColourOf(line.colour).value_or(Style::kButton));
        // A fill of 0.4 makes the bar 0.4 * 300 = 120 wide. A negative fill is held at 0 so that
        // the width cannot turn negative, and the next line hides the bar altogether at 0 or
        // below.
        top.GetComponent<engine::ui::RectTransform>()->SetSizeDelta({std::max(line.fill * kBarWidth, 0.0f), 24});
        top.SetActive(line.fill > 0);
    }
}

void BuildTileDetailWindows(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    // Put together by hand instead of with kit::ShadedWindow, so the window tag and the rectangle
    // have to be set here. The rectangle comes from the grid window's own Place.
    Object& detail = engine.CreateObject(std::string(kit::kGridDetailWindow), &windowRoot);
    detail.SetTag(std::string(ui::kWindowTag));
    GridWindowClass::Place(detail.AddComponent<engine::ui::RectTransform>());
    // The two buttons at the bottom share the width: (560 - 50) / 2 = 255 each, at 20 and at 285,
    // which leaves 20 at both edges and 10 between them.
    kit::Build(engine, detail,
               decl::Fill("Bg", Style::kPage, {
                   decl::Label("Title", TextValue::Key("地块详情"), {.size = 32, .colour = Style::kText, .fit = true})
                       .At({0, 0}, {20, 10}, {kWidth - 40, 50}),
                   decl::ScrollView("Content", kList).At({0, 0}, {10, 70}, {kWidth - 20, 540}),
                   decl::Label("HonorText", TextValue::Literal(""), kit::FittedLeft(22)).At({0, 0}, {20, 620}, {kWidth - 200, 44}),
                   decl::FlatButton("GrantButton", TextValue::Key("授予"), kit::ColorData::TextBlue, kit::Fitted(22))
                       .At({0, 0}, {kWidth - 170, 620}, {150, 44}),
                   decl::FlatButton("DensityDownButton", TextValue::Key("降低密度"), Style::kButtonDanger, kit::Fitted(22))
                       .At({0, 0}, {20, 674}, {(kWidth - 50) / 2, 56}),
                   decl::FlatButton("BackButton", TextValue::Key("返回"), Style::kButton, kit::Fitted(24))
                       .At({0, 0}, {30 + (kWidth - 50) / 2, 674}, {(kWidth - 50) / 2, 56}),
               }));
    // Switched off before its component is attached; the refresh belongs to OnEnable and so to the
    // opening of the window.
    detail.SetActive(false);
    GridDetailWindowClass& window = detail.AddComponent<GridDetailWindowClass>();
    // The handlers find their buttons by path, so these names must match the tree built above.
    // They hold the component by reference and rely on it living as long as its buttons.
    kit::OnClick(detail, "Bg/GrantButton", [&window] { window.OnClickGrantButton(); });
    kit::OnClick(detail, "Bg/DensityDownButton", [&window] { window.ClickDensityDown(); });
    kit::OnClick(detail, "Bg/BackButton", [&context] { ui::WindowTool::backButtonStatic(context, true, false); });

    Object& satisfaction = kit::ShadedWindow(engine, windowRoot, std::string(kit::kSatisfactionWindow));
    kit::Build(engine, satisfaction,
               decl::Panel("Bg", {
                   decl::Label("Title", TextValue::Key("最低满意度"), {.size = 36, .fit = true}).At({0.5f, 0}, {0, 20}, {560, 56}),
                   decl::FlatButton("CloseButton", TextValue::Literal("X")).At({1, 0}, {-16, 16}, {64, 56}),
                   decl::Node("Main", {decl::ScrollView("Scroll View", kList)}).At({0.5f, 0}, {0, 90}, {660, 560}),
               }).At({0.5f, 0.5f}, {0, 0}, {740, 680}));
    satisfaction.AddComponent<SatisfactionWindowClass>();
    kit::OnClick(satisfaction, "Bg/CloseButton", [&context] { ui::WindowTool::backButtonStatic(context, true, false); });
}

}  // namespace veltrane::windows
