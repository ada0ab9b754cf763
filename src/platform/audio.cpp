/*
 * Turns clip names into cached clips and keeps a record of each voice, which it matches with calls
 * to the backend. A play looks up the clip, clamps the volume, stores the voice's start time and
 * length, and then starts the backend voice. Whether a voice still plays follows from that record
 * and the scene's time. EndFrame drops finished records, after which calls with their ids do
 * nothing.
 */
#include "platform/audio.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/log.h"

namespace qv {
namespace {

// Path separators are not among the allowed characters and ".." is refused, so a name cannot lead
// out of the sounds directory.
bool IsClipName(std::string_view name) {
  if (name.empty() || name.front() == '.' || name.find("..") != std::string_view::npos) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ' ';
  });
}

float ClampVolume(float v) {
  return std::clamp(v, 0.f, 1.f);
}

// Goes from the last byte to the first, so the byte at `at` ends up lowest: the bytes 44 AC 00 00
// (hex) give 44100. The caller checks that the bytes exist.
uint32_t ReadLe(const std::string& bytes, size_t at, int count) {
  uint32_t v = 0;
  for (int i = count - 1; i >= 0; --i)
    v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return v;
}

uint64_t ReadLe64(const std::string& bytes, size_t at) {
  // The upper half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  return ReadLe(bytes, at, 4) | (static_cast<uint64_t>(ReadLe(bytes, at + 4, 4)) << 32);
}

// Walks the chunks after the 12-byte header until it reaches the data, whose size divided by the
// byte rate is the length: 88200 bytes at 176400 per second last 0.5 s. The format chunk must come
// before the data, otherwise the result is 0.
double WavLength(const std::string& bytes) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return 0;
  uint32_t byteRate = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    std::string id = bytes.substr(at, 4);
    uint32_t size = ReadLe(bytes, at + 4, 4);
    if (id == "fmt " && at + 8 + 12 <= bytes.size()) byteRate = ReadLe(bytes, at + 8 + 8, 4);
    if (id == "data") {
      if (byteRate == 0) return 0;
      // A data chunk cut short by a damaged file counts only the bytes that are there.
      size_t present = std::min<size_t>(size, bytes.size() - at - 8);
      return static_cast<double>(present) / byteRate;
    }
    // Chunks are padded to an even size, so one of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + static_cast<size_t>(size) + (size & 1);
  }
  return 0;
}

double OggVorbisLength(const std::string& bytes) {
  // First page: the Vorbis identification packet carries the sample rate; last page: the total sample count.
  if (bytes.size() < 28 || bytes.compare(0, 4, "OggS") != 0) return 0;
  size_t segments = static_cast<uint8_t>(bytes[26]);
  // The page header is 27 bytes plus a table with one byte per segment; with one segment the
  // packet starts at byte 28.
  size_t packet = 27 + segments;
  if (packet + 16 > bytes.size() || bytes.compare(packet, 7, "\x01vorbis") != 0) return 0;
  // The rate follows the 7-byte signature, a 4-byte version and a 1-byte channel count.
  uint32_t rate = ReadLe(bytes, packet + 12, 4);
  size_t last = bytes.rfind("OggS");
  if (rate == 0 || last == std::string::npos || last + 14 > bytes.size()) return 0;
  // A page's sample position sits 6 bytes into its header; on the last page it is the total, so
  // 96000 samples at 48000 Hz last 2 s.
  uint64_t samples = ReadLe64(bytes, last + 6);
  if (samples == UINT64_MAX) return 0;  // a page that ends no packet
  return static_cast<double>(samples) / rate;
}

}  // namespace

double ReadClipLength(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The content picks the parser, not the extension.
  if (bytes.compare(0, 4, "RIFF") == 0) return WavLength(bytes);
  return OggVorbisLength(bytes);
}

Audio::Audio(std::unique_ptr<AudioBackend> backend, std::string soundsDir, const Time& time)
    : backend_(std::move(backend)), soundsDir_(std::move(soundsDir)), time_(time) {}

Audio::~Audio() = default;

const AudioClip* Audio::Clip(std::string_view name) {
  std::string key(name);
  // The returned pointer stays valid while this Audio lives: entries are not erased, and an
  // unordered_map does not move its elements when it grows.
  if (auto it = clips_.find(key); it != clips_.end()) return &it->second;
  if (!IsClipName(name)) {
    if (!rejectedNames_[key]) LogWarning("audio: \"" + key + "\" is not a clip name; nothing plays");
    rejectedNames_[key] = true;
    return nullptr;
  }
  AudioClip clip{key, "", 0};
  // With both files present the .wav wins, as the search stops at the first match.
  for (const char* ext : {".wav", ".ogg"}) {
    std::filesystem::path file = std::filesystem::path(soundsDir_) / (key + ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
      clip.path = file.string();
      break;
    }
  }
  if (clip.path.empty()) {
    LogWarning("audio: no clip file " + soundsDir_ + "/" + key + ".wav or .ogg; the clip stays silent");
  } else {
    clip.length = ReadClipLength(clip.path);
    if (clip.length <= 0) LogWarning("audio: cannot read the length of " + clip.path + "; it counts as 0 s");
  }
  // A clip without a file is stored as well, so later plays neither search the disk nor warn
  // again.
  return &clips_.emplace(key, std::move(clip)).first->second;
}

void Audio::PlayOneShot(std::string_view name, float volume) {
  if (const AudioClip* clip = Clip(name)) backend_->PlayOneShot(*clip, ClampVolume(volume));
}

VoiceId Audio::Play(std::string_view name, float volume, bool loop, bool music) {
  const AudioClip* clip = Clip(name);
  if (!clip) return 0;
  // Ids count up from 1, which leaves 0 free to mean no voice.
  VoiceId id = nextVoice_++;
  if (music) {
    // One music channel: the music playing before ends here.
    for (auto it = voices_.begin(); it != voices_.end();) {
      if (it->second.music) {
        backend_->StopVoice(it->first);
        it = voices_.erase(it);
      } else {
        ++it;
      }
    }
  }
  // A length of 0 without loop makes the voice count as finished at once, though the backend is
  // still asked to start it.
  voices_[id] = Voice{time_.time, 0, clip->length, loop, false, music};
  backend_->StartVoice(id, *clip, ClampVolume(volume), loop, music);
  return id;
}

void Audio::Stop(VoiceId voice) {
  // The backend hears of a stop only for a voice still on record, so a finished or unknown id is
  // harmless here.
  if (voices_.erase(voice)) backend_->StopVoice(voice);
}

void Audio::Pause(VoiceId voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.paused == paused) return;
  Voice& v = it->second;
  if (paused) {
    v.pausedAt = time_.time;
  } else {
    // Started at 10, paused at 12 and resumed at 15, the voice gets the start time 13 and so has 2
    // s behind it, as when it was paused.
    v.startedAt += time_.time - v.pausedAt;  // the paused stretch does not count towards the length
  }
  v.paused = paused;
  backend_->PauseVoice(voice, paused);
}

void Audio::SetVolume(VoiceId voice, float volume) {
  if (voices_.count(voice)) backend_->SetVoiceVolume(voice, ClampVolume(volume));
}

double Audio::Elapsed(const Voice& v) const {
  // For a paused voice the clock stands at pausedAt, so it cannot run out while it waits.
  return (v.paused ? v.pausedAt : time_.time) - v.startedAt;
}

bool Audio::Finished(const Voice& v) const {
  return !v.loop && Elapsed(v) >= v.length;
}

bool Audio::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && !it->second.paused && !Finished(it->second);
}

void Audio::EndFrame() {
  // The device ends a finished clip by itself; stopping it here could cut its last moment when game time runs
  // fast.
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (Finished(it->second)) {
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace qv
