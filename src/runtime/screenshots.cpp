/*
 * Probes numbered names in order and creates only the folder, not the file, so calling again
 * before anything is saved returns the same path.
 */
#include "runtime/screenshots.h"

#include <string>
#include <system_error>

namespace qv::runtime {

std::filesystem::path NextScreenshotPath(const std::filesystem::path& userDataDir) {
  std::filesystem::path folder = userDataDir / "screenshots";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (int n = 1;; ++n) {
    std::filesystem::path candidate = folder / ("quorvex-" + std::to_string(n) + ".png");
    if (!std::filesystem::exists(candidate, ec)) return candidate;
  }
}

}  // namespace qv::runtime
