#include "tables/workbook_fixture.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace veltrane::tables::test_support {

void WriteZip(const std::filesystem::path& path, const WorkbookParts& parts) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) {
        throw std::runtime_error("cannot create " + path.string());
    }
    for (const auto& [name, bytes] : parts) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + name + " to " + path.string());
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::string ZipBytes(const WorkbookParts& parts) {
    const std::filesystem::path path = ScratchFolder("zip_bytes") / "workbook.xlsx";
    WriteZip(path, parts);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

WorkbookParts MinimalWorkbook(const std::vector<std::pair<std::string, std::string>>& sheets,
                              const std::string& shared_items) {
    const std::string ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string rel_ns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    std::string workbook = "<workbook xmlns=\"" + ns + "\" xmlns:r=\"" + rel_ns + "\"><sheets>";
    std::string workbook_rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    WorkbookParts parts;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // Files are numbered backwards so that workbook order, not file order, must decide.
        const std::string file = "worksheets/sheet" + std::to_string(sheets.size() - i) + ".xml";
        const std::string id = "rId" + std::to_string(i + 1);
        workbook += "<sheet name=\"" + sheets[i].first + "\" sheetId=\"" + std::to_string(i + 1) + "\" r:id=\"" + id +
                    "\"/>";
        workbook_rels += "<Relationship Id=\"" + id + "\" Type=\"" + rel_ns + "/worksheet\" Target=\"" + file + "\"/>";
        parts.emplace_back("xl/" + file,
                           "<worksheet xmlns=\"" + ns + "\"><sheetData>" + sheets[i].second + "</sheetData></worksheet>");
    }
    workbook += "</sheets></workbook>";
    workbook_rels += "<Relationship Id=\"rIdS\" Type=\"" + rel_ns + "/sharedStrings\" Target=\"/xl/sharedStrings.xml\"/>";
    workbook_rels += "</Relationships>";
    parts.emplace_back("_rels/.rels",
                       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                       "<Relationship Id=\"rId1\" Type=\"" +
                           rel_ns + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    parts.emplace_back("xl/workbook.xml", workbook);
    parts.emplace_back("xl/_rels/workbook.xml.rels", workbook_rels);
    parts.emplace_back("xl/sharedStrings.xml", "<sst xmlns=\"" + ns + "\">" + shared_items + "</sst>");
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
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    return name;
}

}  // namespace

std::filesystem::path ScratchFolder(const std::string& name) {
    const char* binary = std::getenv("VELTRANE_BINARY_DIR");
    const std::filesystem::path folder =
        std::filesystem::path(binary != nullptr ? binary : std::filesystem::temp_directory_path().string()) /
        "test-scratch" / "tables" / CurrentTestName() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace veltrane::tables::test_support
