#pragma once

#include "engine/component.h"
#include "engine/routine.h"
#include "game/game_context.h"
#include "state/tile_data.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::engine {
class Object;
}

namespace veltrane::view {

// Which reach border suits a type: the passengers' for stops, stations and homes, the freight's
// for logistics stations and industry, none for anything else.
enum class BigBorder : std::uint8_t { None, Passenger, Freight };
BigBorder BigBorderFor(std::string_view type);

// The large reach border of a station or zone being placed, or of such a tile selected on its
// information page (BigBorderFatherNodeManager): the border children of the tiles it reaches
// shown, the others hidden. The scene makes no border children and nothing starts its refresh,
// so the game shows none.
class BigBorderFatherNodeManager final : public engine::Component {
public:
    explicit BigBorderFatherNodeManager(game::GameContext& context) : context_(context) {}

    engine::Object* Content = nullptr;
    engine::Object* PassengerBigBorder = nullptr;
    engine::Object* FreightBigBorder = nullptr;
    const state::TileData* ShowBigBorderTileData = nullptr;
    int32_t LastPreviewTileID = -1;
    std::string LastPreviewBlockType;

    // One step of the refresh for the tile and type shown (null for none): the border that suits
    // the type, the tile's reach worked out again when the tile or the type changed.
    void ShowFor(const state::TileData* tile, std::string_view type);
    // The tiles whose border children show.
    const std::vector<int32_t>& Bordered() const { return bordered_; }

    // The refresh: every 0.1 s once the game scene is built. The game starts it nowhere.
    engine::Routine Refresh();

protected:
    void Awake() override;

private:
    game::GameContext& context_;
    std::vector<int32_t> bordered_;
};

// The education icons over the homes (EduIconFatherNodeClass): shown while a residential type is
// being placed with its preview or a home is being moved. Its icons (EduIconObjDict) are made by
// no code, and nothing starts its refresh.
class EduIconFatherNodeClass final : public engine::Component {
public:
    explicit EduIconFatherNodeClass(game::GameContext& context) : context_(context) {}

    engine::Object* Content = nullptr;
    std::map<int32_t, engine::Object*> EduIconObjDict;

    static bool Shown(bool placingWithPreview, std::string_view placedType, bool moving, std::string_view movedType);
    engine::Routine Refresh();

protected:
    void Awake() override;

private:
    game::GameContext& context_;
};

}  // namespace veltrane::view
