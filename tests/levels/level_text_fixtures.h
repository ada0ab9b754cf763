#pragma once
// Level texts for tests: a five-line header and 70 map rows, any of which a test replaces.
#include <string>
#include <string_view>
#include <vector>

namespace qv::fixtures {

struct LevelTextBuilder {
  std::vector<std::string> header = {"MODE 0", "SIZE 11/70", "LIMIT 0/25", "COLOR LIMIT 4",
                                     "STARS 1000/2000/3000"};
  std::vector<std::string> rows = std::vector<std::string>(70, "0 0 0 0 0 0 0 0 0 0 0");

  LevelTextBuilder() { rows[0] = "1 1 2 2 3 3 1 1 2 2 3"; }

  std::string Text(std::string_view lineEnd = "\n") const {
    std::string text;
    for (const std::string& line : header) text.append(line).append(lineEnd);
    for (const std::string& line : rows) text.append(line).append(lineEnd);
    return text;
  }
  // The 1-based text line of a 0-based map row.
  int LineOfRow(size_t row) const { return static_cast<int>(header.size() + row + 1); }
};

// Eleven cells of one code: "5 5 5 5 5 5 5 5 5 5 5".
inline std::string RowOf(char code, int cells = 11) {
  std::string row;
  for (int i = 0; i < cells; ++i) row.append(i ? " " : "").push_back(code);
  return row;
}

}  // namespace qv::fixtures
