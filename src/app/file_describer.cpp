/*
 * Hands every caller the same modifiable list, created empty on first use.
 */
#include "file_describer.h"

namespace veltrane::app {

std::vector<FileDescriber>& FileDescribers() {
    static std::vector<FileDescriber> describers;
    return describers;
}

}  // namespace veltrane::app
