#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace veltrane::app {

// What a describer makes of a file: not its kind, its kind and described, or its kind but
// damaged (with the reason).
struct FileDescription {
    enum class Outcome { NotMine, Described, Damaged };
    Outcome outcome = Outcome::NotMine;
    nlohmann::json json;
    std::string reason;

    static FileDescription NotMine() { return {}; }
    static FileDescription Described(nlohmann::json json) { return {Outcome::Described, std::move(json), {}}; }
    static FileDescription Damaged(std::string reason) { return {Outcome::Damaged, {}, std::move(reason)}; }
};

// One kind of file that `veltrane info` can describe. Each kind lives in a file of its own
// and registers itself with `const RegisterDescriber x{{"kind", describe}}`.
struct FileDescriber {
    std::string kind;
    std::function<FileDescription(std::span<const uint8_t> bytes)> describe;
};

std::vector<FileDescriber>& FileDescribers();

struct RegisterDescriber {
    explicit RegisterDescriber(FileDescriber describer) { FileDescribers().push_back(std::move(describer)); }
};

}  // namespace veltrane::app
