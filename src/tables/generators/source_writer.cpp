#include "tables/generators/source_writer.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace veltrane::tables::generators {

std::string CppStringLiteral(std::string_view text) {
    std::string literal = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            literal += '\\';
            literal += c;
        } else if (c == '\n') {
            literal += "\\n";
        } else if (c == '\t') {
            literal += "\\t";
        } else if (c == '\r') {
            literal += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            // Three octal digits always, so a following digit cannot join the escape.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            literal += escape;
        } else if (c == '?') {
            // Keeps "??=" and friends from reading as trigraphs in older modes.
            literal += "\\?";
        } else {
            literal += c;
        }
    }
    literal += '"';
    return literal;
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view content) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error(path.string() + ": cannot write " + temporary.string());
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error(path.string() + ": cannot replace it with the new version");
    }
}

}  // namespace veltrane::tables::generators
