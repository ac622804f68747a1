#include "windows/version_text.h"

#include "engine/system_info.h"
#include "windows/ui_nodes.h"

#include <string>

namespace veltrane::windows {

void VersionTextClass::OnEnable() {
    if (written_) return;
    written_ = SetLabel(&Owner(), "V-" + std::string(engine::VersionString()));
}

}  // namespace veltrane::windows
