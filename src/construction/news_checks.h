#pragma once

#include "state/game_data.h"

#include <array>
#include <string>
#include <string_view>

// The city's news: the first build of every kind and the land-price milestones, posted to the
// news ticker while the player has news switched on.
namespace veltrane::construction {

class Worksite;

// The land-price milestones in the order they are tested.
std::array<float, 7> LandPriceList();

// The key of the news text of a first build or district, "" when it makes no news.
std::string_view FirstBuildNewsKey(std::string_view key);

// Queues a translated and filled text for the news ticker (CityReportV2Class.AddNewReport).
void AddNewReport(Worksite& site, std::string text);

// Records the first build of a block type, zone level or district kind (once, news or not) and
// posts its news; the first research lab starts research.
void FirstBuildCheck(Worksite& site, std::string_view key);

// Records every milestone the city's highest land price has passed; when one check passes
// several, only the last of them makes the news. A milestone passed with news off stays unposted.
void MaxLandPriceCheck(Worksite& site);

}  // namespace veltrane::construction
