/*
 * Builds small WAV and Ogg files as byte strings, writes them to a temporary directory, and checks
 * the lengths read from them and the plays made through Audio. The AudioTest fixture puts a
 * RecordingAudioBackend under Audio, so a test reads back what was asked for as a list, and clip
 * time passes only when RunSeconds runs frames. The SdlMixerAudio tests use the SDL backend
 * instead and choose its driver through an environment variable that has to be set before the
 * backend is constructed. Captured log lines serve as the evidence for warnings.
 */
#include "platform/audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio_source.h"
#include "platform/headless/recording_audio.h"
#include "platform/log.h"
#include "platform/sdl/sdl_audio.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Appends the low `bytes` bytes of v, lowest first, the order RIFF and Ogg headers use: 8000
// (0x1F40) in 4 bytes becomes 40 1F 00 00. Higher bytes are dropped without notice.
void PutLe(std::string& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A PCM WAV of silence; `extraChunk` puts a chunk before "fmt " as some editors do.
std::string Wav(int rate, int channels, int bits, double seconds, bool extraChunk = false) {
  uint32_t blockAlign = static_cast<uint32_t>(channels * bits / 8);
  // Seconds become whole frames before they become bytes, so the data cannot end inside a frame:
  // 1.25 s of 16-bit stereo at 44100 is 55125 frames of 4 bytes, 220500 in all.
  uint32_t dataSize = static_cast<uint32_t>(seconds * rate) * blockAlign;
  std::string body = "WAVE";
  if (extraChunk) {
    body += "LIST";
    // The size counts "abc" but not the pad byte, so a reader that skips 3 bytes instead of 4
    // lands one byte short of "fmt ".
    PutLe(body, 3, 4);
    body += "abc";
    body.push_back('\0');  // odd sizes are padded
  }
  // Without the extra chunk the header is 12 + 24 + 8 = 44 bytes, which the "cut.wav" case counts
  // on when it cuts the string.
  body += "fmt ";
  PutLe(body, 16, 4);
  PutLe(body, 1, 2);
  PutLe(body, static_cast<uint64_t>(channels), 2);
  PutLe(body, static_cast<uint64_t>(rate), 4);
  PutLe(body, static_cast<uint64_t>(rate) * blockAlign, 4);
  PutLe(body, blockAlign, 2);
  PutLe(body, static_cast<uint64_t>(bits), 2);
  body += "data";
  PutLe(body, dataSize, 4);
  body.append(dataSize, '\0');
  // The RIFF size covers what follows it, "WAVE" included, so it can only be written once the body
  // is complete.
  std::string out = "RIFF";
  PutLe(out, body.size(), 4);
  return out + body;
}

// One Ogg page: header, segment table for a single packet, packet.
std::string OggPage(uint64_t granule, const std::string& packet) {
  std::string page = "OggS";
  page.push_back('\0');
  page.push_back('\0');
  PutLe(page, granule, 8);
  PutLe(page, 1, 4);  // serial
  PutLe(page, 0, 4);  // sequence
  PutLe(page, 0, 4);  // checksum (not read)
  page.push_back(1);
  // The single segment entry holds the whole packet length, so a packet must stay below 255 bytes;
  // 255 would mean that the packet continues in a further segment.
  page.push_back(static_cast<char>(packet.size()));
  return page + packet;
}

// The length of such a stream is the last page's granule over the rate, 96000 / 48000 = 2 s. The
// page before it carries half of that, so a reader that stops at the first audio page would answer
// 1 s. The audio packets are filler and cannot be decoded.
std::string OggVorbis(uint32_t rate, uint64_t samples) {
  std::string id = "\x01vorbis";
  PutLe(id, 0, 4);  // version
  id.push_back(2);  // channels
  PutLe(id, rate, 4);
  id.append(15, '\0');
  return OggPage(0, id) + OggPage(samples / 2, std::string(40, 'x')) + OggPage(samples, std::string(40, 'y'));
}

// A directory for one test, removed with its contents at the end. Process id and test name keep
// parallel runs apart, but two of these in one test would share a path and the first to go would
// empty both. It needs a running test, since the name comes from current_test_info().
class TempDir {
 public:
  TempDir() {
    path_ = fs::temp_directory_path() / ("qv-audio-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before the caller opens the path.
    std::ofstream((path_ / name).string(), std::ios::binary) << bytes;
    return (path_ / name).string();
  }
  std::string str() const { return path_.string(); }

 private:
  fs::path path_;
};

TEST(ClipLength, ReadFromTheFileHeaders) {
  TempDir dir;
  struct Case {
    const char* file;
    std::string bytes;
    double length;
  } cases[] = {
      {"mono.wav", Wav(8000, 1, 16, 0.5), 0.5},
      {"stereo.wav", Wav(44100, 2, 16, 1.25), 1.25},
      {"list.wav", Wav(22050, 1, 8, 0.2, true), 0.2},
      {"cut.wav", Wav(8000, 1, 16, 1.0).substr(0, 44 + 8000), 0.5},  // damaged: half the data is there
      {"music.ogg", OggVorbis(48000, 96000), 2.0},
      {"garbage.wav", "not a sound file at all", 0},
      {"empty.ogg", "", 0},
      {"vorbisless.ogg", OggPage(100, "hello"), 0},
  };
  // The cut file still claims 16000 data bytes, but the 8000 present last 8000 / (8000 * 2) = 0.5
  // s, so the length has to come from what is there. Content that cannot be read gives 0, as does
  // an absent file.
  for (const Case& c : cases)
    EXPECT_NEAR(ReadClipLength(dir.Write(c.file, c.bytes)), c.length, 1e-3) << c.file;
  EXPECT_EQ(ReadClipLength(dir.str() + "/absent.wav"), 0);
}

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() : loop(scene) {
    auto backend = std::make_unique<RecordingAudioBackend>();
    // The raw pointer is taken before the backend moves into Audio, which owns it from then on.
    recording = backend.get();
    audio = std::make_unique<Audio>(std::move(backend), dir.str(), scene.time());
    scene.SetService<Audio>(audio.get());
    scene.AddSystem(audio.get());
    // Only these two clips have files; other names the tests play, such as "swish", have none and
    // are still recorded.
    dir.Write("pop.wav", Wav(8000, 1, 16, 0.5));
    dir.Write("theme.wav", Wav(8000, 1, 16, 0.5));
    source = &scene.CreateObject("SoundBase").AddComponent<AudioSource>();
  }
  void RunSeconds(double s) {
    // Adding 0.5 rounds to the nearest frame count; 0.29 * 100 is slightly below 29 in floating
    // point and would lose a frame by truncation.
    for (int i = 0; i < static_cast<int>(s * 100 + 0.5); ++i) loop.RunFrame(0.01f);
  }
  // Members are destroyed in reverse order, so the directory outlasts the Audio that reads from
  // it.
  TempDir dir;
  LogCapture log;
  std::unique_ptr<Audio> audio;  // outlives the scene, whose removals stop the sources
  Scene scene;
  FrameLoop loop;
  RecordingAudioBackend* recording = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioTest, RecordingKeepsEveryPlayInOrderWithItsVolume) {
  source->volume = 0.5f;
  source->PlayOneShot("pop");
  source->PlayOneShot("swish", 0.5f);
  source->volume = 0;
  source->PlayOneShot("pop");  // silent, but played
  source->volume = 1;
  source->mute = true;
  source->PlayOneShot("click");
  source->mute = false;
  source->clip = "theme";
  source->loop = true;
  source->music = true;
  source->Play();
  // The recorded volume is the source's volume times the one-shot's own: 0.5 * 0.5 = 0.25 for
  // "swish". A muted source records 0 instead of leaving the play out.
  std::vector<PlayedClip> expected{
      {"pop", 0.5f}, {"swish", 0.25f}, {"pop", 0.f}, {"click", 0.f}, {"theme", 1.f, true, true}};
  // Take hands the list over and leaves the record empty.
  EXPECT_EQ(recording->Take(), expected);
  EXPECT_TRUE(recording->played().empty());
}

TEST_F(AudioTest, ASourcePlaysForTheClipsLengthInGameTime) {
  source->clip = "pop";  // 0.5 s
  source->Play();
  RunSeconds(0.3);
  EXPECT_TRUE(source->isPlaying());
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  RunSeconds(1.0);  // paused time does not count
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  // 0.3 s were used before the pause, so 0.2 s remain and these 0.25 s end the clip.
  RunSeconds(0.25);
  EXPECT_FALSE(source->isPlaying());

  source->loop = true;
  source->Play();
  RunSeconds(2.0);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeStartsAndDisablingStops) {
  GameObject& music = scene.CreateObject("Music");
  // Switched off before the component is added, so the fields can be filled in before the source
  // wakes.
  music.SetActive(false);
  auto& track = music.AddComponent<AudioSource>();
  track.clip = "theme";
  track.loop = true;
  track.playOnAwake = true;
  EXPECT_TRUE(recording->played().empty());
  music.SetActive(true);
  EXPECT_TRUE(track.isPlaying());
  ASSERT_EQ(recording->played().size(), 1u);
  music.SetActive(false);
  EXPECT_FALSE(track.isPlaying());
}

TEST_F(AudioTest, AMissingClipWarnsOncePerNameAndIsStillRecorded) {
  for (int i = 0; i < 3; ++i) source->PlayOneShot("nothing_here");
  source->clip = "nothing_here";
  source->Play();
  EXPECT_FALSE(source->isPlaying());  // no file, no length
  source->PlayOneShot("../../etc/passwd");
  source->PlayOneShot("../../etc/passwd");
  int missing = 0, rejected = 0;
  for (const std::string& line : log.lines()) {
    missing += line.find("nothing_here.wav") != std::string::npos;
    rejected += line.find("not a clip name") != std::string::npos;
  }
  // One warning covers the name for one-shots and Play alike. The four recorded plays are three
  // one-shots and one Play.
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(rejected, 1);
  EXPECT_EQ(recording->played().size(), 4u) << "a rejected name plays nothing";
}

TEST(SdlMixerAudio, WithoutADeviceItRunsSilentAfterOneLogLine) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  LogCapture log;
  TempDir dir;
  dir.Write("pop.wav", Wav(8000, 1, 16, 0.1));
  Scene scene;
  auto sdl = std::make_unique<SdlMixerAudioBackend>();
  EXPECT_FALSE(sdl->deviceOpen());
  auto recording = std::make_unique<RecordingAudioBackend>(std::move(sdl));
  RecordingAudioBackend& record = *recording;
  Audio audio(std::move(recording), dir.str(), scene.time());
  audio.PlayOneShot("pop", 1);
  // Even without a device the returned voice must be accepted by the calls below, and none of them
  // may add a log line.
  VoiceId v = audio.Play("pop", 1, true);
  audio.SetVolume(v, 0.5f);
  audio.Pause(v, true);
  audio.Stop(v);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("no audio device"), std::string::npos) << log.lines()[0];
  EXPECT_EQ(record.played().size(), 2u);
  unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlMixerAudio, PlaysRealClipsOnTheDummyDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  LogCapture log;
  TempDir dir;
  dir.Write("pop.wav", Wav(22050, 1, 16, 0.2));
  dir.Write("broken.wav", "RIFF....WAVEjunk");
  Scene scene;
  auto sdl = std::make_unique<SdlMixerAudioBackend>();
  ASSERT_TRUE(sdl->deviceOpen()) << (log.lines().empty() ? "" : log.lines()[0]);
  Audio audio(std::move(sdl), dir.str(), scene.time());
  // Running out of channels must be survived, with the looping voices below still started
  // afterwards.
  for (int i = 0; i < 40; ++i) audio.PlayOneShot("pop", 0.8f);  // more than the channels
  VoiceId music = audio.Play("pop", 0.5f, true, true);
  VoiceId voice = audio.Play("pop", 1, true);
  audio.SetVolume(voice, 0.2f);
  audio.Pause(voice, true);
  audio.Pause(voice, false);
  audio.Stop(voice);
  audio.Stop(music);
  audio.PlayOneShot("broken", 1);
  audio.PlayOneShot("broken", 1);
  int brokenLines = 0;
  for (const std::string& line : log.lines()) brokenLines += line.find("broken.wav") != std::string::npos;
  // The second play of the broken clip adds neither line again.
  EXPECT_EQ(brokenLines, 2) << "one for its length, one for the failed load";
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace qv
