/*
 * Extends the startup library's part list with the view's own parts, so the parts of the layers
 * below keep their earlier places.
 */
#include "view/view_parts.h"

#include "startup/startup_parts.h"
#include "view/camera_manager.h"
#include "view/city_view.h"
#include "view/sound_players.h"
#include "view/view_hooks.h"

namespace veltrane::view {

game::PartList ViewParts() {
    game::PartList parts = startup::StartupParts();
    parts.Add<ViewHooks, TutorialCameraFlags, BlockManagerState, CameraStart, CameraState, SoundPlayers, CityViewSlot>();
    return parts;
}

}  // namespace veltrane::view
