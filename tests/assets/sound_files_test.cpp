#include <ebur128.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The committed recordings and their manifest: every sound class the game plays has a file,
// the manifest's lengths are the files' real lengths, each length suits what it is for, and
// each kind of sound is levelled to its own loudness.

namespace {

namespace fs = std::filesystem;

const fs::path kSounds = fs::path(PIPKIN_SOURCE_DIR) / "assets" / "sounds";

enum class Kind { Music, Cue, Fanfare, Voice };

struct Expected {
  Kind kind;
  double seconds;  // the listed length of music and cues; unused for voices
};

// Every class of the sound packages, with what the tests expect of it.
std::map<std::string, Expected> expectedClasses() {
  std::map<std::string, Expected> all = {
      {"zel.sounds.MainBG", {Kind::Music, 50.10}},  {"zel.sounds.GameBG", {Kind::Music, 32.00}},
      {"zel.sounds.Click", {Kind::Cue, 0.76}},      {"zel.sounds.Swipes", {Kind::Cue, 0.76}},
      {"zel.sounds.Colors", {Kind::Cue, 0.55}},     {"zel.sounds.Stoun", {Kind::Cue, 3.27}},
      {"zel.sounds.toadSound", {Kind::Cue, 4.05}},  {"zel.sounds.sheepSound", {Kind::Cue, 1.54}},
      {"zel.sounds.birdSound", {Kind::Cue, 2.53}},  {"zel.sounds.waterSound", {Kind::Cue, 4.05}},
      {"zel.sounds.TrueAnsw", {Kind::Cue, 1.28}},   {"zel.sounds.WrongAnsw", {Kind::Cue, 1.02}},
      {"zel.sounds.YouWin", {Kind::Fanfare, 4.52}}, {"zel.sounds.YouLose", {Kind::Fanfare, 3.53}},
  };
  // The shelf's tile click, played directly rather than through the sound player.
  all["org.tuv.utils.morebtn.IconTile__sound"] = {Kind::Cue, 0.575};
  auto voice = [&all](const std::string& name) { all[name] = {Kind::Voice, 0}; };
  for (int i = 0; i <= 9; ++i) {
    voice("zel.sounds.en.num" + std::to_string(i));
    voice("zel.sounds.ru.RUnum" + std::to_string(i));
    voice("zel.sounds.ru.RUdraw" + std::to_string(i));
  }
  for (int i = 1; i <= 9; ++i) {
    voice("zel.sounds.en.anim" + std::to_string(i));
    voice("zel.sounds.ru.RUanim" + std::to_string(i));
    voice("zel.sounds.ru.RUcount" + std::to_string(i));
  }
  for (const char* praise : {"Welldone", "Perfect", "Excellent"}) {
    voice(std::string("zel.sounds.en.") + praise);
    voice(std::string("zel.sounds.ru.RU") + praise);
  }
  return all;
}

struct ManifestRow {
  std::string file;
  double seconds;
};

struct Manifest {
  std::string header;
  std::map<std::string, ManifestRow> rows;
  std::vector<std::string> problems;  // malformed or repeated lines
};

Manifest readManifest() {
  Manifest m;
  std::ifstream in(kSounds / "manifest.tsv");
  if (!in) {
    m.problems.push_back("manifest.tsv cannot be read");
    return m;
  }
  std::getline(in, m.header);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> cols;
    std::istringstream ss(line);
    for (std::string col; std::getline(ss, col, '\t');) cols.push_back(col);
    std::size_t used = 0;
    double seconds = -1;
    try {
      if (cols.size() == 3) seconds = std::stod(cols[2], &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (cols.size() != 3 || used != cols[2].size()) {
      m.problems.push_back("malformed line: " + line);
    } else if (!m.rows.emplace(cols[0], ManifestRow{cols[1], seconds}).second) {
      m.problems.push_back("listed twice: " + cols[0]);
    }
  }
  return m;
}

// What the Ogg container says about a Vorbis file: the stream's format from its
// identification header and its length from the granule position of the last page.
struct OggVorbisInfo {
  int channels = 0;
  std::uint32_t rate = 0;
  std::int64_t samples = -1;
};

std::uint64_t readLE(const std::string& d, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(d[at + i]);
  return v;
}

std::optional<OggVorbisInfo> inspectOggVorbis(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  OggVorbisInfo info;
  std::size_t pos = 0;
  while (pos < d.size()) {
    if (d.size() < pos + 27 || d.compare(pos, 4, "OggS") != 0) return std::nullopt;
    const std::size_t segments = static_cast<unsigned char>(d[pos + 26]);
    if (d.size() < pos + 27 + segments) return std::nullopt;
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) body += static_cast<unsigned char>(d[pos + 27 + i]);
    const std::size_t payload = pos + 27 + segments;
    if (d.size() < payload + body) return std::nullopt;
    if (pos == 0) {
      // The first page carries the identification header: 0x01 "vorbis" version channels rate.
      if (body < 16 || d.compare(payload, 7, "\x01vorbis") != 0) return std::nullopt;
      info.channels = static_cast<unsigned char>(d[payload + 11]);
      info.rate = static_cast<std::uint32_t>(readLE(d, payload + 12, 4));
    }
    const auto granule = static_cast<std::int64_t>(readLE(d, pos + 6, 8));
    if (granule != -1) info.samples = granule;
    pos = payload + body;
  }
  if (info.rate == 0 || info.samples < 0) return std::nullopt;
  return info;
}

TEST(SoundFiles, ManifestListsEveryClassOnceWithItsOwnFile) {
  const Manifest m = readManifest();
  EXPECT_EQ(m.header, "class\tfile\tseconds");
  for (const auto& p : m.problems) ADD_FAILURE() << p;

  const auto expected = expectedClasses();
  EXPECT_EQ(expected.size(), 14u + 22u + 41u + 1u);
  for (const auto& [name, _] : expected) {
    const auto it = m.rows.find(name);
    if (it == m.rows.end()) {
      ADD_FAILURE() << "missing from the manifest: " << name;
      continue;
    }
    EXPECT_EQ(it->second.file, name + ".ogg");
    EXPECT_TRUE(fs::is_regular_file(kSounds / it->second.file)) << it->second.file;
  }
  for (const auto& [name, _] : m.rows) {
    EXPECT_TRUE(expected.count(name)) << "not a sound class of the game: " << name;
  }
}

TEST(SoundFiles, FilesAreMonoVorbisOfTheLengthTheManifestGives) {
  for (const auto& [name, row] : readManifest().rows) {
    SCOPED_TRACE(name);
    const auto info = inspectOggVorbis(kSounds / row.file);
    ASSERT_TRUE(info.has_value()) << "not a readable Ogg Vorbis file: " << row.file;
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->rate, 44100u);
    // The manifest rounds to milliseconds.
    EXPECT_NEAR(static_cast<double>(info->samples) / info->rate, row.seconds, 0.0006);
  }
}

TEST(SoundFiles, LengthsSuitWhatEachSoundIsFor) {
  const Manifest m = readManifest();
  for (const auto& [name, want] : expectedClasses()) {
    const auto it = m.rows.find(name);
    if (it == m.rows.end()) continue;  // reported by the manifest test
    const double got = it->second.seconds;
    SCOPED_TRACE(name);
    switch (want.kind) {
      case Kind::Music:  // the loops restart on completion, so their length is their tempo
        EXPECT_NEAR(got, want.seconds, 0.05);
        break;
      case Kind::Cue:
      case Kind::Fanfare:
        EXPECT_NEAR(got, want.seconds, want.seconds * 0.25);
        break;
      case Kind::Voice:
        EXPECT_GE(got, 0.8);
        EXPECT_LE(got, 4.5);
        break;
    }
  }
}

// The integrated loudness (EBU R128, LUFS) and true peak (dBTP) of a recording as decoded.
struct Loudness {
  double lufs;
  double truePeakDb;
};

std::optional<Loudness> measure(const fs::path& path) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return std::nullopt;
  const vorbis_info* vi = ov_info(&vf, -1);
  ebur128_state* st =
      ebur128_init(static_cast<unsigned>(vi->channels), static_cast<unsigned long>(vi->rate),
                   EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
  std::vector<float> frames;
  bool ok = st != nullptr;
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n <= 0) {
      ok = ok && n == 0;
      break;
    }
    frames.resize(static_cast<size_t>(n) * vi->channels);
    for (long i = 0; i < n; ++i)
      for (int c = 0; c < vi->channels; ++c) frames[i * vi->channels + c] = pcm[c][i];
    if (ok) ebur128_add_frames_float(st, frames.data(), static_cast<size_t>(n));
  }
  Loudness l{};
  double peak = 0;
  for (unsigned c = 0; ok && c < static_cast<unsigned>(vi->channels); ++c) {
    double p = 0;
    ok = ebur128_true_peak(st, c, &p) == EBUR128_SUCCESS;
    peak = std::max(peak, p);
  }
  ok = ok && ebur128_loudness_global(st, &l.lufs) == EBUR128_SUCCESS;
  l.truePeakDb = 20 * std::log10(peak);
  if (st) ebur128_destroy(&st);
  ov_clear(&vf);
  if (!ok) return std::nullopt;
  return l;
}

// The loudness each kind is levelled to, as the generator levels it (scripts/loudness.sh):
// voices and cues at -21 LUFS, the fanfares and the music at -20 (the game plays the music
// at half volume or less).
double targetLufs(Kind kind) {
  switch (kind) {
    case Kind::Voice:
    case Kind::Cue:
      return -21;
    case Kind::Fanfare:
    case Kind::Music:
      return -20;
  }
  return 0;
}

// Peak normalising made loudness follow the shape of a sound (a dense wrong-answer buzz
// far louder than a sparkling right-answer arpeggio, the Russian voice quieter than the
// English). Every recording sits within half a unit of its kind's level (the encoder moves
// a bright sound by a little), so a kind as a whole cannot drift from where the others
// expect it, nothing comes near clipping, and success never sounds weaker than failure.
TEST(SoundFiles, EachKindOfSoundIsLevelledToItsOwnLoudness) {
  constexpr double kTolerance = 0.5;
  const auto expected = expectedClasses();
  std::map<std::string, double> lufs;
  for (const auto& [name, row] : readManifest().rows) {
    const auto it = expected.find(name);
    if (it == expected.end()) continue;  // reported by the manifest test
    const auto l = measure(kSounds / row.file);
    if (!l) {
      ADD_FAILURE() << "cannot measure " << row.file;
      continue;
    }
    lufs[name] = l->lufs;
    EXPECT_NEAR(l->lufs, targetLufs(it->second.kind), kTolerance) << name << " in LUFS";
    EXPECT_LE(l->truePeakDb, -1.0) << name << " comes near clipping";
  }
  for (const auto& [success, failure] : {std::pair{"zel.sounds.TrueAnsw", "zel.sounds.WrongAnsw"},
                                         std::pair{"zel.sounds.YouWin", "zel.sounds.YouLose"}}) {
    EXPECT_GE(lufs[success], lufs[failure] - 0.5) << success << " is quieter than " << failure;
  }
}

}  // namespace
