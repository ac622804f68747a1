/*
 * Writes sheets as the bytes of an .xlsx workbook, built in memory. WorkbookBytes produces the
 * fixed package parts and one worksheet part per sheet, adds them to a ZipInMemory and closes it
 * to get the result. The parts refer to one another by number: sheet n has relationship rIdn and
 * lies in xl/worksheets/sheetn.xml. WorkbookXml, WorkbookRelationships, ContentTypes and
 * WorkbookBytes each derive that number from the sheet's index, so a change to the scheme has to
 * be made in all four.
 */
#include "tables/generators/xlsx_writer.h"

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace veltrane::tables::generators {
namespace {

// Serves both element text and attribute values, hence the quote. Going character by character
// keeps the ampersands it adds from being escaped again.
std::string XmlEscaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            // An XML parser turns a raw carriage return into a line feed; the character reference
            // keeps it.
            case '\r': escaped += "&#13;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// Stores each filled cell as an inline string, numbers included, so the workbook needs no shared
// strings part.
std::string SheetXml(const Sheet& sheet) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    for (std::size_t row = 0; row < sheet.rows.size(); ++row) {
        xml += "<row r=\"" + std::to_string(row + 1) + "\">";
        for (std::size_t column = 0; column < sheet.rows[row].size(); ++column) {
            const std::string& cell = sheet.rows[row][column];
            // Gaps can be left out because the cells that are written carry their own reference,
            // such as "C7".
            if (cell.empty()) continue;
            // Without xml:space, a spreadsheet program may drop spaces at the start or end of the
            // text.
            xml += "<c r=\"" + CellReference(row, column) + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" +
                   XmlEscaped(cell) + "</t></is></c>";
        }
        xml += "</row>";
    }
    return xml + "</sheetData></worksheet>";
}

std::string WorkbookXml(const std::vector<Sheet>& sheets) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        xml += "<sheet name=\"" + XmlEscaped(sheets[i].name) + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    }
    return xml + "</sheets></workbook>";
}

// Targets are relative to the xl folder, where the workbook part lies: sheet 1 is
// "worksheets/sheet1.xml" here and "xl/worksheets/sheet1.xml" in the archive.
std::string WorkbookRelationships(std::size_t sheetCount) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (std::size_t i = 0; i < sheetCount; ++i) {
        const std::string n = std::to_string(i + 1);
        xml += "<Relationship Id=\"rId" + n +
               "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
               "Target=\"worksheets/sheet" + n + ".xml\"/>";
    }
    return xml + "</Relationships>";
}

// Part names in this list start with a slash, while the archive's entry names do not. The workbook
// and the sheets need an override, since the default for "xml" is plain XML.
std::string ContentTypes(std::size_t sheetCount) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
    for (std::size_t i = 0; i < sheetCount; ++i) {
        xml += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(i + 1) +
               ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    }
    return xml + "</Types>";
}

constexpr const char* kPackageRelationships =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";

// A zip archive built in memory; libzip copies each part's bytes when the archive closes.
class ZipInMemory {
public:
    ZipInMemory() {
        zip_error_t error;
        zip_error_init(&error);
        source_ = zip_source_buffer_create(nullptr, 0, 0, &error);
        if (source_ == nullptr) throw std::runtime_error("cannot make a zip buffer");
        // The archive takes over one reference to the source and releases it on closing. This
        // extra one keeps the buffer alive so that Close can read it back.
        zip_source_keep(source_);
        archive_ = zip_open_from_source(source_, ZIP_TRUNCATE, &error);
        if (archive_ == nullptr) {
            zip_source_free(source_);
            throw std::runtime_error("cannot open a zip buffer");
        }
    }
    ~ZipInMemory() {
        // Still set when Close was not reached or failed; the unfinished archive is then dropped
        // without being written.
        if (archive_ != nullptr) zip_discard(archive_);
        zip_source_free(source_);
    }
    ZipInMemory(const ZipInMemory&) = delete;
    ZipInMemory& operator=(const ZipInMemory&) = delete;

    // Must come before Close, which gives up the archive.
    void Add(const std::string& name, std::string bytes) {
        // The string is held through a pointer so its bytes stay put when parts_ grows. A short
        // string stored directly in the vector would move with it.
        parts_.push_back(std::make_unique<std::string>(std::move(bytes)));
        zip_source_t* part = zip_source_buffer(archive_, parts_.back()->data(), parts_.back()->size(), 0);
        if (part == nullptr || zip_file_add(archive_, name.c_str(), part, ZIP_FL_ENC_UTF_8) < 0) {
            // zip_file_add takes over the source only on success, so a failed add leaves it to be
            // freed here.
            if (part != nullptr) zip_source_free(part);
            throw std::runtime_error("cannot add " + name + " to the workbook");
        }
    }

    // Finishes the archive and returns its bytes; meant to be called once, after the last Add.
    std::string Close() {
        if (zip_close(archive_) < 0) throw std::runtime_error("cannot finish the workbook");
        // A successful zip_close has freed the archive, so the destructor must not discard it.
        // After a failure the pointer stays set for that purpose.
        archive_ = nullptr;
        std::string bytes;
        if (zip_source_open(source_) < 0) throw std::runtime_error("cannot read the workbook back");
        // Seeking to the end makes the position equal the size; the second seek goes back to read
        // from the start.
        zip_source_seek(source_, 0, SEEK_END);
        bytes.resize(static_cast<std::size_t>(zip_source_tell(source_)));
        zip_source_seek(source_, 0, SEEK_SET);
        const zip_int64_t read = zip_source_read(source_, bytes.data(), bytes.size());
        zip_source_close(source_);
        if (read < 0 || static_cast<std::size_t>(read) != bytes.size()) {
            throw std::runtime_error("cannot read the workbook back");
        }
        return bytes;
    }

private:
    zip_source_t* source_ = nullptr;
    zip_t* archive_ = nullptr;
    std::vector<std::unique_ptr<std::string>> parts_;
};

}  // namespace

std::string WorkbookBytes(const std::vector<Sheet>& sheets) {
    ZipInMemory zip;
    zip.Add("[Content_Types].xml", ContentTypes(sheets.size()));
    zip.Add("_rels/.rels", kPackageRelationships);
    zip.Add("xl/workbook.xml", WorkbookXml(sheets));
    zip.Add("xl/_rels/workbook.xml.rels", WorkbookRelationships(sheets.size()));
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        zip.Add("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", SheetXml(sheets[i]));
    }
    return zip.Close();
}

}  // namespace veltrane::tables::generators
