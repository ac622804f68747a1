/*
 * Writes the version label on enabling, trying again at later enablings until kit::SetText reports
 * success.
 */
#include "windows/version_text.h"

#include "engine/system_info.h"
#include "kit/kit.h"

#include <string>

namespace veltrane::windows {

void VersionTextClass::OnEnable() {
    if (written_) return;
    written_ = kit::SetText(&Owner(), "V-" + std::string(engine::VersionString()));
}

}  // namespace veltrane::windows
