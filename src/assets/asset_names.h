#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::assets {

// The three folders an icon name is looked for in, in this order.
inline constexpr std::array<std::string_view, 3> kIconFolders{"Icon/BigMap", "Icon/MapEdit", "Icon/UI"};

// Zone building styles: the image-name prefixes of the zone kinds at each wealth, the random
// ones and the chosen-only ones ("2Res2", "2Com1").
inline constexpr std::array<std::string_view, 15> kZoneStylePrefixes{
    "Res1", "2Res1", "Res2", "2Res2", "Res3", "Com1", "2Com1", "Com2",
    "Com3", "Man1",  "Man2", "Man3",  "Office1", "Office2", "Office3"};
inline constexpr int kDensityLevels = 4;
// City-hall images Gov0 to Gov9; research-lab and trade-centre images 1 to 4 (level / 3 + 1).
inline constexpr int kGovImageLevels = 10;
inline constexpr int kLevelledImageCount = 4;
// District and reach ranges are drawn for radii 1 to 5.
inline constexpr int kRangeRadii = 5;

// The sound-effect clips, each named after the block type whose selection plays it, and the star.
inline constexpr std::array<std::string_view, 57> kEffectClipNames{
    "StarClip",        "Gov",           "Res",           "Com",           "Man",
    "Office",          "WindPowerStation", "WaterTower", "ThermalPowSta", "WaterPlant",
    "NuclearPowSta",   "BigWaterPlant", "TradeCenter",   "Farm",          "Sawmill",
    "FishingPier",     "IronMine",      "SiliconMine",   "OilWell",       "FlourMill",
    "FurnitureFactory", "CanningFactory", "Refinery",    "SteelWorks",    "ChipFactory",
    "CellphoneFactory", "CarFactory",   "SmallBank",     "JewelryFirm",   "MediaCenter",
    "HighTechTower",   "QuillmoorBank", "FinancialCenter", "TechBuilding", "GlobalCenter",
    "CloudTower",      "Police",        "BigPolice",     "Xiaofangju",    "BigXiaofangju",
    "Hospital",        "BigHospital",   "ResearchLab",   "PrimarySchool", "BigPrimarySchool",
    "MiddleSchool",    "BigMiddleSchool", "University",  "LogisTransSta", "BusStop",
    "SubwayStation",   "StreetPark",    "LeisurePark",   "TechnologyPark", "Matou",
    "Buoy",            "Tunnel"};
// Interface clips that go with the effect clips: a button click and an alert.
inline constexpr std::array<std::string_view, 2> kInterfaceClipNames{"Click", "Alert"};
// The music tracks the game scene picks from.
inline constexpr std::array<std::string_view, 3> kMusicTrackNames{"Bgm1", "Bgm2", "Bgm3"};

// Sprite and sound files under the assets folder.
inline constexpr std::string_view kSpriteFolder = "Sprites";
inline constexpr std::string_view kAtlasIndexFile = "Sprites/AtlasIndex.txt";
inline constexpr std::string_view kEffectFolder = "Audio/Effects";
inline constexpr std::string_view kMusicFolder = "Audio/Music";
inline constexpr std::string_view kSoundSuffix = ".ogg";

// Every sprite the game asks for by name ("Building/Res1_2", "Map/Plain", "Icon/BigMap/Star"),
// without repeats, in a fixed order: the zone buildings, then the catalogue buildings and their
// levels, terrains, plates, masks, the crane, line textures, icons, portraits, logos and badges.
// Catalogue buildings, facilities and achievements come from the built-in tables, so a new entry
// there is asked for here too.
std::vector<std::string> GameSpriteNames();

// Every sound file the game plays, as a path under the assets folder
// ("Audio/Effects/Res.ogg", "Audio/Music/Bgm1.ogg").
std::vector<std::string> GameSoundFiles();

// The file of an effect clip and of a music track.
std::string EffectClipFile(std::string_view clip);
std::string MusicTrackFile(std::string_view track);

}  // namespace veltrane::assets
