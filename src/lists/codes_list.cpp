#include "lists/codes_list.h"

#include "core/errors.h"
#include "core/records.h"
#include "core/sorts.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace lists {

namespace {

template <class Record>
std::vector<CodeRow> readRecords(const std::string& path, bool misc) {
  if (!files::fileExists(path)) files::writeFileAtomic(path, "");
  const std::string bytes = files::readFile(path);
  const std::size_t count = bytes.size() / Record::kLength;
  std::vector<CodeRow> rows;
  rows.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Record r = Record::read(
        std::string_view(bytes).substr(i * Record::kLength, Record::kLength));
    CodeRow row{rt::trim(r.Code), rt::trim(r.Name), {}};
    if constexpr (!std::is_same_v<Record, core::MisCodeRecord>)
      row.cls = ClassText(rt::trim(r.IndClass));
    (void)misc;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

std::string CodesListPath(const core::State& state, bool misc) {
  return state.PortfolioDataFolder + (misc ? "MisCodes.DAT" : "ASXCodes.lst");
}

std::string CodesBackupPath(const core::State& state, bool misc) {
  return state.PortfolioDataFolder + (misc ? "Miscodes.bak" : "ASXCodes.bak");
}

std::string ClassText(std::string_view text) { return rt::formatText(text, "000"); }

std::vector<CodeRow> ReadCodesList(const core::State& state, bool misc) {
  const std::string path = CodesListPath(state, misc);
  return misc ? readRecords<core::MisCodeRecord>(path, misc)
              : readRecords<core::ASXCodeRecord>(path, misc);
}

std::string CodesListBytes(const std::vector<CodeRow>& rows, bool misc) {
  std::string out;
  out.reserve(rows.size() * (misc ? core::MisCodeRecord::kLength : core::ASXCodeRecord::kLength));
  for (const CodeRow& row : rows) {
    const std::string code = rt::pad(rt::upper(row.code), 6);
    if (rt::trim(code).empty()) continue;
    if (misc) {
      core::MisCodeRecord r;
      r.Code = code;
      r.Name = rt::pad(row.name, 30);
      out += r.write();
    } else {
      core::ASXCodeRecord r;
      r.Code = code;
      r.Name = rt::pad(rt::trim(row.name), 30);
      r.IndClass = rt::pad(ClassText(rt::isNumeric(row.cls) ? row.cls : std::string("0")), 3);
      out += r.write();
    }
  }
  return out;
}

bool SaveCodesList(core::State& state, core::SortHost& host, bool misc,
                   const std::vector<CodeRow>& rows) {
  const std::string path = CodesListPath(state, misc);
  // The list is sorted in memory and written once, with its backup in the same batch: writing
  // it unsorted and then sorting the file synced the folder three times over. The pointer
  // shows the sort's work once the files are written, as it did after the sort.
  std::vector<files::FileBytes> batch;
  if (files::fileExists(path))
    batch.push_back({CodesBackupPath(state, misc), files::readFile(path)});
  batch.push_back({path, CodesListBytes(rows, misc)});
  std::string& list = batch.back().bytes;
  if (misc) {
    core::SortMiscCodesBytes(list);
    files::writeFilesAtomic(batch);
    host.busyPointer();
    host.defaultPointer();
    return true;
  }
  try {
    core::SortASXCodesBytes(list);
  } catch (...) {
    // A list that cannot be sorted is still saved as it was given.
    batch.back().bytes = CodesListBytes(rows, misc);
    files::writeFilesAtomic(batch);
    host.busyPointer();
    bool ok = true;
    core::ShowError(host, ok);
    host.defaultPointer();
    return false;
  }
  files::writeFilesAtomic(batch);
  host.busyPointer();
  return true;
}

std::string CodesTitleCase(std::string_view name) {
  const std::string trimmed = rt::trim(name);
  if (trimmed.empty()) return std::string(name);
  return rt::trim(rt::titleCase(trimmed, " .-"));
}

}  // namespace lists
