/*
 * Shows the city's districts in three windows: an overlay beside the map, a list with figures and
 * renaming, and a book of the recipes that form a district. DistrictLines and DistrictRecipes read
 * state and texts into plain view data, which the window classes turn into nodes. The overlay also
 * paints the districts onto the map's tile copies of layer 2 and takes them away when it closes. A
 * district is known by its kind and its index among those of that kind, so the order of the
 * generated list and of the stored names must agree.
 */
#include "windows/district_windows.h"

#include "construction/range_manager.h"
#include "economy/economy_commands.h"
#include "economy/economy_services.h"
#include "game/command.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "kit/window_ids.h"
#include "localisation/effect_texts.h"
#include "localisation/language_data.h"
#include "localisation/text_markup.h"
#include "map/block_tool.h"
#include "simulation/city_services.h"
#include "ui/window_tool.h"
#include "windows/economy_window_frame.h"
#include "view/city_view.h"
#include "view/copy_nodes.h"
#include "view/map_palette.h"
#include "windows/rename_window.h"
#include "windows/tutorial.h"

#include <algorithm>
#include <optional>
#include <set>

namespace veltrane::windows {
namespace {

using construction::RangeManager;
using engine::Object;
using engine::ui::TextValue;
using kit::Style;
using localisation::ReplaceAll;
namespace decl = kit::decl;

constexpr kit::ScrollStyle kList{.framed = false, .spacing = 8, .padding = {}};

// The district list's columns, shared by its header and its lines; wide enough for the longest
// district names of every language at a readable size.
struct Column {
    const char* name;
    float x;
    float width;
};
// A line is 1200 wide, and its rename button takes 150 at the right with a margin of 16, so the
// columns have to end by 1034. The last one ends at 830 + 200 = 1030.
constexpr Column kColumns[] = {{"Name", 20, 370}, {"Type", 400, 320}, {"Count", 730, 90}, {"TotalLandPrice", 830, 200}};

std::vector<kit::Declared> DistrictListHeader() {
    // Paired with kColumns by position, so both arrays need the same order and length.
    constexpr const char* kKeys[] = {"名称", "专区", "地块数", "总地价"};
    std::vector<kit::Declared> header;
    for (std::size_t i = 0; i < std::size(kColumns); ++i) {
        const Column& column = kColumns[i];
        header.push_back(decl::Label(column.name, TextValue::Key(kKeys[i]), LeftText(24, Style::kText)).At({0, 0}, {column.x, 0}, {column.width, 40}));
    }
    return header;
}

}  // namespace

std::vector<DistrictLineView> DistrictLines(game::GameContext& context) {
    const state::GameData& city = game::CityOf(context);
    const economy::EconomyServices& services = context.Get<economy::EconomyServices>();
    std::vector<DistrictLineView> lines;
    // How many districts of each kind have been met so far; it supplies the index of the next one.
    std::vector<std::pair<std::string, int>> counts;
    for (const state::TextIdsPair& district : *city.GeneratedRangeList) {
        const std::string kind = district.first.str();
        auto seen = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == kind; });
        if (seen == counts.end()) seen = counts.insert(counts.end(), {kind, 0});
        DistrictLineView line;
        line.kind = kind;
        // Takes the count before raising it. Kinds A, B, A in the list give the lines A_0, B_0 and
        // A_1.
        line.index = seen->second++;
        line.line = kind;
        line.line.append("_").append(std::to_string(line.index));
        const auto* names = city.RangeNameDict->find(kind);
        // A kind without a name list, with a null one, or with fewer names than districts leaves
        // the name empty.
        if (names && !names->IsNull() && static_cast<std::size_t>(line.index) < (*names)->size()) {
            line.name = (**names)[static_cast<std::size_t>(line.index)].str();
        }
        line.type = services.T(kind);
        // Counts the ids as stored. An id that finds no tile is still counted here, though it adds
        // nothing to the land price below.
        line.count = std::to_string(district.second->size());
        float landPrice = 0;
        for (const int32_t id : *district.second) {
            if (const auto tile = city.mapData->ReturnTileByID(id)) landPrice += tile->LandPrice;
        }
        line.totalLandPrice = services.ShortNum(landPrice, 2);
        lines.push_back(std::move(line));
    }
    return lines;
}

// One recipe for each kind that RangeManager knows, whether or not the city has such a district.
std::vector<DistrictRecipeView> DistrictRecipes(game::GameContext& context) {
    const economy::EconomyServices& services = context.Get<economy::EconomyServices>();
    const auto zones = localisation::GuihuaEffectData::Data(context);
    std::vector<DistrictRecipeView> recipes;
    for (const RangeManager::Kind& kind : RangeManager::Kinds()) {
        DistrictRecipeView recipe;
        recipe.kind = std::string(kind.name);
        std::string effect;
        // A kind without a tooltip keeps an empty effect, and the replacements below then find
        // nothing to change.
        if (const localisation::EffectTooltip* tooltip = zones->Find(kind.name)) effect = services.T(tooltip->effectText);
        // The closing brace is part of the search text, so replacing "{Num}" leaves "{Num2}" whole
        // for the next step.
        effect = ReplaceAll(std::move(effect), "{Num}", economy::PlainFigure(RangeManager::IncomeOf(kind.name)));
        effect = ReplaceAll(std::move(effect), "{Num2}", economy::PlainFigure(kind.work));
        recipe.name = "<Color=#B8860B>";
        recipe.name.append(effect).append("</Color>");
        // Matched anywhere in the name, so every kind containing "CBD" gets the land price clause.
        // RangeDictWindowClass uses the same test to give these recipes a taller box; change both
        // together.
        const bool cbd = kind.name.find("CBD") != std::string_view::npos;
        std::string text = "<b>";
        text.append(services.T("必要地块(至少1个)")).append("</b>: ").append(services.T(kind.necessary));
        text.append("\n\n<b>").append(services.T("组成地块")).append("</b>");
        if (cbd) {
            text.append("(").append(services.T("同时组成地块的总地价要超过:")).append(" 15000): ");
        } else {
            text.append(": ");
        }
        for (std::size_t i = 0; i < kind.elements.size(); ++i) {
            if (i > 0) text += "、";
            text += services.T(kind.elements[i]);
        }
        recipe.description = std::move(text);
        recipes.push_back(std::move(recipe));
    }
    return recipes;
}

void RangeWindowClass::Refresh() {
    engine::Engine& engine = Host();
    Object& content = kit::Content(*Owner().Find("Bg/Content"));
    // The lines are thrown away and built again, so districts that have gone or changed their
    // index leave nothing behind.
    kit::ClearChildren(engine, content);
    const std::vector<DistrictLineView> lines = DistrictLines(game::ContextOf(*this));
    // The name on a line of its own: with the kind beside it, the longer names shrank past reading.
    for (const DistrictLineView& line : lines) {
        kit::Build(engine, content, decl::Node(line.line, {
            decl::Label("Name", TextValue::Literal(line.name), LeftText(24, Style::kText)).At({0, 0}, {0, 0}, {440, 34}),
            decl::Label("Type", TextValue::Literal(line.type + "  " + line.count), LeftText(20, Style::kText)).At({0, 0}, {0, 34}, {440, 28}),
        }).Size({440, 62}));
    }
    if (lines.empty()) kit::Build(engine, content, decl::Label("NoRangeLabel", TextValue::Key("当前没有专区"), LeftText(24, Style::kText)).Size({440, 40}));
    // Called even when the list is empty, because the last loop of PaintDistricts is what removes
    // the tint of districts that no longer exist.
    PaintDistricts();
}

void RangeWindowClass::PaintDistricts() {
    game::GameContext& context = game::ContextOf(*this);
    view::CityView* shown = view::CityView::Of(context);
    // Without a city view there is nothing to paint on, and the panel's list still works.
    if (!shown) return;
    view::DrawTrafficFlowLine& copies = shown->Copies();
    const engine::Sprite* mask = shown->Images().GetMapSprite("WhiteMask");
    const state::GameData& city = game::CityOf(context);
    const std::vector<DistrictLineView> lines = DistrictLines(context);
    std::set<int32_t> painted;
    // DistrictLines gives one line per district and skips none, so position d means the same
    // district in both lists.
    for (std::size_t d = 0; d < lines.size() && d < city.GeneratedRangeList->size(); ++d) {
        const std::vector<int32_t>& ids = (*city.GeneratedRangeList)[d].second.Get();
        std::vector<view::CopyTile*> drawn;
        engine::Vec2 centre{0, 0};
        for (const int32_t id : ids) {
            // The copies are made or fetched on layer 2, which marks them for the clean-up here
            // and in OnDisable. An id that yields no copy is left out of the centre as well. The
            // pointers are used after further calls, so the copies must stay where they are in
            // memory meanwhile.
            view::CopyTile* copy = copies.GeneraNewCopyTile(id, 2, true, true, true, true, true);
            if (!copy) continue;
            drawn.push_back(copy);
            centre = centre + copy->cell.position;
        }
        // Below, the sum is divided by the number drawn and the first copy is taken, so an empty
        // district has to stop here.
        if (drawn.empty()) continue;
        // White edges where the neighbour behind lies outside the district.
        if (const simulation::CityServices* services = context.Find<simulation::CityServices>(); services && services->HasMap()) {
            // Membership comes from all the ids, not only from those with a copy, so a tile that
            // is merely not drawn still counts as inside the district.
            const map::TileBitSet district = map::MembersOf(services->Grid(), ids);
            for (view::CopyTile* copy : drawn) {
                if (const std::optional<map::OutlineEdges> edges = map::ShowBorderEdges(services->Grid(), district, copy->cell.tileId)) {
                    copy->ShowBorder(*edges, {1, 1, 1, 1});
                }
            }
        }
        // The mean of the drawn positions: tiles at x 0, 1 and 5 put the centre at x 2.
        centre = centre * (1.0f / float(drawn.size()));
        // A kind without a colour of its own falls back to orange. Half opacity lets the map show
        // through.
        engine::Color tint = view::DistrictColour(lines[d].kind).value_or(kit::ColorData::Orange);
        tint.a = 0.5f;
        view::CopyTile* nearest = drawn.front();
        // Negative means that no distance has been measured yet. Squared distances are enough for
        // finding the smallest, so no root is taken.
        float best = -1;
        for (view::CopyTile* copy : drawn) {
            view::SpritePart& part = copy->cell[view::Part::WhiteMask];
            part.sprite = mask;
            part.color = tint;
            // Without the mask picture the part is switched off, but the tile still counts as
            // painted and can carry the name.
            part.active = mask != nullptr;
            painted.insert(copy->cell.tileId);
            const engine::Vec2 off = copy->cell.position - centre;
            const float distance = off.x * off.x + off.y * off.y;
            // On equal distance the earlier tile of the district keeps the name.
            if (best < 0 || distance < best) {
                best = distance;
                nearest = copy;
            }
        }
        // One tile has to carry the name, but the text is placed at the exact centre, which in a
        // bent district may lie outside its tiles.
        nearest->label = localisation::LanguageOf(context).trans(lines[d].name);
        nearest->labelAt = centre;
    }
    // Copies of earlier views that no district holds now go.
    for (const view::CopyTile& copy : copies.Copies()) {
        // The loop sees the copies as const, so the change goes through Copy with the tile's id.
        // Copies on other layers are left alone.
        if (copy.active && copy.layer == 2 && !painted.contains(copy.cell.tileId)) copies.Copy(copy.cell.tileId)->active = false;
    }
}

// Undoes PaintDistricts. The labels are cleared too, so that a copy used again later does not
// bring back an old district name.
void RangeWindowClass::OnDisable() {
    view::CityView* shown = view::CityView::Of(game::ContextOf(*this));
    if (!shown) return;
    view::DrawTrafficFlowLine& copies = shown->Copies();
    for (const view::CopyTile& copy : copies.Copies()) {
        if (copy.layer != 2) continue;
        // Dereferenced without a check, since the id comes from a copy that exists.
        view::CopyTile& held = *copies.Copy(copy.cell.tileId);
        held.active = false;
        held.label.clear();
    }
}

void RangeDetailWindowClass::OnEnable() {
    // Decided once per opening. With no districts the routine is not started, and the notice stays
    // until the window is enabled again.
    const bool any = !game::CityOf(game::ContextOf(*this)).GeneratedRangeList->empty();
    Owner().Find("Bg/Content")->SetActive(any);
    Owner().Find("Bg/Header")->SetActive(any);
    Owner().Find("Bg/NoRangeLabel")->SetActive(!any);
    if (!any) return;
    // Removes the lines of the last opening, which may belong to districts that have gone since.
    // Refresh itself only adds and updates lines.
    kit::ClearChildren(Host(), kit::Content(*Owner().Find("Bg/Content")));
    StartRoutine(MyUpdate());
}

// Waits once with a time of zero before the first refresh, then repeats every half second. The
// loop has no end of its own.
engine::Routine RangeDetailWindowClass::MyUpdate() {
    co_await engine::WaitForSecondsRealtime{0};
    for (;;) {
        Refresh();
        co_await engine::WaitForSecondsRealtime{0.5};
    }
}

void RangeDetailWindowClass::Refresh() {
    engine::Engine& engine = Host();
    Object& content = kit::Content(*Owner().Find("Bg/Content"));
    for (const DistrictLineView& view : DistrictLines(game::ContextOf(*this))) {
        Object* line = content.Find(view.line);
        // ClearChildren may leave a line that can still be found although it is destroyed, so that
        // case counts as missing too. A living line keeps its nodes and gets only new texts.
        if (!line || line->IsDestroyed()) {
            std::vector<kit::Declared> parts;
            for (const Column& column : kColumns) {
                parts.push_back(decl::Label(column.name, TextValue::Literal(""), LeftText(24)).At({0, 0.5f}, {column.x, 0}, {column.width, 44}));
            }
            parts.push_back(decl::FlatButton("RenameButton", TextValue::Key("重命名")).At({1, 0.5f}, {-16, 0}, {150, 52}));
            line = &kit::Build(engine, content, decl::Fill(view.line, Style::kPageDark, std::move(parts)).Size({1200, 72}));
            // Kind and index are copied into the handler, because the view ends with the loop.
            // They match the line's name, so the button keeps meaning the district shown on its
            // line.
            kit::OnClick(*line, "RenameButton", [this, kind = view.kind, index = view.index] {
                OpenRangeRenameWindow(game::ContextOf(*this), kind, index);
            });
        }
        // Runs for new lines as well, whose labels were built empty.
        kit::SetText(line->Find("Name"), view.name);
        kit::SetText(line->Find("Type"), view.type);
        kit::SetText(line->Find("Count"), view.count);
        kit::SetText(line->Find("TotalLandPrice"), view.totalLandPrice);
    }
}

void RangeDictWindowClass::OnEnable() {
    // The recipes are written at the first opening and kept; later openings show the same nodes
    // with the texts of that time.
    if (made_) return;
    made_ = true;
    engine::Engine& engine = Host();
    Object& content = kit::Content(*Owner().Find("Bg/Content"));
    for (const DistrictRecipeView& recipe : DistrictRecipes(game::ContextOf(*this))) {
        // The land price clause makes the CBD texts longer. The description gets the height less
        // 60: 170 for those and 90 for the others.
        const float height = recipe.kind.find("CBD") != std::string::npos ? 230 : 150;
        kit::Build(engine, content, decl::Fill(recipe.kind, Style::kPageDark, {
            decl::Label("Name", TextValue::Literal(recipe.name), LeftText(26)).At({0, 0}, {20, 8}, {1160, 40}),
            decl::Label("Description", TextValue::Literal(recipe.description), {.size = 22, .colour = Style::kTextOnDark, .align = {0, 0}, .fit = true})
                .At({0, 0}, {20, 52}, {1160, height - 60}),
        }).Size({1200, height}));
    }
}

// The tutorial is told when the window is disabled, not when it opens.
void RangeDictWindowClass::OnDisable() { TutorialManager::Switch_OpenAreaDict(game::ContextOf(*this)); }

void BuildDistrictWindows(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    // The overlay leaves the map in sight: its districts keep their tint beside the panel.
    Object& overlay = kit::Build(engine, windowRoot, decl::Node(std::string(kit::kRangeWindow), {
        decl::Panel("Bg", {
            decl::Label("Title", TextValue::Key("专区"), {.size = 32, .colour = Style::kHeader, .fit = true}).At({0.5f, 0}, {0, 12}, {300, 48}),
            decl::FlatButton("CloseButton", TextValue::Literal("X")).At({1, 0}, {-10, 10}, {56, 52}),
            decl::ScrollView("Content", kList).At({0.5f, 0}, {0, 70}, {440, 360}),
            decl::FlatButton("DetailButton", TextValue::Key("专区列表")).At({0, 1}, {16, -16}, {216, 64}),
            decl::FlatButton("DictButton", TextValue::Key("专区图鉴")).At({1, 1}, {-16, -16}, {216, 64}),
        }).At({1, 0}, {-20, 120}, {480, 540}),
    }).Hidden());
    // The overlay is built directly instead of through EconomyWindow, so hiding it, tagging it as
    // a window and wiring its close button are done here.
    overlay.SetTag(std::string(kit::kWindowTag));
    overlay.AddComponent<RangeWindowClass>();
    kit::OnClick(overlay, "Bg/CloseButton", [&context] { ui::WindowTool::CloseWindow(context, kit::kRangeWindow); });
    kit::OnClick(overlay, "Bg/DetailButton", [&context] { ui::WindowTool::OpenWindow(context, kit::kRangeDetailWindow); });
    kit::OnClick(overlay, "Bg/DictButton", [&context] { ui::WindowTool::OpenWindow(context, kit::kRangeDictWindow); });

    // RangeDetailWindowClass switches "Header", "Content" and "NoRangeLabel" by these names. The
    // header is as wide as the lines, which keeps its columns above theirs.
    Object& detail = EconomyWindow(
        engine, context, windowRoot, kit::kRangeDetailWindow, "专区列表", {1320, 900},
        {
            decl::Node("Header", DistrictListHeader()).At({0.5f, 0}, {0, 100}, {1200, 40}),
            decl::ScrollView("Content", kList).At({0.5f, 0}, {0, 150}, {1200, 700}),
            decl::Label("NoRangeLabel", TextValue::Key("当前没有专区"), {.size = 32, .colour = Style::kText, .fit = true}).At({0.5f, 0}, {0, 300}, {800, 60}),
        });
    detail.AddComponent<RangeDetailWindowClass>();

    Object& dict = EconomyWindow(engine, context, windowRoot, kit::kRangeDictWindow, "专区图鉴", {1320, 900},
                                 {decl::ScrollView("Content", kList).At({0.5f, 0}, {0, 100}, {1200, 770})});
    dict.AddComponent<RangeDictWindowClass>();
}

}  // namespace veltrane::windows
