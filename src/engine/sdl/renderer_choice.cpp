#include "engine/sdl/renderer_choice.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace veltrane::engine {

namespace {

// GL's own name for the device behind a GL renderer; "" when it cannot be asked.
std::string GlDevice(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "";
    if (std::strncmp(info.name, "opengl", 6) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return "";
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString(kGlRenderer);
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool IsSoftwareGl(const std::string& device) {
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SVGA3D"}) {
        if (device.find(software) != std::string::npos) return true;
    }
    return false;
}

// GL without a graphics device node is Mesa's software rasteriser, which would be put aside for
// SDL's own; finding that out by making one loads LLVM and costs a quarter of a second.
bool HasGraphicsDevice() {
    std::error_code error;
    if (std::filesystem::exists("/dev/nvidia0", error)) return true;
    std::filesystem::directory_iterator dri("/dev/dri", error);
    return !error && dri != std::filesystem::directory_iterator();
}

SDL_Renderer* SoftwareRenderer(SDL_Window* window, std::string& description) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    description = "software";
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, std::string& description) {
    const char* wish = std::getenv("VELTRANE_RENDERER");
    const std::string wanted = wish ? wish : "";
    if (wanted == "software" || (wanted != "accelerated" && !HasGraphicsDevice())) {
        return SoftwareRenderer(window, description);
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) return SoftwareRenderer(window, description);
    const std::string device = GlDevice(renderer);
    if (wanted != "accelerated" && IsSoftwareGl(device)) {
        SDL_DestroyRenderer(renderer);
        return SoftwareRenderer(window, description);
    }
    SDL_RendererInfo info;
    description = SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "accelerated";
    if (!device.empty()) description += " (" + device + ")";
    return renderer;
}

}  // namespace veltrane::engine
