// Reads the includes of every source of the program, its library and its
// session manager, and fails on an include that runs up or across the layers.
// The build refuses most such includes already; this also catches a header
// that some target happens to see through a second path, and files added later.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
  std::string folder;               // a source folder, relative to the tree
  std::vector<std::string> mayUse;  // folders its includes may name, its own included
};

// The lower layers come first: the first layer whose folder holds a file rules it.
const std::vector<Layer> kLayers = {
    {"platform/base/", {"platform/base/"}},
    {"platform/", {"platform/"}},
    {"zendrak/", {"zendrak/", "platform/dos/", "platform/modules/"}},
    {"docs/", {"docs/"}},
    {"session_manager/", {"session_manager/", "platform/"}},
    {"app/common/", {"app/common/", "platform/"}},
    {"app/startlist/", {"app/startlist/", "app/common/", "platform/"}},
    {"app/launch/", {"app/launch/", "app/startlist/", "app/common/", "platform/"}},
    {"app/sysinfo/", {"app/sysinfo/", "app/startlist/", "app/common/", "platform/"}},
    {"app/session/", {"app/session/", "app/startlist/", "app/common/", "platform/"}},
    {"app/security/", {"app/security/", "app/session/", "app/startlist/", "app/common/", "platform/"}},
    {"app/ui/widgets/",
     {"app/ui/widgets/", "app/security/", "app/session/", "app/sysinfo/", "app/launch/", "app/startlist/",
      "app/common/", "platform/"}},
    {"app/", {"app/", "platform/"}},
};

const Layer* LayerOf(const std::string& file) {
  for (const Layer& layer : kLayers)
    if (file.starts_with(layer.folder)) return &layer;
  return nullptr;
}

bool MayUse(const Layer& layer, const std::string& included) {
  for (const std::string& folder : layer.mayUse)
    if (included.starts_with(folder)) return true;
  return false;
}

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

std::vector<std::string> SourcesOfTheProduct() {
  std::vector<std::string> files;
  const fs::path root = KAVELTO_SOURCE_DIR;
  for (const char* top : {"app", "platform", "zendrak", "docs", "session_manager"}) {
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string extension = entry.path().extension();
      if (extension == ".h" || extension == ".cpp")
        files.push_back(fs::relative(entry.path(), root).generic_string());
    }
  }
  return files;
}

TEST(Layers, EveryIncludeRunsDownOrWithinItsLayer) {
  const std::vector<std::string> files = SourcesOfTheProduct();
  ASSERT_GT(files.size(), 100u) << "the source tree was not found at " << KAVELTO_SOURCE_DIR;
  for (const std::string& file : files) {
    const Layer* layer = LayerOf(file);
    ASSERT_NE(layer, nullptr) << file << " lies in no layer";
    for (const std::string& included : ProjectIncludes(fs::path(KAVELTO_SOURCE_DIR) / file))
      EXPECT_TRUE(MayUse(*layer, included)) << file << " includes " << included;
  }
}

TEST(Layers, TheRuleRefusesAnUpwardAndASidewaysInclude) {
  EXPECT_FALSE(MayUse(*LayerOf("app/startlist/startup_list.cpp"), "app/launch/launch_engine.h"));
  EXPECT_FALSE(MayUse(*LayerOf("platform/dos/text_case.cpp"), "app/common/language.h"));
  EXPECT_FALSE(MayUse(*LayerOf("platform/base/regular_file.cpp"), "platform/dos/dos_paths.h"));
  EXPECT_FALSE(MayUse(*LayerOf("app/sysinfo/figure_lines.cpp"), "app/launch/countdown.h"));
  EXPECT_FALSE(MayUse(*LayerOf("app/ui/widgets/list_column.cpp"), "app/ui/main_screen/main_screen.h"));
  EXPECT_TRUE(MayUse(*LayerOf("app/ui/main_screen/main_screen.cpp"), "app/ui/widgets/list_column.h"));
}

}  // namespace
