/*
 * Produces the lists of sprite names and sound files the game uses, from fixed name arrays and
 * from the built-in tables. GameSpriteNames passes one NameCollector through AddBuildings, AddMap,
 * AddIcons and AddInterface, then takes the list out of it. The collector drops repeats, so the
 * groups may overlap freely, and the first mention decides a name's position. Sound paths are
 * built by EffectClipFile and MusicTrackFile, which GameSoundFiles uses too, so a listed path
 * matches the one built for a single clip.
 */
#include "assets/asset_names.h"

#include "tables/achieve_static_data.h"
#include "tables/block_static_data.h"
#include "tables/facilities_static_data.h"

#include <set>

namespace veltrane::assets {
namespace {

// Collects names once each, keeping the order they were first given.
class NameCollector {
public:
    void Add(std::string name) {
        // The set takes a copy before the string is moved into the list. A repeat fails to insert
        // and is skipped, as with "Icon/BigMap/Population", which is in both kMapIcons and
        // kLayerIcons.
        if (seen_.insert(name).second) names_.push_back(std::move(name));
    }
    void Add(std::string_view folder, std::string_view name) {
        std::string full(folder);
        full += '/';
        full += name;
        Add(std::move(full));
    }
    // Moves the list out but leaves seen_ filled, so call it once, after the last Add.
    std::vector<std::string> Take() { return std::move(names_); }

private:
    std::vector<std::string> names_;
    // Holds full names with their folder, so "Building/None" and "Map/None" count as two different
    // sprites.
    std::set<std::string, std::less<>> seen_;
};

// The size must match the number of names in these arrays: too many names fail to compile, while
// too few leave empty entries that would yield a bare "Icon/BigMap/".
constexpr std::array<std::string_view, 16> kProducts{
    "Eletric", "Water", "Grain", "Seafood", "Planks", "Flour", "CannedFood", "Silicon",
    "Iron",    "Oil",   "Fuel",  "Furniture", "Steel", "Chip", "Cellphone", "Car"};

// Icons above tiles: floating signs, markers, alerts, trip vehicles and their arrows.
constexpr std::array<std::string_view, 32> kMapIcons{
    "Star", "LandPrice", "Density", "FootPrint", "Population", "Com", "Goods", "Office",
    "EduLevel", "Tech", "BigArrow", "Gantanhao", "Waitting",
    "PopulationWork", "PopulationCom", "Truck", "PopulationPrimary", "PopulationMiddle", "PopulationUniversity",
    "Primary", "Middle", "University",
    "ArrowBrown", "ArrowBlue", "ArrowDeepBrown", "ArrowLightGreen", "ArrowMidGreen", "ArrowDeepGreen",
    "Tuituji", "Art", "Edu1", "Edu2"};

// Data-view group buttons and the icons the overlay puts on tiles.
constexpr std::array<std::string_view, 27> kLayerIcons{
    "Industry", "Work", "School", "Safe", "Xiaofang", "Jiankang", "Park", "TrafficEffect", "LandPriceEffect",
    "Pollution", "Tax", "MayorScore", "Slider", "GDP", "ID", "PlotSort", "BusStation", "BusStop",
    "SubwayStation", "LogisTransSta", "Matou", "Buoy", "Tunnel", "MetroStation", "Population", "Goods", "Office"};

// Buttons and marks of the windows and the HUD, and the research projects' icons of their own.
constexpr std::array<std::string_view, 35> kInterfaceIcons{
    "UpCircle", "UpCircleGray", "Refresh", "RedLightButton", "BlueLightButton", "GreenLightButton",
    "Fangdajing", "MaintainFee", "Research", "InfoWhite", "InfoRed", "InfoBlue", "Lock",
    "PauseButton", "SpeedButton", "SettingButton", "QuickButton", "GlobalDataButton", "DemandButton",
    "CityLevelButton", "CityNameButton", "ViewButton", "DebugButton", "RangeButton", "ReportButton",
    "AchieveButton", "CityBalanceButton", "Wenhao", "Unique", "Food", "Import", "Export", "LocalSale", "Exchange", "Finger"};

// Pairs of a plain icon and its "Select" form; add both when adding a tool.
constexpr std::array<std::string_view, 6> kMapEditIcons{"Point", "PointSelect", "Block", "BlockSelect", "Fill",
                                                        "FillSelect"};

constexpr std::array<std::string_view, 11> kTerrains{"Plain", "Sea", "Seaside", "None", "Blank",
                                                     "Mountain", "MountainV2", "Mountain1V2", "Mountain2V2",
                                                     "Mountain3V2", "Mountain4V2"};
constexpr std::array<std::string_view, 2> kHighMountains{"Mountain5V2", "Mountain6V2"};

constexpr std::array<std::string_view, 8> kCrane{"Tadiao", "TadiaoFront", "NetFront", "NetFront2",
                                                 "NetFront3", "NetBack", "NetBack2", "NetBack3"};
constexpr std::array<std::string_view, 3> kCellMasks{"WhiteMask", "Border", "InnerRange"};

// These go under "Material", unlike the other arrays AddMap reads, which go under "Map".
constexpr std::array<std::string_view, 7> kLineMaterials{"BlueLine", "BrownLine", "DeepGreenLine", "LightGreenLine",
                                                         "MidGreenLine", "DeepBrownLine", "WhiteLine"};

constexpr std::array<std::string_view, 5> kLanguages{"SC", "TC", "EN", "DE", "JP"};
constexpr std::array<std::string_view, 3> kPeople{"Secretary", "President", "Officer1"};

// Fifteen prefixes at four density levels give 60 names first, from "Building/Res1_1" to
// "Building/Office3_4".
void AddBuildings(NameCollector& names) {
    for (std::string_view prefix : kZoneStylePrefixes) {
        for (int level = 1; level <= kDensityLevels; ++level) {
            names.Add("Building", std::string(prefix) + "_" + std::to_string(level));
        }
    }
    // The GDP window shows a sector by its block type; the industrial zone by "Man".
    for (std::string_view zone : {"Res", "Com", "Man", "Office"}) names.Add("Building", zone);
    names.Add("Building/Gov");
    // Gov levels count from 0, giving Gov0 to Gov9, whereas the lab and trade centre levels below
    // count from 1.
    for (int level = 0; level < kGovImageLevels; ++level) names.Add("Building", "Gov" + std::to_string(level));
    // The names as every game scene's registry holds them, read from the catalogue here, at build time.
    const tables::BlockRegistry registry;
    for (std::string_view name : registry.AllBuildingList.Names()) {
        names.Add("Building", name);
    }
    for (int level = 1; level <= kLevelledImageCount; ++level) {
        names.Add("Building", "ResearchLab" + std::to_string(level));
        names.Add("Building", "TradeCenter" + std::to_string(level));
    }
    // Names added by hand; one that the catalogue also lists is kept once.
    for (std::string_view name : {"SeaOilWell", "Gongdi", "None", "UnlockBlock", "UnlockBlock_1", "Random_1"}) {
        names.Add("Building", name);
    }
}

// The numbered series have different bounds: plates run from 0 to 3, border edges from 1 to 6 and
// ranges from 1 to kRangeRadii, all inclusive.
void AddMap(NameCollector& names) {
    for (std::string_view name : kTerrains) names.Add("Map", name);
    for (std::string_view name : kHighMountains) names.Add("Map", name);
    for (int plate = 0; plate <= 3; ++plate) names.Add("Map", "BottomLevel" + std::to_string(plate));
    for (std::string_view name : kCellMasks) names.Add("Map", name);
    for (int edge = 1; edge <= 6; ++edge) names.Add("Map", "BorderEdge" + std::to_string(edge));
    for (int radius = 1; radius <= kRangeRadii; ++radius) names.Add("Map", "Range" + std::to_string(radius));
    for (std::string_view name : kCrane) names.Add("Map", name);
    for (std::string_view name : kLineMaterials) names.Add("Material", name);
}

// Folders are picked by index into kIconFolders, so reordering that array would move these icons
// to other folders.
void AddIcons(NameCollector& names) {
    const std::string_view map = kIconFolders[0];
    for (std::string_view name : kMapIcons) names.Add(map, name);
    for (std::string_view name : kProducts) names.Add(map, name);
    for (std::string_view name : kLayerIcons) names.Add(map, name);
    // Facility icons are named by the record's "Name" field. A facility already listed among the
    // layer icons adds nothing here.
    for (const tables::TableCategory& category : tables::FacilitiesStaticData::AllData()) {
        for (const tables::TableRecord& record : category.records) names.Add(map, record.Text("Name"));
    }
    for (std::string_view name : kMapEditIcons) names.Add(kIconFolders[1], name);
    for (std::string_view name : kInterfaceIcons) names.Add(kIconFolders[2], name);
}

void AddInterface(NameCollector& names) {
    names.Add("UI/Level4Split");
    names.Add("UI/BlueValueBar");
    for (std::string_view person : kPeople) names.Add("People", person);
    for (std::string_view language : kLanguages) names.Add("Cover", "Logo" + std::string(language));
    // An achievement needs two badges, its own name and the same name with "Gray" appended.
    for (const state::AchieveData& achieve : tables::AchieveStaticData::AllData()) {
        const std::string name(achieve.Name.view());
        names.Add("Achievement", name);
        names.Add("Achievement", name + "Gray");
    }
}

}  // namespace

// The order of these calls fixes the order of the result, so moving one changes the list's order
// but not its contents.
std::vector<std::string> GameSpriteNames() {
    NameCollector names;
    AddBuildings(names);
    AddMap(names);
    AddIcons(names);
    AddInterface(names);
    return names.Take();
}

std::string EffectClipFile(std::string_view clip) {
    return std::string(kEffectFolder) + "/" + std::string(clip) + std::string(kSoundSuffix);
}

std::string MusicTrackFile(std::string_view track) {
    return std::string(kMusicFolder) + "/" + std::string(track) + std::string(kSoundSuffix);
}

// There is no check for repeats here, so the three clip and track arrays must not share a file.
// With 57 effect clips, 2 interface clips and 3 tracks the list has 62 entries.
std::vector<std::string> GameSoundFiles() {
    std::vector<std::string> files;
    for (std::string_view clip : kEffectClipNames) files.push_back(EffectClipFile(clip));
    for (std::string_view clip : kInterfaceClipNames) files.push_back(EffectClipFile(clip));
    for (std::string_view track : kMusicTrackNames) files.push_back(MusicTrackFile(track));
    return files;
}

}  // namespace veltrane::assets
