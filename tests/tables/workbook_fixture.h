#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace veltrane::tables::test_support {

// Parts of a hand-made .xlsx: zip entry name and its bytes.
using WorkbookParts = std::vector<std::pair<std::string, std::string>>;

// Writes `parts` as a zip archive at `path`.
void WriteZip(const std::filesystem::path& path, const WorkbookParts& parts);

// The bytes of such an archive.
std::string ZipBytes(const WorkbookParts& parts);

// A minimal workbook: the given sheets' <sheetData> bodies (in workbook order) and the
// <si> items of the shared-string table.
WorkbookParts MinimalWorkbook(const std::vector<std::pair<std::string, std::string>>& sheets,
                              const std::string& sharedItems);

// Copies the workbook `from` to `to` with the number in cell `reference` (such as "F3") of
// its first worksheet replaced by `number`.
void CopyWithNumber(const std::filesystem::path& from, const std::filesystem::path& to, const std::string& reference,
                    const std::string& number);

// A fresh empty folder under the build's scratch space, private to the running test.
std::filesystem::path ScratchFolder(const std::string& name);

}  // namespace veltrane::tables::test_support
