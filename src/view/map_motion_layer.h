#pragma once

#include "engine/custom_renderer.h"
#include "view/amount_labels.h"
#include "view/animate_manager.h"
#include "view/copy_nodes.h"
#include "view/image_cache.h"
#include "view/map_cells.h"
#include "view/quad_batcher.h"
#include "view/vehicle_manager.h"
#include "view/zoom_steps.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace veltrane::view {

// A building replaying its appear animation: it rises into place and fades in.
struct Appearing {
    std::size_t cell = 0;
    double started = 0;
    static constexpr double kSeconds = 0.5;
};

// Draws what moves over the still map every frame, culled to the camera: the cranes with their
// nets, the highlight copies, the trip lines with their scrolling textures, the vehicles with
// their trails and the floating icons. Hidden pools cost nothing: only what is shown is visited.
class MapMotionLayer final : public engine::CustomRenderer {
public:
    struct Sources {
        MapCells* cells = nullptr;
        ImageCache* images = nullptr;
        ZoomSteps* steps = nullptr;
        const AnimateManager* icons = nullptr;
        const VehicleManager* vehicles = nullptr;
        const DrawTrafficFlowLine* copies = nullptr;
        const std::vector<Appearing>* appearing = nullptr;
        // The clock the floating icons play by.
        std::function<double()> now;
        // The still map is darkened: what stands on it (cranes, appearing buildings) is too.
        std::function<bool()> dimmed;
    };

    explicit MapMotionLayer(Sources sources) : s_(std::move(sources)) {}

    void Draw(const engine::CameraView& view, engine::DrawList& out) override;

private:
    void DrawCrane(const MapCell& cell, const engine::CameraView& view);
    void DrawCell(const MapCell& cell);
    void DrawBorder(const CopyTile& copy);
    void DrawLine(const TripLine& line, const engine::CameraView& view);
    void DrawIcon(const FloatingIcon& icon, double now, const ScreenMapping& m);
    const std::string& NetSuffix(const MapCell& cell);
    engine::Color Dimmed(engine::Color color) const;

    Sources s_;
    QuadBatcher batch_;
    std::map<int32_t, std::string> netSuffix_;
    // The amounts of this frame's icons, drawn over every icon once the icons are in.
    std::vector<AmountLabel> amounts_;
};

}  // namespace veltrane::view
