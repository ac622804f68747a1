/*
 * Builds and alters .xlsx files for the tests, which are zip archives of XML parts.
 * MinimalWorkbook composes the parts as text, WriteZip packs them with libzip, and ZipBytes does
 * so through a scratch file to get the archive in memory. CopyWithNumber instead edits one cell of
 * an existing workbook. Failures in the zip handling are thrown as std::runtime_error, so a broken
 * fixture is not mistaken for a result.
 */
#include "tables/workbook_fixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zip.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace veltrane::tables::test_support {

void WriteZip(const std::filesystem::path& path, const WorkbookParts& parts) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) {
        throw std::runtime_error("cannot create " + path.string());
    }
    for (const auto& [name, bytes] : parts) {
        // The last argument 0 means libzip neither copies nor frees the bytes, so parts must stay
        // alive until zip_close has written them.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            // The archive takes over the source only when zip_file_add succeeds; after a failure
            // it is still ours to free.
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + name + " to " + path.string());
        }
    }
    // The file is really written here. A failed close leaves the archive open, so it has to be
    // discarded.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write " + path.string());
    }
}

void CopyWithNumber(const std::filesystem::path& from, const std::filesystem::path& to, const std::string& reference,
                    const std::string& number) {
    // All editing happens on the copy, so the source workbook is never changed.
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    int code = 0;
    zip_t* archive = zip_open(to.c_str(), 0, &code);
    if (archive == nullptr) {
        throw std::runtime_error("cannot open " + to.string());
    }
    // The worksheet is picked by its part name, not through the workbook's sheet list.
    const std::string part = "xl/worksheets/sheet1.xml";
    zip_stat_t stat;
    zip_file_t* file = zip_stat(archive, part.c_str(), 0, &stat) == 0 ? zip_fopen(archive, part.c_str(), 0) : nullptr;
    if (file == nullptr) {
        zip_discard(archive);
        throw std::runtime_error("no " + part + " in " + to.string());
    }
    std::string xml(stat.size, '\0');
    const zip_int64_t got = zip_fread(file, xml.data(), xml.size());
    zip_fclose(file);
    pugi::xml_document document;
    // A short read or XML that does not parse stops the edit before anything is put back.
    if (got != static_cast<zip_int64_t>(xml.size()) || !document.load_string(xml.c_str())) {
        zip_discard(archive);
        throw std::runtime_error("cannot read " + part);
    }
    pugi::xml_node cell = document.find_node([&](const pugi::xml_node& node) {
        return std::string_view(node.name()) == "c" && reference == node.attribute("r").value();
    });
    if (!cell) {
        zip_discard(archive);
        throw std::runtime_error("no cell " + reference);
    }
    // Drops the old value and any formula, so the new number is the cell's only content.
    while (cell.first_child()) {
        cell.remove_child(cell.first_child());
    }
    // The type attribute has to go too: with t="s" the reader would take 12500 as an index into
    // the shared strings, not as a number.
    cell.remove_attribute("t");
    cell.append_child("v").text().set(number.c_str());
    std::ostringstream out;
    document.save(out, "", pugi::format_raw);
    // This string must outlive zip_close, because the source only points at its bytes.
    const std::string replaced = out.str();
    zip_source_t* source = zip_source_buffer(archive, replaced.data(), replaced.size(), 0);
    if (source == nullptr || zip_file_add(archive, part.c_str(), source, ZIP_FL_OVERWRITE) < 0 || zip_close(archive) != 0) {
        zip_source_free(source);
        zip_discard(archive);
        throw std::runtime_error("cannot write " + to.string());
    }
}

std::string ZipBytes(const WorkbookParts& parts) {
    const std::filesystem::path path = ScratchFolder("zip_bytes") / "workbook.xlsx";
    WriteZip(path, parts);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Names, sheet bodies and shared items are pasted in as they are, so callers must pass text that
// is already valid XML.
WorkbookParts MinimalWorkbook(const std::vector<std::pair<std::string, std::string>>& sheets,
                              const std::string& sharedItems) {
    const std::string ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string relNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    std::string workbook = "<workbook xmlns=\"" + ns + "\" xmlns:r=\"" + relNs + "\"><sheets>";
    std::string workbookRels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    WorkbookParts parts;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // Files are numbered backwards so that workbook order, not file order, must decide.
        const std::string file = "worksheets/sheet" + std::to_string(sheets.size() - i) + ".xml";
        // Ids run forwards while file numbers run backwards: of three sheets, the first has rId1
        // and sheet3.xml, the last rId3 and sheet1.xml.
        const std::string id = "rId" + std::to_string(i + 1);
        workbook += "<sheet name=\"" + sheets[i].first + "\" sheetId=\"" + std::to_string(i + 1) + "\" r:id=\"" + id +
                    "\"/>";
        workbookRels += "<Relationship Id=\"" + id + "\" Type=\"" + relNs + "/worksheet\" Target=\"" + file + "\"/>";
        parts.emplace_back("xl/" + file,
                           "<worksheet xmlns=\"" + ns + "\"><sheetData>" + sheets[i].second + "</sheetData></worksheet>");
    }
    workbook += "</sheets></workbook>";
    // The id rIdS cannot clash with the numbered sheet ids. This target is absolute, while the
    // sheet targets are relative to xl/, so a reader has to resolve both forms.
    workbookRels += "<Relationship Id=\"rIdS\" Type=\"" + relNs + "/sharedStrings\" Target=\"/xl/sharedStrings.xml\"/>";
    workbookRels += "</Relationships>";
    parts.emplace_back("_rels/.rels",
                       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                       "<Relationship Id=\"rId1\" Type=\"" +
                           relNs + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    parts.emplace_back("xl/workbook.xml", workbook);
    parts.emplace_back("xl/_rels/workbook.xml.rels", workbookRels);
    parts.emplace_back("xl/sharedStrings.xml", "<sst xmlns=\"" + ns + "\">" + sharedItems + "</sst>");
    return parts;
}

namespace {

// Tests run as parallel processes; each gets folders of its own.
std::string CurrentTestName() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (info == nullptr) {
        return "outside-a-test";
    }
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Names of parameterized tests contain slashes, which would split the folder name into nested
    // folders.
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    return name;
}

}  // namespace

// Asking twice for the same name within one test empties the folder, so files from the first call
// are lost.
std::filesystem::path ScratchFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(VELTRANE_TABLES_SCRATCH_DIR) / CurrentTestName() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace veltrane::tables::test_support
