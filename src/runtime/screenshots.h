#pragma once
// Where a screenshot taken in a window (F12) goes.
#include <filesystem>

namespace qv::runtime {

// `<dir>/screenshots/quorvex-<n>.png` with the first n from 1 up that is not taken (the folder is made).
std::filesystem::path NextScreenshotPath(const std::filesystem::path& userDataDir);

}  // namespace qv::runtime
