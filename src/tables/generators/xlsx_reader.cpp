/*
 * Opens an .xlsx file as a zip archive and turns its XML parts into Sheet values holding plain
 * text. Both public readers wrap the archive in a Workbook and hand it to ReadOpenWorkbook, which
 * follows relationships from the package root to the workbook part, and from there to the shared
 * strings and the worksheets. Shared strings have to be loaded before the sheets, because cells
 * refer to them by index. Damage found on the way goes through Workbook::Fail, which throws
 * XlsxError with the workbook's label in front.
 */
#include "tables/generators/xlsx_reader.h"

#include <pugixml.hpp>
#include <zip.h>

#include <charconv>
#include <memory>
#include <optional>
#include <utility>

namespace veltrane::tables::generators {
namespace {

// Sheets of the real workbooks are small; these bounds keep a damaged or hostile file
// from making the reader allocate without end. They are Excel's own sheet limits.
constexpr std::size_t kMaxRows = 1'048'576;
constexpr std::size_t kMaxColumns = 16'384;
// 256 MiB, counted on the decompressed bytes of a single part.
constexpr std::size_t kMaxPartBytes = std::size_t{256} << 20;

// Gives Sheet::Cell something to return a reference to when the position holds no cell.
const std::string kEmpty;

// The archive is opened for reading, so it is discarded: there are no changes to write back.
struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipCloser>;
using ZipFile = std::unique_ptr<zip_file_t, ZipFileCloser>;

// Owns the open archive for the length of one read and carries the label for error messages. The
// functions below take it by const reference and get the contents of parts through it.
class Workbook {
public:
    Workbook(ZipArchive archive, std::string label) : archive_(std::move(archive)), label_(std::move(label)) {}

    [[noreturn]] void Fail(const std::string& what) const { throw XlsxError(label_ + ": " + what); }

    // Flags of 0 ask libzip for an exact, case-sensitive match of the full name, so names must
    // come without a leading slash, as ResolveTarget makes them.
    bool HasPart(const std::string& name) const { return zip_name_locate(archive_.get(), name.c_str(), 0) >= 0; }

    // Decompresses one part in chunks of up to 64 KiB. If Fail throws midway, the ZipFile handle
    // still closes the entry.
    std::string ReadPart(const std::string& name) const {
        ZipFile file(zip_fopen(archive_.get(), name.c_str(), 0));
        if (!file) {
            Fail("damaged workbook: cannot read part " + name);
        }
        std::string bytes;
        char buffer[64 * 1024];
        for (;;) {
            const zip_int64_t got = zip_fread(file.get(), buffer, sizeof buffer);
            if (got < 0) {
                Fail("damaged workbook: cannot decompress part " + name);
            }
            if (got == 0) {
                break;
            }
            // Tested before the append, so the string does not grow past the limit, whatever size
            // the archive declares for the part.
            if (bytes.size() + static_cast<std::size_t>(got) > kMaxPartBytes) {
                Fail("damaged workbook: part " + name + " is implausibly large");
            }
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        return bytes;
    }

    // load_buffer makes its own copy, so the document stays valid after bytes is gone. Nodes are
    // handles into the document, so callers keep it in a local variable while they walk it.
    pugi::xml_document ParsePart(const std::string& name) const {
        const std::string bytes = ReadPart(name);
        pugi::xml_document document;
        // A cell holding only spaces is still text; keep lone whitespace children.
        const pugi::xml_parse_result result =
            document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
        if (!result) {
            Fail("damaged workbook: part " + name + " is not well-formed XML (" + result.description() + ")");
        }
        return document;
    }

private:
    ZipArchive archive_;
    std::string label_;
};

// Element names are compared without their namespace prefix: writers differ in whether
// they use a default namespace or "x:".
std::string_view LocalName(const pugi::xml_node& node) {
    std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Returns the first matching element, or a null node. A null node has no children, so nested calls
// such as Child(Child(document, "worksheet"), "sheetData") need no test in between.
pugi::xml_node Child(const pugi::xml_node& parent, std::string_view name) {
    for (pugi::xml_node child : parent.children()) {
        if (child.type() == pugi::node_element && LocalName(child) == name) {
            return child;
        }
    }
    return {};
}

template <typename Visit>
void ForEachChild(const pugi::xml_node& parent, std::string_view name, Visit visit) {
    for (pugi::xml_node child : parent.children()) {
        if (child.type() == pugi::node_element && LocalName(child) == name) {
            visit(child);
        }
    }
}

// Attribute by local name, so "r:id" and a differently prefixed relationship id both match.
const char* Attribute(const pugi::xml_node& node, std::string_view name) {
    for (pugi::xml_attribute attribute : node.attributes()) {
        std::string_view full = attribute.name();
        const std::size_t colon = full.find(':');
        std::string_view local = colon == std::string_view::npos ? full : full.substr(colon + 1);
        if (local == name) {
            return attribute.value();
        }
    }
    // Null means the attribute is absent, which callers tell apart from one that is present but
    // empty.
    return nullptr;
}

// Handles codes up to 0xFFFF, the most that four hex digits can give, so three bytes are the
// longest form. For example, 0xE9 becomes C3 A9 and 0x4E2D becomes E4 B8 AD.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Spreadsheet text escapes characters XML cannot carry as "_xHHHH_" (and a literal
// "_x" as "_x005F_x"); undo that so the cell reads as the author typed it.
std::string DecodeEscapes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape is seven characters long, from i to i + 6, and the size test keeps the last
        // index inside the text. "_x0041_" becomes "A"; a sequence that does not fit the pattern
        // is copied as it stands.
        if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_' &&
            IsHexDigit(text[i + 2]) && IsHexDigit(text[i + 3]) && IsHexDigit(text[i + 4]) && IsHexDigit(text[i + 5])) {
            unsigned code = 0;
            std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16);
            AppendUtf8(out, code);
            // Together with the loop's ++i this skips the whole escape. The closing underscore is
            // therefore not taken as the start of another one: "_x005F_x000D_" gives the literal
            // "_x000D_".
            i += 6;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The text of a string item: its own <t>, or its rich-text runs joined; phonetic
// guides (<rPh>) are annotations, not part of the text.
std::string StringItemText(const pugi::xml_node& item) {
    std::string text;
    for (pugi::xml_node child : item.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (LocalName(child) == "t") {
            text += child.text().get();
        } else if (LocalName(child) == "r") {
            ForEachChild(child, "t", [&](const pugi::xml_node& t) { text += t.text().get(); });
        }
    }
    // Decoding comes last, on the joined text of the runs.
    return DecodeEscapes(text);
}

// Joins a relationship target to the folder of the part that names it.
std::string ResolveTarget(const std::string& sourcePart, std::string_view target) {
    std::string joined;
    // A leading slash means the target starts at the package root. Otherwise
    // "worksheets/sheet1.xml" named by "xl/workbook.xml" becomes "xl/worksheets/sheet1.xml".
    if (!target.empty() && target.front() == '/') {
        joined = std::string(target.substr(1));
    } else {
        const std::size_t slash = sourcePart.rfind('/');
        joined = (slash == std::string::npos ? std::string() : sourcePart.substr(0, slash + 1)) + std::string(target);
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= joined.size()) {
        std::size_t end = joined.find('/', start);
        if (end == std::string::npos) {
            end = joined.size();
        }
        const std::string segment = joined.substr(start, end - start);
        if (segment == "..") {
            // A ".." at the root has nothing to remove and is dropped.
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!segment.empty() && segment != ".") {
            parts.push_back(segment);
        }
        start = end + 1;
    }
    std::string resolved;
    for (const std::string& segment : parts) {
        if (!resolved.empty()) {
            resolved += '/';
        }
        resolved += segment;
    }
    return resolved;
}

// Builds the name of the part that lists another part's relationships: "xl/workbook.xml" gives
// "xl/_rels/workbook.xml.rels", and the empty name, standing for the package itself, gives
// "_rels/.rels".
std::string RelationshipsPartOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
    return folder + "_rels/" + file + ".rels";
}

struct Relationship {
    std::string type;
    std::string target;
};

// Returns id and relationship pairs in file order. A part without a relationships file gives an
// empty list, and it is left to the callers to decide whether that is an error.
std::vector<std::pair<std::string, Relationship>> ReadRelationships(const Workbook& book, const std::string& part) {
    std::vector<std::pair<std::string, Relationship>> relationships;
    const std::string rels = RelationshipsPartOf(part);
    if (!book.HasPart(rels)) {
        return relationships;
    }
    const pugi::xml_document document = book.ParsePart(rels);
    ForEachChild(Child(document, "Relationships"), "Relationship", [&](const pugi::xml_node& node) {
        const char* id = Attribute(node, "Id");
        const char* type = Attribute(node, "Type");
        const char* target = Attribute(node, "Target");
        // An entry without an id or a target cannot be followed and is left out; a missing type is
        // kept as "". The target is resolved against the part itself, not against its .rels file.
        if (id != nullptr && target != nullptr) {
            relationships.push_back({id, {type != nullptr ? type : "", ResolveTarget(part, target)}});
        }
    });
    return relationships;
}

// Relationship types are compared by their ending, because the transitional and strict forms of
// the format use different URI prefixes.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string FindWorkbookPart(const Workbook& book) {
    for (const auto& [id, relationship] : ReadRelationships(book, "")) {
        if (EndsWith(relationship.type, "/officeDocument")) {
            return relationship.target;
        }
    }
    // The usual location, tried when the package names no workbook. ReadOpenWorkbook checks that
    // the part exists.
    return "xl/workbook.xml";
}

// "C7" -> zero-based column 2 and row 6; nullopt for anything that is not a cell reference.
struct CellPosition {
    std::size_t row;
    std::size_t column;
};
std::optional<CellPosition> ParseReference(std::string_view reference) {
    std::size_t i = 0;
    std::size_t column = 0;
    while (i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z') {
        // Letters count in base 26 with A as 1, so "C" is 3 and "AA" is 1 * 26 + 1 = 27; the
        // return below takes 1 off for the zero-based index.
        column = column * 26 + static_cast<std::size_t>(reference[i] - 'A' + 1);
        // Checked after each letter, so a long run of letters is refused before the number can
        // overflow.
        if (column > kMaxColumns) {
            return std::nullopt;
        }
        ++i;
    }
    // Refuses references that lack letters or digits, such as "7" or "C".
    if (i == 0 || i == reference.size()) {
        return std::nullopt;
    }
    std::size_t row = 0;
    const auto [end, error] = std::from_chars(reference.data() + i, reference.data() + reference.size(), row);
    // The end test refuses trailing characters, as in "C7x". Row 0 must be refused before 1 is
    // subtracted from it, since the type is unsigned.
    if (error != std::errc() || end != reference.data() + reference.size() || row == 0 || row > kMaxRows) {
        return std::nullopt;
    }
    return CellPosition{row - 1, column - 1};
}

// Turns one <c> element into text according to its t attribute. An empty result means there is
// nothing to store; `where` serves the error message.
std::string CellText(const Workbook& book, const pugi::xml_node& cell, const std::vector<std::string>& shared,
                     const std::string& where) {
    const char* typeAttribute = Attribute(cell, "t");
    // The format treats a cell without a type as a number.
    const std::string_view type = typeAttribute != nullptr ? typeAttribute : "n";
    // Handled first because an inline string keeps its text under <is> and has no <v>.
    if (type == "inlineStr") {
        return StringItemText(Child(cell, "is"));
    }
    const pugi::xml_node value = Child(cell, "v");
    if (!value) {
        return {};
    }
    const std::string_view text = value.text().get();
    if (type == "s") {
        std::size_t index = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
        // The whole value must be a number below the table's size; an empty <v> fails here too,
        // since from_chars finds no digits.
        if (error != std::errc() || end != text.data() + text.size() || index >= shared.size()) {
            book.Fail("damaged workbook: cell " + where + " names shared string " + std::string(text) + " of " +
                      std::to_string(shared.size()));
        }
        return shared[index];
    }
    if (type == "b") {
        return text == "1" ? "TRUE" : "FALSE";
    }
    if (type == "str") {
        return DecodeEscapes(text);
    }
    // Numbers and the remaining types come back exactly as stored, without number formats, so a
    // date cell reads as its serial number.
    return std::string(text);
}

// Builds the sheet from its worksheet part, placing rows and cells by their references, or after
// the previous one where a reference is missing. A part without sheetData gives a sheet with no
// rows.
Sheet ReadSheet(const Workbook& book, const std::string& name, const std::string& part,
                const std::vector<std::string>& shared) {
    Sheet sheet{name, {}};
    const pugi::xml_document document = book.ParsePart(part);
    const pugi::xml_node data = Child(Child(document, "worksheet"), "sheetData");
    // One past the last row seen. After rows 1 and 3 it is 3, so a following row without a number
    // becomes row 4.
    std::size_t nextRow = 0;
    ForEachChild(data, "row", [&](const pugi::xml_node& row_node) {
        std::size_t row = nextRow;
        if (const char* r = Attribute(row_node, "r")) {
            const std::string_view text = r;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), row);
            if (error != std::errc() || end != text.data() + text.size() || row == 0 || row > kMaxRows) {
                book.Fail("damaged workbook: sheet \"" + name + "\" has a row numbered \"" + std::string(text) + "\"");
            }
            --row;
        }
        // Rows must strictly ascend. Otherwise a later element could overwrite cells that are
        // already stored.
        if (row < nextRow) {
            book.Fail("damaged workbook: sheet \"" + name + "\" repeats or reorders row " + std::to_string(row + 1));
        }
        nextRow = row + 1;
        std::size_t nextColumn = 0;
        ForEachChild(row_node, "c", [&](const pugi::xml_node& cell) {
            CellPosition position{row, nextColumn};
            if (const char* reference = Attribute(cell, "r")) {
                const std::optional<CellPosition> parsed = ParseReference(reference);
                // The row in the cell's reference has to agree with the row element around it.
                if (!parsed || parsed->row != row) {
                    book.Fail("damaged workbook: sheet \"" + name + "\" row " + std::to_string(row + 1) +
                              " holds a cell \"" + reference + "\"");
                }
                position = *parsed;
            }
            // ParseReference has already bounded cells with a reference, so this catches those
            // placed by counting.
            if (position.column >= kMaxColumns) {
                book.Fail("damaged workbook: sheet \"" + name + "\" row " + std::to_string(row + 1) +
                          " has too many cells");
            }
            nextColumn = position.column + 1;
            const std::string where = name + "!" + CellReference(row, position.column);
            std::string text = CellText(book, cell, shared, where);
            if (text.empty()) {
                // Leaves this cell only. The column has already been counted, and the rows are not
                // grown, so trailing empty cells and rows take no space.
                return;
            }
            // Storage grows to reach the cell: a sheet with text just in C7 gets seven rows, the
            // first six empty and the last three cells wide.
            if (sheet.rows.size() <= row) {
                sheet.rows.resize(row + 1);
            }
            std::vector<std::string>& cells = sheet.rows[row];
            if (cells.size() <= position.column) {
                cells.resize(position.column + 1);
            }
            cells[position.column] = std::move(text);
        });
    });
    return sheet;
}

std::vector<Sheet> ReadOpenWorkbook(const Workbook& book) {
    const std::string workbookPart = FindWorkbookPart(book);
    if (!book.HasPart(workbookPart)) {
        book.Fail("damaged workbook: no " + workbookPart + " (is this an .xlsx file?)");
    }
    const auto relationships = ReadRelationships(book, workbookPart);

    std::vector<std::string> shared;
    for (const auto& [id, relationship] : relationships) {
        // A workbook may have no shared strings part, for instance when its strings are inline;
        // the table then stays empty.
        if (EndsWith(relationship.type, "/sharedStrings") && book.HasPart(relationship.target)) {
            const pugi::xml_document document = book.ParsePart(relationship.target);
            ForEachChild(Child(document, "sst"), "si",
                         [&](const pugi::xml_node& item) { shared.push_back(StringItemText(item)); });
        }
    }

    std::vector<Sheet> sheets;
    const pugi::xml_document workbook = book.ParsePart(workbookPart);
    ForEachChild(Child(Child(workbook, "workbook"), "sheets"), "sheet", [&](const pugi::xml_node& node) {
        const char* name = Attribute(node, "name");
        // This finds the prefixed r:id, which links to a relationship. The sheetId attribute has a
        // different local name and does not match.
        const char* id = Attribute(node, "id");
        const std::string sheetName = name != nullptr ? name : "";
        const Relationship* found = nullptr;
        for (const auto& [relationship_id, relationship] : relationships) {
            if (id != nullptr && relationship_id == id) {
                found = &relationship;
            }
        }
        if (found == nullptr || !book.HasPart(found->target)) {
            book.Fail("damaged workbook: sheet \"" + sheetName + "\" has no worksheet part");
        }
        // Sheets are added in the order the workbook lists them, whatever the names of their
        // parts.
        sheets.push_back(ReadSheet(book, sheetName, found->target, shared));
    });
    return sheets;
}

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The message belongs to the error object, so it is copied before zip_error_fini releases it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

std::string CellReference(std::size_t row, std::size_t column) {
    std::string letters;
    // Column letters have no zero digit, so 1 is taken off before each division. Column 27 starts
    // as n = 28: 27 % 26 gives "B", then n = 1 puts "A" in front, making "AB".
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return letters + std::to_string(row + 1);
}

// Safe to call with positions outside the sheet or past the end of a short row. The reference to a
// stored cell lasts until the rows are changed.
const std::string& Sheet::Cell(std::size_t row, std::size_t column) const {
    if (row >= rows.size() || column >= rows[row].size()) {
        return kEmpty;
    }
    return rows[row][column];
}

std::vector<Sheet> ReadWorkbook(const std::filesystem::path& path) {
    const std::string label = path.string();
    std::error_code ignored;
    // With an error code, the check returns false where it would otherwise throw, so a path that
    // cannot be examined also ends in XlsxError.
    if (!std::filesystem::is_regular_file(path, ignored)) {
        throw XlsxError(label + ": no such spreadsheet");
    }
    int code = 0;
    // ZIP_CHECKCONS asks libzip for extra consistency checks, so a damaged archive can be refused
    // on opening.
    ZipArchive archive(zip_open(label.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) {
        throw XlsxError(label + ": damaged workbook: " + ZipErrorText(code));
    }
    return ReadOpenWorkbook(Workbook(std::move(archive), label));
}

std::vector<Sheet> ReadWorkbookFromMemory(std::string_view bytes, const std::string& label) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves ownership with the caller and libzip reads the bytes in place, so they must
    // stay valid during this call. The returned sheets hold their own strings.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        zip_error_fini(&error);
        throw XlsxError(label + ": cannot read workbook bytes");
    }
    ZipArchive archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        // The archive takes over the source only when opening succeeds, so after a failure it must
        // be freed here.
        zip_source_free(source);
        const std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw XlsxError(label + ": damaged workbook: " + text);
    }
    zip_error_fini(&error);
    return ReadOpenWorkbook(Workbook(std::move(archive), label));
}

}  // namespace veltrane::tables::generators
