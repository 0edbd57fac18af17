// Reads the includes of every source of the layers and the platform's folders
// (cmake/layers.txt), and fails on an include that runs up or across them. The
// build refuses most such includes already; this also catches a header that
// some target happens to see through a second path, and files added later.
// It also holds the table of ARCHITECTURE.md to the same rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Row {
  std::string folder;  // relative to the tree, without a trailing slash
  std::string target;  // "-" for a folder that is part of the target around it
  std::vector<std::string> buildsOn;

  bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
  out << row.folder << ' ' << row.target;
  for (const std::string& below : row.buildsOn) out << ' ' << below;
  return out;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::vector<Row> RowsOfTheTable() {
  std::ifstream in(KAVELTO_LAYERS_FILE);
  std::vector<Row> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with('#')) continue;
    std::vector<std::string> words = Words(line);
    if (words.size() < 2) continue;
    rows.push_back({words[0], words[1], {words.begin() + 2, words.end()}});
  }
  return rows;
}

class Layers {
 public:
  explicit Layers(std::vector<Row> rows) : rows_(std::move(rows)) {}

  const std::vector<Row>& Rows() const { return rows_; }

  // The row of the deepest folder that holds path; nullptr when none does.
  const Row* RowOf(const std::string& path) const {
    const Row* found = nullptr;
    for (const Row& row : rows_)
      if (path.starts_with(row.folder + '/') && (!found || row.folder.size() > found->folder.size()))
        found = &row;
    return found;
  }

  // Whether a file of the tree may include the header at included.
  bool MayUse(const std::string& file, const std::string& included) const {
    const Row* from = RowOf(file);
    const Row* to = RowOf(included);
    return from && to && Sees(*from).contains(to->folder);
  }

  // The folders a row sees: its own, those it builds on and all below them.
  std::set<std::string> Sees(const Row& row) const {
    std::set<std::string> seen{row.folder};
    std::vector<std::string> open = row.buildsOn;
    while (!open.empty()) {
      const std::string folder = open.back();
      open.pop_back();
      if (!seen.insert(folder).second) continue;
      if (const Row* below = Named(folder))
        open.insert(open.end(), below->buildsOn.begin(), below->buildsOn.end());
    }
    return seen;
  }

  const Row* Named(const std::string& folder) const {
    const auto it =
        std::find_if(rows_.begin(), rows_.end(), [&](const Row& row) { return row.folder == folder; });
    return it == rows_.end() ? nullptr : &*it;
  }

 private:
  std::vector<Row> rows_;
};

// Every project include ("folder/file.h") of a source file; system includes use <>.
std::vector<std::string> ProjectIncludes(const fs::path& file) {
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> includes;
  std::ifstream in(file);
  std::smatch match;
  for (std::string line; std::getline(in, line);)
    if (std::regex_search(line, match, kInclude)) includes.push_back(match[1]);
  return includes;
}

std::set<std::string> SourcesIn(const Layers& layers) {
  std::set<std::string> files;
  const fs::path root = KAVELTO_SOURCE_DIR;
  for (const Row& row : layers.Rows()) {
    if (!fs::is_directory(root / row.folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / row.folder)) {
      const std::string extension = entry.path().extension();
      if (extension == ".h" || extension == ".cpp")
        files.insert(fs::relative(entry.path(), root).generic_string());
    }
  }
  return files;
}

TEST(Layers, TheTableBuildsOnlyOnRowsBelowEachRow) {
  const Layers layers(RowsOfTheTable());
  ASSERT_GT(layers.Rows().size(), 10u) << "the table was not found at " << KAVELTO_LAYERS_FILE;
  std::set<std::string> below;
  for (const Row& row : layers.Rows()) {
    for (const std::string& folder : row.buildsOn)
      EXPECT_TRUE(below.contains(folder))
          << row.folder << " builds on " << folder << ", which is no row above it";
    EXPECT_TRUE(below.insert(row.folder).second) << row.folder << " has two rows";
  }
}

TEST(Layers, EveryIncludeRunsDownOrWithinItsLayer) {
  const Layers layers(RowsOfTheTable());
  const std::set<std::string> files = SourcesIn(layers);
  ASSERT_GT(files.size(), 100u) << "the source tree was not found at " << KAVELTO_SOURCE_DIR;
  for (const std::string& file : files) {
    ASSERT_NE(layers.RowOf(file), nullptr) << file << " lies in no layer";
    for (const std::string& included : ProjectIncludes(fs::path(KAVELTO_SOURCE_DIR) / file))
      EXPECT_TRUE(layers.MayUse(file, included)) << file << " includes " << included;
  }
}

TEST(Layers, TheRuleRefusesAnUpwardAndASidewaysInclude) {
  const Layers layers(RowsOfTheTable());
  struct Case {
    const char* file;
    const char* included;
    bool allowed;
  };
  const Case cases[] = {
      {"app/startlist/startup_list.cpp", "app/launch/launch_engine.h", false},
      {"app/sysinfo/figure_lines.cpp", "app/launch/countdown.h", false},
      {"app/ui/widgets/list_column.cpp", "app/ui/main_screen/main_screen.h", false},
      {"app/ui/main_screen/main_screen.cpp", "app/ui/widgets/list_column.h", true},
      {"app/main.cpp", "app/ui/main_screen/main_screen.h", true},
      {"platform/dos/text_case.cpp", "app/common/language.h", false},
      {"platform/base/regular_file.cpp", "platform/dos/dos_paths.h", false},
      {"platform/dos/dos_paths.cpp", "platform/profile/profile.h", false},
      {"platform/profile/profile_path.cpp", "platform/system/windows_directory.h", true},
      {"platform/system/fresh_installation.cpp", "platform/exec/host_programs.h", false},
      {"platform/desktop/iconify_watcher.cpp", "platform/exec/winexec.h", false},
      {"platform/exec/winexec.cpp", "platform/desktop/iconify_watcher.h", true},
      {"platform/icons/extract_icon.cpp", "platform/modules/module_loader.h", false},
      {"zendrak/module.cpp", "platform/modules/module_definition.h", true},
      {"zendrak/module.cpp", "platform/profile/profile.h", false},
      {"app/common/language.cpp", "platform/session/exit_windows.h", true},
      {"app/common/language.cpp", "tests/support/fresh_platform_state.h", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(layers.MayUse(c.file, c.included), c.allowed) << c.file << " " << c.included;
}

// The names in backticks of a cell of a Markdown table, each without a trailing slash.
std::vector<std::string> NamesIn(const std::string& cell) {
  static const std::regex kName("`([^`]+)`");
  std::vector<std::string> names;
  for (auto it = std::sregex_iterator(cell.begin(), cell.end(), kName); it != std::sregex_iterator(); ++it) {
    std::string name = (*it)[1];
    if (name.ends_with('/')) name.pop_back();
    names.push_back(name);
  }
  return names;
}

// The rows of the first table under "## Layers and their targets" in ARCHITECTURE.md:
// | `folder/` | `target` | `below/`, `below/` | what it holds |, where a row
// with no target or nothing below names none in its cell.
std::vector<Row> RowsOfTheCodeMap() {
  std::ifstream in(fs::path(KAVELTO_SOURCE_DIR) / "ARCHITECTURE.md");
  std::vector<Row> rows;
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("## ")) inSection = line == "## Layers and their targets";
    if (!rows.empty() && !line.starts_with('|')) break;  // the first table of the section only
    if (!inSection || !line.starts_with("| `")) continue;
    std::vector<std::string> cells;
    std::istringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
    if (cells.size() < 3) continue;
    const std::vector<std::string> target = NamesIn(cells[1]);
    rows.push_back({NamesIn(cells[0]).at(0), target.empty() ? "-" : target[0], NamesIn(cells[2])});
  }
  return rows;
}

TEST(Layers, TheCodeMapListsTheRowsOfTheTable) {
  const std::vector<Row> table = RowsOfTheTable();
  const std::vector<Row> map = RowsOfTheCodeMap();
  ASSERT_FALSE(table.empty());
  // Higher layers first in the code map, as a reader looks from the top.
  EXPECT_EQ(std::vector<Row>(table.rbegin(), table.rend()), map)
      << "ARCHITECTURE.md's table of the layers should list cmake/layers.txt's rows, highest first";
}

}  // namespace
