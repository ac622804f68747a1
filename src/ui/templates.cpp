/*
 * Builds in code the template objects that interface lines and map objects are copied from, one
 * for each name in a table. When the loader component awakes, Load registers the style sprites,
 * destroys the templates this engine made before, and runs Build on every table name. Build picks
 * a shape by name, putting it together from the shared helpers for line roots, key and value
 * labels, buttons and sprites, and gives a plain key and value line to names it has no case for.
 * The context keeps weak references to the results, and Template looks them up by name.
 */
#include "ui/templates.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/scene_context.h"
#include "kit/kit.h"
#include "ui/event_manager.h"
#include "ui/tips_window.h"

namespace veltrane::ui {

using engine::Object;
namespace eui = engine::ui;

namespace {

// Build works from the first name of each pair; the path is only carried along for readers of
// Table. The size 53 is also written in the header and in Table's definition, and all three must
// change together. A size larger than the list would leave empty names at the end, which Load
// would build as plain lines.
constexpr std::array<std::pair<std::string_view, std::string_view>, 53> kTable = {{
    {"KVText", "UI/KVText"},
    {"KVTextWithButton", "UI/KVTextWithButton"},
    {"KVTextWithButtonWithIcon", "UI/KVTextWithButtonWithIcon"},
    {"KVTextWithButton_Num", "UI/KVTextWithButton_Num"},
    {"DebugButton", "UI/DebugButton"},
    {"LayerButton", "UI/LayerButton"},
    {"AddMoney", "UI/AddMoney"},
    {"MinusMoney", "UI/MinusMoney"},
    {"LayerIndustryIcon", "UI/LayerIndustryIcon"},
    {"AniUpIcon", "Map/AniUpIcon"},
    {"AniDownIcon", "Map/AniDownIcon"},
    {"GridIconPrefeb", "Map/GridIconPrefeb"},
    {"AniIcon_Splash", "Map/AniIcon_Splash"},
    {"AniUpIcon_Slow", "Map/AniUpIcon_Slow"},
    {"VehiclePrefeb", "Map/VehiclePrefeb"},
    {"GridPrefeb", "Map/GridPrefeb"},
    {"GridPrefeb2", "Map/GridPrefeb2"},
    {"LayerCanvasChildPrefeb", "Map/LayerCanvasChildPrefeb"},
    {"EffectPageLine", "Line/EffectPageLine"},
    {"SatisfactionLine", "Line/SatisfactionLine"},
    {"BalanceLine", "Line/BalanceLine"},
    {"CityLevelAwardLine", "Line/CityLevelAwardLine"},
    {"LevelBarLine", "Line/LevelBarLine"},
    {"ResearchLine", "Line/ResearchLine"},
    {"OneTimeMessageLine", "Line/OneTimeMessageLine"},
    {"BlockUpgradeLine", "Line/BlockUpgradeLine"},
    {"RangeDetailLine", "Line/RangeDetailLine"},
    {"LoanLine", "Line/LoanLine"},
    {"RangeDictLine", "Line/RangeDictLine"},
    {"RangeDictLine_Large", "Line/RangeDictLine_Large"},
    {"MapChooseLine", "Line/MapChoose/MapChooseLine"},
    {"TaskLine", "Line/TaskLine"},
    {"BlueHeaderLine", "Line/BlueHeaderLine"},
    {"GlobalDataLine", "Line/GlobalDataLine"},
    {"AllDestoryLine", "Line/AllDestoryLine"},
    {"TradeLine", "Line/TradeLine"},
    {"TradeEventLine", "Line/TradeEventLine"},
    {"TradeRankListContentlLine", "Line/TradeRankListContentlLine"},
    {"PlayerRankLine", "Line/PlayerRankLine"},
    {"IndustryOverviewLine", "Line/IndustryOverviewLine"},
    {"IndustryOverviewLine_Amount", "Line/IndustryOverviewLine_Amount"},
    {"TradeContractLine_Right", "Line/TradeContractLine_Right"},
    {"GDPWindowLine", "Line/GDPWindowLine"},
    {"IndusOverView_LeftLine", "Line/IndusOverView_LeftLine"},
    {"IndusOverView_SmallLine", "Line/IndusOverView_SmallLine"},
    {"TradeLine_V2", "Line/TradeLine_V2"},
    {"PlotSortToggleLine", "Line/PlotSortToggleLine"},
    {"Select_BuildingImageLine", "Line/Select_BuildingImageLine"},
    {"TradeSortLine", "Line/TradeSortLine"},
    {"InfoLine", "Line/InfoLine"},
    {"LayerViewImageLine_Mobile", "Line/LayerViewImageLine_Mobile"},
    {"IndustryChainArrow", "Line/IndustryChain/IndustryChainArrow"},
    {"IndustryChainIcon", "Line/IndustryChain/IndustryChainIcon"},
}};

constexpr float kLineHeight = 44;

// The anchors span the parent's width and the size delta adds nothing to it, so a line is as wide
// as its list. The height is given twice, to the rect and as the layout's preferred height, and
// the two must agree for the line to keep its size inside a layout group.
Object& LineRoot(engine::Engine& engine, std::string_view field, float height = kLineHeight) {
    Object& line = engine.CreateTemplate(std::string(field));
    auto& rect = line.AddComponent<eui::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({0, height});
    line.AddComponent<eui::LayoutElement>().preferredHeight = height;
    return line;
}

// "Key" on the left, "Value" (with its tooltip) on the right.
void KeyValue(engine::Engine& engine, Object& line, float valueRight = 0) {
    Object& key = kit::Label(engine, line, "Key", eui::TextValue());
    // Key takes the left 55 % of the line and Value the rest. Neither wraps, so a long text does
    // not add a second row to a line of fixed height.
    kit::Rect(key).SetAnchors({0, 0}, {0.55f, 1});
    kit::Rect(key).SetOffsets({8, 0}, {0, 0});
    key.GetComponent<eui::Text>()->SetWrap(false);
    Object& value = kit::Label(engine, line, "Value", eui::TextValue());
    kit::Rect(value).SetAnchors({0.55f, 0}, {1, 1});
    // valueRight is the room kept free for what stands at the right end. With 128 the value stops
    // 136 from the edge; the button reaches 4 + 120 = 124 in from it, which leaves 12 between
    // them.
    kit::Rect(value).SetOffsets({0, 0}, {-8 - valueRight, 0});
    value.GetComponent<eui::Text>()->SetAlignment({1, 0.5f});
    value.GetComponent<eui::Text>()->SetWrap(false);
    // The value takes the pointer so that its tooltip can show.
    value.AddComponent<eui::Image>().SetColor({1, 1, 1, 0});
    value.AddComponent<AddTipsClass>();
}

constexpr float kLineButtonRight = 4;
// LineButton and the ring both follow these two constants, but the 128 that Build passes to
// KeyValue is written out there and has to be adjusted by hand when the button grows.
constexpr float kLineButtonWidth = 120;
// The 0-100 ring of a line: its side, its band, and its right edge from the line's, a gap left of
// the button.
constexpr float kRingSide = 42;
// The disc in the middle is inset by this on each side, so a ring of 42 keeps 42 - 2 * 5 = 32 for
// its figure.
constexpr float kRingWidth = 5;
// Works out to 4 + 120 + 14 = 138. Build reserves this plus the ring's side, 180, so the value
// ends 188 from the line's edge, 8 clear of the ring.
constexpr float kRingRight = kLineButtonRight + kLineButtonWidth + 14;

void LineButton(engine::Engine& engine, Object& line) {
    Object& button = kit::Button(engine, line, "Button", eui::TextValue());
    // Hangs from the middle of the line's right edge. The height of 44 - 8 = 36 leaves 4 above and
    // below.
    kit::Place(button, {1, 0.5f}, {-kLineButtonRight, 0}, {kLineButtonWidth, kLineHeight - 8});
}

// The sprite is looked up by name, which is why Load registers the style sprites before it builds
// anything. The picture does not take the pointer, so the parts of a ring cannot keep it from the
// figure that carries the tooltip.
eui::Image& RoundPicture(engine::Engine& engine, Object& node, engine::Color color) {
    auto& image = node.AddComponent<eui::Image>();
    image.SetSprite(engine.Sprites().Find(kit::Style::kRoundSprite));
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// The base of the map templates: a bare object with a sprite renderer and no RectTransform, unlike
// the interface lines.
Object& Sprite(engine::Engine& engine, std::string_view field, std::string layer = "Default") {
    Object& object = engine.CreateTemplate(std::string(field));
    object.AddComponent<engine::SpriteRenderer>().SetSortingLayer(std::move(layer));
    return object;
}

// Turns a table name into its template. The cases are tried from top to bottom and each returns,
// so a name gets the first shape that fits. The root takes the field's name, and its parts carry
// fixed names such as "Key", "Value" and "Button", which stay the same from one kind of line to
// another.
Object& Build(engine::Engine& engine, std::string_view field) {
    if (field == "KVText") {
        Object& line = LineRoot(engine, field);
        KeyValue(engine, line);
        return line;
    }
    if (field == "KVTextWithButton" || field == "KVTextWithButtonWithIcon") {
        Object& line = LineRoot(engine, field);
        KeyValue(engine, line, 128);
        LineButton(engine, line);
        if (field == "KVTextWithButtonWithIcon") kit::Place(kit::Node(engine, line, "Icon"), {0, 0.5f}, {0, 0},
                                                            {36, 36});
        return line;
    }
    if (field == "KVTextWithButton_Num") {
        // The ring stands clear of the button and of the value: a full track, the fill over it, and
        // the figure on a plain disc in its middle, readable whatever part of the ring is filled.
        Object& line = LineRoot(engine, field);
        KeyValue(engine, line, kRingRight + kRingSide);
        LineButton(engine, line);
        Object& ring = kit::Place(kit::Node(engine, line, "NumRing"), {1, 0.5f}, {-kRingRight, 0},
                                    {kRingSide, kRingSide});
        // Creation order matters here: Track comes before Image so that the fill lies over it, and
        // inside Image the Hole comes before Num so that the figure lies on the disc.
        RoundPicture(engine, kit::Node(engine, ring, "Track"), kit::Style::kButtonQuiet);
        Object& image = kit::Node(engine, ring, "Image");
        auto& fill = RoundPicture(engine, image, {1, 1, 1, 1});
        // Only the kind of fill is set here, not an amount, so showing a figure on a copy means
        // setting both the fill of "Image" and the text of "Num".
        fill.SetType(eui::Image::Type::Filled);
        fill.SetFillMethod(eui::Image::FillMethod::Radial360);
        Object& hole = kit::Node(engine, image, "Hole");
        kit::Rect(hole).Stretch(kRingWidth, kRingWidth, kRingWidth, kRingWidth);
        RoundPicture(engine, hole, kit::Style::kField);
        Object& num = kit::Label(engine, image, "Num", eui::TextValue(), kit::Style::kSmallTextSize - 6,
                                 kit::Style::kText);
        auto& figure = *num.GetComponent<eui::Text>();
        figure.SetAlignment({0.5f, 0.5f});
        figure.SetWrap(false);
        // The figure may shrink down to 12 to stay inside the disc; the upper limit repeats the
        // size the label was made with.
        figure.SetBestFit(12, kit::Style::kSmallTextSize - 6);
        kit::Rect(num).Stretch(kRingWidth, kRingWidth, kRingWidth, kRingWidth);
        // A clear image to take the pointer for the tooltip, as on Value, since the round pictures
        // around it let it pass.
        num.AddComponent<eui::Image>().SetColor({1, 1, 1, 0});
        num.AddComponent<AddTipsClass>();
        return line;
    }
    if (field == "DebugButton" || field == "LayerButton") {
        Object& button = engine.CreateTemplate(std::string(field));
        button.AddComponent<eui::RectTransform>().SetSizeDelta({180, 48});
        button.AddComponent<eui::LayoutElement>().preferredHeight = 48;
        // The clickable part is a child named "Button"; the root itself holds only the size and
        // the layout height.
        Object& built = kit::Button(engine, button, "Button", eui::TextValue());
        (void)built;
        return button;
    }
    // Both pops share one build and differ only in text colour, green for AddMoney and red for
    // MinusMoney.
    if (field == "AddMoney" || field == "MinusMoney") {
        Object& pop = engine.CreateTemplate(std::string(field));
        pop.AddComponent<eui::RectTransform>().SetSizeDelta({160, 38});
        // On a backing of its own, the amount reads over any part of the map.
        kit::Rect(kit::Panel(engine, pop, "Bg", kit::Style::kTip)).Stretch();
        Object& text = kit::Label(engine, pop, "Text", eui::TextValue(), kit::Style::kTextSize,
                                  field == "AddMoney" ? engine::Color{0.420f, 0.855f, 0.486f, 1} : engine::Color{0.855f, 0.482f, 0.420f, 1});
        kit::Rect(text).Stretch();
        text.GetComponent<eui::Text>()->SetAlignment({0.5f, 0.5f});
        return pop;
    }
    if (field == "LayerIndustryIcon" || field == "IndustryChainIcon" || field == "IndustryChainArrow") {
        Object& icon = engine.CreateTemplate(std::string(field));
        icon.AddComponent<eui::RectTransform>().SetSizeDelta({48, 48});
        // Asks the layout for a width, where the lines ask for a height. The image has no sprite
        // yet, so a copy has to be given its own.
        icon.AddComponent<eui::LayoutElement>().preferredWidth = 48;
        kit::Node(engine, icon, "Image").AddComponent<eui::Image>();
        kit::Label(engine, icon, "Text", eui::TextValue(), kit::Style::kSmallTextSize);
        return icon;
    }
    if (field == "OneTimeMessageLine") {
        Object& line = LineRoot(engine, field, 54);
        // Background and text hang under one node, so they can be moved together while the root
        // keeps its place in the list. The background's 46 in a line of 54 leaves 4 above and
        // below.
        Object& content = kit::Node(engine, line, "Content");
        Object& bg = kit::Panel(engine, content, "Bg", kit::Style::kTip);
        kit::Place(bg, {0.5f, 0.5f}, {0, 0}, {300, 46});
        Object& text = kit::Label(engine, content, "Text", eui::TextValue(), kit::Style::kSmallTextSize,
                                    kit::Style::kTextOnDark);
        text.GetComponent<eui::Text>()->SetAlignment({0.5f, 0.5f});
        text.GetComponent<eui::Text>()->SetWrap(false);
        line.AddComponent<OneTimeMessageLine>();
        return line;
    }
    if (field == "GridPrefeb" || field == "GridPrefeb2") {
        Object& cell = Sprite(engine, field);
        // These children are made alike and differ only in name, so any lookup among them depends
        // on these exact spellings.
        for (const char* child : {"Building", "Tadiao", "InnerRange", "Gantanhao", "Icon", "TransportIcon"}) {
            engine.CreateObject(child, &cell).AddComponent<engine::SpriteRenderer>();
        }
        // Just a parent that groups the four objects below; it gets no renderer of its own.
        Object& canvas = engine.CreateObject("Canvas", &cell);
        for (const char* child : {"Text", "WhiteMask", "Border", "Range"}) {
            engine.CreateObject(child, &canvas).AddComponent<engine::SpriteRenderer>();
        }
        return cell;
    }
    // The prefix test takes in each name that starts with "Ani" and has no case above, so a new
    // table entry named that way becomes a bare sprite without further code.
    if (field.starts_with("Ani") || field == "GridIconPrefeb" || field == "VehiclePrefeb" ||
        field == "LayerCanvasChildPrefeb") {
        return Sprite(engine, field);
    }
    // The list lines of the windows: key and value, and a button where the line has one.
    Object& line = LineRoot(engine, field);
    // A new line that needs a button has to be listed here; otherwise its value runs to the right
    // edge. TaskLine's value stops 136 from the edge, InfoLine's only 8.
    const bool withButton = field == "ResearchLine" || field == "LoanLine" || field == "TaskLine" ||
                            field == "BlockUpgradeLine" || field == "TradeLine_V2" || field == "TradeSortLine" ||
                            field == "CityLevelAwardLine" || field == "PlotSortToggleLine" ||
                            field == "Select_BuildingImageLine" || field == "MapChooseLine";
    KeyValue(engine, line, withButton ? 128 : 0);
    if (withButton) LineButton(engine, line);
    if (field == "BlueHeaderLine") {
        line.AddComponent<eui::Image>().SetColor(kit::Style::kHeader);
        // Relies on the labels KeyValue has just made, and recolours the one Text the search
        // returns, not both.
        line.GetComponentInChildren<eui::Text>(true)->SetColor(kit::Style::kTextOnDark);
    }
    return line;
}

}  // namespace

const std::array<std::pair<std::string_view, std::string_view>, 53>& GetPrefeb::Table() { return kTable; }

// Leaves the context with a fresh set. Pointers taken from Template before this call may refer to
// objects destroyed here, so ask for them again afterwards.
void GetPrefeb::Load(game::GameContext& context, engine::Engine& engine) {
    kit::RegisterStyleSprites(engine);
    PrefabState& prefabs = context.Get<PrefabState>();
    for (auto& [field, made] : prefabs.templates) {
        // A reference may be empty because its object has already gone, and one made by another
        // engine is not this engine's to destroy; both are simply dropped by the clear below.
        if (Object* old = made.Get(); old && &old->Host() == &engine) engine.Destroy(*old);
    }
    prefabs.templates.clear();
    // emplace keeps an existing entry, so without the clear above the old references would stay in
    // place of the new ones. For the same reason the names in the table must differ from one
    // another.
    for (const auto& [field, path] : kTable) prefabs.templates.emplace(std::string(field), Build(engine, field));
}

// The name is looked up without building a string, which the map's std::less<> allows. The result
// is also null when the template itself has been destroyed since Load, because the map does not
// keep it alive.
const Object* GetPrefeb::Template(game::GameContext& context, std::string_view field) {
    PrefabState& prefabs = context.Get<PrefabState>();
    auto it = prefabs.templates.find(field);
    return it == prefabs.templates.end() ? nullptr : it->second.Get();
}

// Code that asks for a template before this runs gets the previous set, or null when there has
// been none.
void GetPrefebComponent::Awake() { GetPrefeb::Load(game::ContextOf(*this), Host()); }

}  // namespace veltrane::ui
