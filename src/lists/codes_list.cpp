#include "lists/codes_list.h"

#include <array>
#include <cstdint>
#include <exception>

#include "core/errors.h"
#include "core/file_number.h"
#include "core/records.h"
#include "core/shared_lists.h"
#include "core/sorts.h"
#include "core/state.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/runtime/memory.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace lists {

namespace {

template <class Record>
std::vector<CodeRow> recordsOf(std::string_view bytes, std::vector<core::Damage>* damaged) {
  const std::size_t count = bytes.size() / Record::kLength;
  std::vector<CodeRow> rows;
  rows.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Record r = Record::read(
        std::string_view(bytes).substr(i * Record::kLength, Record::kLength));
    CodeRow row{rt::trim(r.Code), rt::trim(r.Name), {}};
    if constexpr (!std::is_same_v<Record, core::MisCodeRecord>)
      row.cls = ClassText(rt::trim(r.IndClass));
    if (damaged) {
      const auto record = static_cast<std::int64_t>(i + 1);
      if (row.code.empty()) core::NoteDamage(*damaged, record, kNoCodeDamage);
      if constexpr (!std::is_same_v<Record, core::MisCodeRecord>)
        if (!row.cls.empty() && !rt::isNumeric(row.cls))
          core::NoteDamage(*damaged, record, kClassDamage);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

const char* backupName(bool misc) { return misc ? "Miscodes.bak" : "ASXCodes.bak"; }

std::string readOrMake(const core::SharedList& list, core::AsRead& asRead) {
  list.createIfMissing();
  return list.read(asRead);
}

bool isShortWhole(std::string_view text) {
  if (text.empty() || text.size() > 3) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// A row's code as stored: upper case, cut to 6, blank padded.
using StoredCode = std::array<char, 6>;
StoredCode storedCode(std::string_view code) {
  StoredCode out;
  out.fill(' ');
  for (std::size_t i = 0; i < out.size() && i < code.size(); ++i) out[i] = rt::upperChar(code[i]);
  return out;
}

std::string_view view(const StoredCode& code) { return {code.data(), code.size()}; }

// The ASX record of a row; false for a row whose code is blank, which is not saved. The
// record's writer cuts and pads each field. `sorted`: the class as the list's sort leaves it,
// formatted once more after its cut to three (which leaves three digits as they are).
bool asxRecord(const CodeRow& row, core::ASXCodeRecord& r, bool sorted) {
  const StoredCode code = storedCode(row.code);
  if (rt::trimView(view(code)).empty()) return false;
  r.Code.assign(view(code));
  r.Name.assign(rt::trimView(row.name));
  if (isShortWhole(row.cls)) {
    r.IndClass = ClassText(row.cls);
  } else {
    r.IndClass = rt::pad(ClassText(rt::isNumeric(row.cls) ? row.cls : std::string("0")), 3);
    if (sorted) r.IndClass = rt::pad(ClassText(r.IndClass), 3);
  }
  return true;
}

// The ASX list's bytes for the rows as its sort leaves them, each record made once and in its
// place: the records in code order (blank codes dropped, a code's records in the order the
// sort's passes give them), each class formatted again after its cut to three. The keys come
// first, from the codes alone, so no unsorted copy of the list is made, and they are gone
// before the list is made: a save needs little more memory than the list itself.
std::string sortedASXBytes(const std::vector<CodeRow>& rows) {
  std::vector<std::uint32_t> order;
  {
    std::vector<core::SortEntry> entries;
    entries.reserve(rows.size());
    rt::takeMemoryNow(entries.data(), rows.size() * sizeof(core::SortEntry));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const StoredCode stored = storedCode(rows[i].code);
      const std::string_view code = rt::trimView(view(stored));
      if (code.empty()) continue;
      entries.emplace_back();
      entries.back().record = static_cast<std::int64_t>(i + 1);
      core::setKey(entries.back(), code);
    }
    core::sortKeys(entries);
    order.reserve(entries.size());
    for (const core::SortEntry& entry : entries)
      order.push_back(static_cast<std::uint32_t>(entry.record - 1));
  }
  std::string sorted;
  sorted.reserve(order.size() * core::ASXCodeRecord::kLength);
  rt::takeMemoryNow(sorted.data(), order.size() * core::ASXCodeRecord::kLength);
  core::ASXCodeRecord r;
  for (const std::uint32_t row : order) {
    asxRecord(rows[row], r, true);
    sorted += r.write();
  }
  return sorted;
}

}  // namespace

std::string CodesListPath(const core::State& state, bool misc) {
  return core::SharedList::Codes(state, misc).path();
}

std::string CodesBackupPath(const core::State& state, bool misc) {
  return state.PortfolioDataFolder + backupName(misc);
}

std::string ClassText(std::string_view text) {
  // The usual class, one to three digits, only needs its zeros: a save formats every row's
  // class twice, and the number formatting was most of its work.
  if (isShortWhole(text)) return std::string(3 - text.size(), '0').append(text);
  return core::FieldText(text, "000").value_or(std::string(text));
}

std::vector<CodeRow> ReadCodesList(const core::State& state, bool misc) {
  core::AsRead asRead;
  const std::string bytes = readOrMake(core::SharedList::Codes(state, misc), asRead);
  return misc ? recordsOf<core::MisCodeRecord>(bytes, nullptr)
              : recordsOf<core::ASXCodeRecord>(bytes, nullptr);
}

CodesListFile ReadCodesListFile(const core::State& state, bool misc) {
  CodesListFile file;
  const std::string bytes = readOrMake(core::SharedList::Codes(state, misc), file.asRead);
  file.rows = misc ? recordsOf<core::MisCodeRecord>(bytes, &file.damaged)
                   : recordsOf<core::ASXCodeRecord>(bytes, &file.damaged);
  const std::size_t length = misc ? core::MisCodeRecord::kLength : core::ASXCodeRecord::kLength;
  file.tail = bytes.substr(bytes.size() / length * length);
  core::NoteCutShort(bytes.size(), length, file.damaged);
  return file;
}

std::string CodesListBytes(const std::vector<CodeRow>& rows, bool misc) {
  std::string out;
  out.reserve(rows.size() * (misc ? core::MisCodeRecord::kLength : core::ASXCodeRecord::kLength));
  core::ASXCodeRecord asx;
  for (const CodeRow& row : rows) {
    if (misc) {
      core::MisCodeRecord r;
      r.Code = rt::pad(rt::upper(row.code), 6);
      if (rt::trim(r.Code).empty()) continue;
      r.Name = rt::pad(row.name, 30);
      out += r.write();
    } else if (asxRecord(row, asx, false)) {
      out += asx.write();
    }
  }
  return out;
}

bool SaveCodesList(core::State& state, core::SortHost& host, bool misc,
                   const std::vector<CodeRow>& rows) {
  const core::SharedList codes = core::SharedList::Codes(state, misc);
  // The backup is copied first and the list, sorted in memory, then written once. Writing the
  // two in one batch held the old list and the new one at once, and that memory, twice the
  // list, was taken afresh from the system by every save: it cost more than the copy's own
  // flush of the folder. The rows replace the list whole, whatever another copy saved before.
  const auto write = [&](const std::string& list) {
    codes.update([&](std::string& bytes) {
      if (files::fileIsThere(codes.path()))
        files::copyFile(codes.path(), CodesBackupPath(state, misc));
      bytes = list;
      return true;
    });
  };
  if (misc) {
    std::string list = CodesListBytes(rows, misc);
    core::SortMiscCodesBytes(list);
    write(list);
    host.busyPointer();
    host.defaultPointer();
    return true;
  }
  std::string list;
  try {
    list = sortedASXBytes(rows);
  } catch (...) {
    // A list that cannot be sorted is still saved as it was given.
    write(CodesListBytes(rows, misc));
    host.busyPointer();
    bool ok = true;
    core::ShowError(host, ok);
    host.defaultPointer();
    return false;
  }
  write(list);
  // The pointer shows the sort's work once the list is written, as it did after the sort.
  host.busyPointer();
  return true;
}

CodesSave SaveCodesList(core::State& state, core::SortHost& host, bool misc,
                        const std::vector<CodeRow>& rows, CodesListFile& read) {
  const core::SharedList codes = core::SharedList::Codes(state, misc);
  std::string list;
  std::exception_ptr unsorted;
  if (misc) {
    list = CodesListBytes(rows, misc);
    core::SortMiscCodesBytes(list);
  } else {
    try {
      list = sortedASXBytes(rows);
    } catch (...) {
      // A list that cannot be sorted is still saved as it was given.
      list = CodesListBytes(rows, misc);
      unsorted = std::current_exception();
    }
  }
  list += read.tail;
  // The backup is of the list read, beside it, though another data folder is in use by now.
  const std::string path = read.asRead.path.empty() ? codes.path() : read.asRead.path;
  const std::string backup = path.substr(0, path.find_last_of('/') + 1) + backupName(misc);
  const bool written = codes.replace(read.asRead, list, [&] {
    if (files::fileIsThere(path)) files::copyFile(path, backup);
  });
  if (!written) return CodesSave::Changed;
  host.busyPointer();
  if (unsorted) {
    bool ok = true;
    try {
      std::rethrow_exception(unsorted);
    } catch (...) {
      core::ShowError(host, ok);
    }
    host.defaultPointer();
    return CodesSave::Unsorted;
  }
  if (misc) host.defaultPointer();
  return CodesSave::Saved;
}

std::string CodesTitleCase(std::string_view name) {
  const std::string trimmed = rt::trim(name);
  if (trimmed.empty()) return std::string(name);
  return rt::trim(rt::titleCase(trimmed, " .-"));
}

}  // namespace lists
