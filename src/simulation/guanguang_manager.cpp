/*
 * Rebuilds the hotel bookings from scratch on each Update. CalEnoughTiles publishes every hotel's
 * beds by tile id, then CalNotEnoughTiles lets the shops claim against that offer and writes the
 * guests back to the hotels. The order matters, because the shops match against the map the hotels
 * have just filled.
 */
#include "simulation/guanguang_manager.h"

#include "simulation/cal_in_out.h"

#include <algorithm>
#include <cmath>

namespace veltrane::simulation {
namespace {

float Beds(const state::TileData& hotel) {
    if (hotel.BlockType == "SmallHotel") return GuanguangManager::SmallHotelMax;
    if (hotel.BlockType == "MidHotel") return GuanguangManager::MidHotelMax;
    if (hotel.BlockType == "BigHotel") return GuanguangManager::BigHotelMax;
    return 0;
}

}  // namespace

void GuanguangManager::Update() {
    state_.IDAllHotelSupply.clear();
    state_.IDAlreadyHotelSupply.clear();
    CalEnoughTiles();
    CalNotEnoughTiles();
    // Most frames no hotel has beds left or no shop has tourists without one.
    if (CalInOut::CanMatch(world_, TripKind::Hotel)) CalInOut(world_).StartCal(TripKind::Hotel);
}

void GuanguangManager::CalEnoughTiles() {
    for (size_t i = 0; i < world_.TileCount(); ++i) {
        state::TileData& hotel = world_.Tile(i);
        // Wider than the exact names in Beds: another type containing "Hotel" enters the map with
        // 0 beds.
        if (!hotel.BlockType.Contains("Hotel")) continue;
        hotel.LocalHotel = Beds(hotel);
        hotel.HotelRest = hotel.LocalHotel;
        state_.IDAllHotelSupply.insert_or_assign(hotel.ID, hotel.LocalHotel);
        world_.records.ClearRecord(hotel, map::SupplierRecord(map::FlowKind::Hotel));
        // A hotel that no shop claims is missing from the write-back loop, so it keeps this 0 and
        // its full HotelRest.
        hotel.ComeForHotel = 0;
    }
}

void GuanguangManager::CalNotEnoughTiles() {
    float tourists = 0;
    for (size_t i = 0; i < world_.TileCount(); ++i) {
        state::TileData& shop = world_.Tile(i);
        if (shop.BlockType != "Com") continue;
        // One tourist per ten units of commerce, rounded down: 257 gives 25.
        shop.TouristMax = std::floor(shop.LocalCom / 10);
        tourists += shop.TouristMax;
        world_.records.MatchOutForRecord(shop, map::FlowKind::Hotel, state_.IDAlreadyHotelSupply, state_.IDAllHotelSupply);
    }
    float placed = 0;
    for (const auto& [id, guests] : state_.IDAlreadyHotelSupply) {
        state::TileData* hotel = world_.TileById(id);
        if (!hotel) continue;
        hotel->ComeForHotel = guests;
        // With 800 beds and 300 guests, 500 stay free.
        hotel->HotelRest = std::max(hotel->LocalHotel - guests, 0.0f);
        placed += guests;
    }
    world_.city.TotalTouristMax = tourists;
    world_.city.TotalHotelTourist = placed;
}

}  // namespace veltrane::simulation
