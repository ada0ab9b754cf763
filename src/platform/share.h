#pragma once
// Sharing a screenshot and opening the store page: the platform's share sheet and browser. On the desktop
// (DesktopShare) the screenshot is written into the player's data folder, its path is put on the clipboard
// and the game tells the player where it is; a store page opens in the desktop's browser.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class Renderer;

class ShareService {
 public:
  virtual ~ShareService() = default;
  // The folder screenshots go to; nothing when the player has none.
  virtual std::optional<std::filesystem::path> dataFolder() const = 0;
  // Draws the screen into the PNG file; false (with a log line) when it could not.
  virtual bool CaptureScreenshot(const std::filesystem::path& file) = 0;
  // Hands the image, its type and a text to the share sheet under a chooser title.
  virtual void ShareImage(const std::filesystem::path& file, std::string_view mimeType, std::string_view text,
                          std::string_view chooserTitle) = 0;
  // Opens an address (the store page) in the platform's browser; false when it could not.
  virtual bool OpenAddress(std::string_view address) = 0;
};

class DesktopShare : public ShareService {
 public:
  DesktopShare(Renderer* renderer, std::filesystem::path dataFolder)
      : renderer_(renderer), dataFolder_(std::move(dataFolder)) {}
  std::optional<std::filesystem::path> dataFolder() const override;
  bool CaptureScreenshot(const std::filesystem::path& file) override;
  // Puts the file's path on the clipboard (when the desktop has one).
  void ShareImage(const std::filesystem::path& file, std::string_view mimeType, std::string_view text,
                  std::string_view chooserTitle) override;
  bool OpenAddress(std::string_view address) override;
  // What the last share put on the clipboard.
  const std::string& clipboard() const { return clipboard_; }

 private:
  Renderer* renderer_;
  std::filesystem::path dataFolder_;
  std::string clipboard_;
};

}  // namespace qv
