#pragma once
// A workbook the program saved, read back as a person's spreadsheet would show its cells: the
// first sheet's cells by reference ("A1"), each a text or a number as stored (unzip reads the
// package; the sheet's XML is plain).
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <utility>

namespace apptest {

inline std::map<std::string, std::string> workbookCells(const std::filesystem::path& book) {
  std::map<std::string, std::string> cells;
  const std::string cmd = "unzip -p '" + book.string() + "' xl/worksheets/sheet1.xml 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return cells;
  std::string xml;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) xml.append(buf, n);
  pclose(p);
  static const std::regex cell(
      R"re(<c r="([A-Z]+[0-9]+)"[^>]*>(?:<is>)?<[tv][^>]*>([^<]*)</[tv]>)re");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), cell); it != std::sregex_iterator();
       ++it) {
    std::string text = (*it)[2];
    for (const auto& [entity, c] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                    {"&gt;", ">"},
                                    {"&quot;", "\""},
                                    {"&apos;", "'"},
                                    {"&amp;", "&"}})
      for (std::size_t at = 0; (at = text.find(entity, at)) != std::string::npos; at += c.size())
        text.replace(at, entity.size(), c);
    cells[(*it)[1]] = text;
  }
  return cells;
}

}  // namespace apptest
