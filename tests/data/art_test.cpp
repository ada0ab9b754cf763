// Every picture in data/art must load through the same SDL2_image SVG loader the renderer uses, at the
// size its file declares, and must keep to the small SVG subset that loader draws correctly.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace qv {
namespace {

namespace fs = std::filesystem;

const fs::path kArtDir = fs::path(QV_SOURCE_DIR) / "data" / "art";

std::vector<fs::path> SvgFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kArtDir)) {
    if (entry.path().extension() == ".svg") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The opening tag that starts at the first occurrence of open_with at or after from, or "" when none.
std::string OpeningTag(const std::string& svg, const std::string& open_with, size_t from = 0) {
  const size_t start = svg.find(open_with, from);
  if (start == std::string::npos) return "";
  const size_t end = svg.find('>', start);
  return end == std::string::npos ? "" : svg.substr(start, end - start + 1);
}

// An attribute's value in one tag, or "" when it is missing. The leading space keeps "r" from
// matching the end of "stroke-width" and the like.
std::string Attribute(const std::string& tag, const std::string& name) {
  const std::string key = " " + name + "=\"";
  const size_t at = tag.find(key);
  if (at == std::string::npos) return "";
  const size_t begin = at + key.size();
  const size_t end = tag.find('"', begin);
  return end == std::string::npos ? "" : tag.substr(begin, end - begin);
}

std::string RootAttribute(const std::string& svg, const std::string& name) {
  return Attribute(OpeningTag(svg, "<svg"), name);
}

struct Declared {
  int width = 0;
  int height = 0;
};

Declared DeclaredSize(const std::string& svg) {
  return {std::atoi(RootAttribute(svg, "width").c_str()), std::atoi(RootAttribute(svg, "height").c_str())};
}

// Counts pixels whose alpha is at least 250; converts to a known format first.
int OpaquePixels(SDL_Surface* surface) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) return -1;
  int opaque = 0;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) opaque += row[x * 4 + 3] >= 250 ? 1 : 0;
  }
  SDL_FreeSurface(rgba);
  return opaque;
}

TEST(Art, EverySvgLoadsAtItsDeclaredSizeWithOpaquePixels) {
  const auto files = SvgFiles();
  ASSERT_FALSE(files.empty()) << "no SVG files in " << kArtDir;
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    Declared size = DeclaredSize(ReadText(file));
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (surface == nullptr) {
      ADD_FAILURE() << "IMG_Load failed: " << IMG_GetError();
      continue;
    }
    EXPECT_EQ(surface->w, size.width);
    EXPECT_EQ(surface->h, size.height);
    EXPECT_GT(OpaquePixels(surface), 0) << "nothing opaque was drawn";
    SDL_FreeSurface(surface);
  }
}

TEST(Art, EverySvgDeclaresPixelSizeMatchingItsViewBox) {
  for (const auto& file : SvgFiles()) {
    SCOPED_TRACE(file.filename().string());
    const std::string svg = ReadText(file);
    Declared size = DeclaredSize(svg);
    EXPECT_GT(size.width, 0) << "width missing or not in px";
    EXPECT_GT(size.height, 0) << "height missing or not in px";
    EXPECT_EQ(RootAttribute(svg, "viewBox"),
              "0 0 " + std::to_string(size.width) + " " + std::to_string(size.height));
  }
}

// The loader ignores or misdraws these, and the renderer must never reach outside data/art.
TEST(Art, SvgsUseOnlyFeaturesTheLoaderDraws) {
  const std::vector<std::pair<std::string, std::string>> forbidden = {
      {"<text", "text element (labels are UI text)"},
      {"<filter", "filter"},
      {"<mask", "mask"},
      {"<clipPath", "clip path"},
      {"<style", "style sheet"},
      {"<image", "embedded or external image"},
      {"<use", "use element"},
      {"href=", "reference to another file or element"},
      {"url(http", "external reference"},
      {"@import", "external style"},
  };
  for (const auto& file : SvgFiles()) {
    SCOPED_TRACE(file.filename().string());
    const std::string svg = ReadText(file);
    for (const auto& [needle, what] : forbidden) {
      EXPECT_EQ(svg.find(needle), std::string::npos) << "uses a " << what;
    }
  }
}

// The loader reads bare numbers in bounding-box gradients as pixels, so a gradient written
// cx="0.4" collapses to a flat fill; percentages are read correctly.
TEST(Art, BoundingBoxGradientsUsePercentages) {
  const std::vector<std::string> coordinates = {"x1", "y1", "x2", "y2", "cx", "cy", "fx", "fy", "r"};
  for (const auto& file : SvgFiles()) {
    SCOPED_TRACE(file.filename().string());
    const std::string svg = ReadText(file);
    for (const std::string opening : {"<linearGradient", "<radialGradient"}) {
      for (size_t at = svg.find(opening); at != std::string::npos; at = svg.find(opening, at + 1)) {
        const std::string tag = OpeningTag(svg, opening, at);
        if (Attribute(tag, "gradientUnits") == "userSpaceOnUse") continue;
        for (const auto& name : coordinates) {
          const std::string value = Attribute(tag, name);
          EXPECT_TRUE(value.empty() || value.back() == '%') << tag << ": " << name << " is not a percentage";
        }
      }
    }
  }
}

TEST(Art, EverySpriteTheGameNamesIsThere) {
  // The names the game looks sprites up by; a missing or renamed file would draw nothing.
  std::istringstream needed(R"(
      ball_blue ball_green ball_red ball_violet ball_yellow ball_centerball animal_chick
      animal_bunny animal_panda ball_boost_five ball_boost_color ball_boost_fire ball_fire
      ball_colorbomb ball_rainbow ball_light ball_cloud ball_black_hole top_border background_game
      background_map background_menu launcher swap_button arrows_hint aim_dot burst particle_dot
      pot pot_divider splash fire_effect praise_good praise_perfect praise_wonderful target_star
      star_full star_empty spider spider_1 spider_2 spider_3 spider_4 spider_5 spider_perch
      butterfly butterfly_a butterfly_b panel panel_small button_green button_blue button_red
      button_round icon_close icon_settings icon_sound icon_music icon_off icon_heart icon_gem
      icon_moves icon_lock icon_play icon_pause icon_boost_five icon_boost_color icon_boost_fire
      hud_bar progress_bar_bg progress_bar_fill progress_marker map_level_button map_level_locked
      map_character map_path_dot map_node_locked map_stars_0 map_stars_1 map_stars_2 map_stars_3 map_sign
      map_beach map_forest map_snow map_candy title_logo icon_home icon_levels icon_my_levels)");
  std::set<std::string> present;
  for (const auto& file : SvgFiles()) present.insert(file.stem().string());
  for (std::string name; needed >> name;)
    EXPECT_TRUE(present.count(name)) << "missing data/art/" << name << ".svg";
}

}  // namespace
}  // namespace qv
