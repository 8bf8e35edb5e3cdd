#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/storage/FileStream.h"
#include "platform/system/Settings.h"
#include "tests/support/Deliver.h"
#include "tests/support/PlatformFixture.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// A fresh application directory and storage directory below a temporary one.
class FileTest : public testing_support::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    root = fs::temp_directory_path() /
           ("pipkin-files-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "app" / "lang");
    Settings::setApplicationDirectory((root / "app").string());
    Settings::setStorageDirectory((root / "storage" / "pip-kin").string());
    logSink = EventLog::addSink([this](const std::string& l) { log.push_back(l); });
  }
  void TearDown() override {
    EventLog::removeSink(logSink);
    fs::remove_all(root);
    PlatformFixture::TearDown();
  }

  void put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void write(const std::string& name, const AmfValue& value) {
    FileStream out;
    out.open(File::applicationStorageDirectory().resolvePath(name), FileMode::WRITE);
    out.writeObject(value);
    out.close();
  }
  std::vector<std::string> storageEntries() {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(root / "storage" / "pip-kin")) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root;
  std::vector<std::string> log;

 private:
  int logSink = 0;
};

TEST_F(FileTest, ResolvePathStaysInsideItsDirectory) {
  const File app = File::applicationDirectory();
  const std::pair<std::string, std::string> inside[] = {
      {"lang/en.xml", "lang/en.xml"},
      {"./lang//en.xml", "lang/en.xml"},
      {"lang/", "lang"},
      {"", ""},
      {"..hidden", "..hidden"},
      {"a/.../b", "a/.../b"},
  };
  for (const auto& [path, relative] : inside) {
    const File f = app.resolvePath(path);
    EXPECT_TRUE(f.valid()) << path;
    EXPECT_EQ(f.relativePath(), relative) << path;
    EXPECT_EQ(f.nativePath(),
              relative.empty() ? (root / "app").string() : (root / "app" / relative).string());
  }
  const std::string refused[] = {"../app/lang/en.xml", "lang/../../x",
                                 "lang/../en.xml",     "..",
                                 "/etc/passwd",        std::string("lang\0/x", 7)};
  for (const std::string& path : refused) {
    const File f = app.resolvePath(path);
    EXPECT_FALSE(f.valid()) << path;
    EXPECT_FALSE(f.exists()) << path;
    EXPECT_EQ(f.nativePath(), "") << path;
    // Nothing below a refused path is let back in.
    EXPECT_FALSE(f.resolvePath("lang").valid()) << path;
  }
  EXPECT_EQ(app.resolvePath("lang").resolvePath("en.xml").relativePath(), "lang/en.xml");
  EXPECT_EQ(app.resolvePath("lang").resolvePath("../x").valid(), false);
}

TEST_F(FileTest, ExistsSeesRealFiles) {
  put(root / "app" / "lang" / "en.xml", "<x/>");
  EXPECT_TRUE(File::applicationDirectory().resolvePath("lang/en.xml").exists());
  EXPECT_TRUE(File::applicationDirectory().resolvePath("lang").exists());
  EXPECT_FALSE(File::applicationDirectory().resolvePath("lang/ru.xml").exists());
  EXPECT_FALSE(File::applicationStorageDirectory().exists());  // not before the first write
}

TEST_F(FileTest, SynchronousReadGivesTheBytes) {
  put(root / "app" / "lang" / "en.xml", "<lang>Привет</lang>");
  FileStream in;
  in.open(File::applicationDirectory().resolvePath("lang/en.xml"), FileMode::READ);
  EXPECT_EQ(in.bytesAvailable(), 25u);
  EXPECT_EQ(in.readUTFBytes(6), "<lang>");
  EXPECT_EQ(in.readUTFBytes(in.bytesAvailable()), "Привет</lang>");
  EXPECT_EQ(in.bytesAvailable(), 0u);
  EXPECT_THROW(in.readUTFBytes(1), EOFError);
  in.close();

  FileStream missing;
  EXPECT_THROW(
      missing.open(File::applicationDirectory().resolvePath("lang/ru.xml"), FileMode::READ),
      IOError);
  EXPECT_THROW(missing.open(File::applicationDirectory().resolvePath("../etc"), FileMode::READ),
               IOError);
  EXPECT_THROW(missing.open(File::applicationDirectory().resolvePath("lang"), FileMode::READ),
               IOError);
}

struct Outcome {
  int complete = 0;
  int errors = 0;
  size_t bytes = 0;
};

void listen(FileStream& stream, Outcome& out) {
  stream.addEventListener(Event::COMPLETE,
                          EventListener::function<Event>(&out, [&out, &stream](Event& e) {
                            EXPECT_EQ(e.target(), &stream);
                            out.complete++;
                            out.bytes = stream.bytesAvailable();
                          }));
  stream.addEventListener(IOErrorEvent::IO_ERROR, EventListener::function<IOErrorEvent>(
                                                      &out.errors, [&out](IOErrorEvent& e) {
                                                        EXPECT_FALSE(e.text.empty());
                                                        out.errors++;
                                                      }));
}

TEST_F(FileTest, AsynchronousReadReportsInTheDeliveryPhase) {
  put(root / "app" / "lang" / "ru.xml", "<lang/>");
  auto stream = std::make_shared<FileStream>();
  Outcome out;
  listen(*stream, out);
  stream->openAsync(File::applicationDirectory().resolvePath("lang/ru.xml"), FileMode::READ);
  EXPECT_EQ(loop().pendingWork(), 1);
  EXPECT_EQ(stream->bytesAvailable(), 0u);
  // However long the read takes, nothing is reported outside a frame's delivery phase.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(out.complete, 0);
  ASSERT_TRUE(testing_support::deliverUntil([&] { return loop().pendingWork() == 0; }));
  EXPECT_EQ(out.complete, 1);
  EXPECT_EQ(out.bytes, 7u);
  EXPECT_EQ(stream->readUTFBytes(stream->bytesAvailable()), "<lang/>");
}

TEST_F(FileTest, AsynchronousReadOfWhatIsNotThereIsAnIOError) {
  // What is not a regular file is refused at once: a FIFO would block the worker in open()
  // until a writer came, and a device would be read until memory ran out.
  ASSERT_EQ(::mkfifo((root / "app" / "lang" / "fifo.xml").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", root / "app" / "lang" / "zero.xml");
  for (const char* path :
       {"lang/none.xml", "../outside.xml", "lang", "lang/fifo.xml", "lang/zero.xml"}) {
    FileStream stream;
    Outcome out;
    listen(stream, out);
    stream.openAsync(File::applicationDirectory().resolvePath(path), FileMode::READ);
    ASSERT_TRUE(testing_support::deliverUntilSettled());
    EXPECT_EQ(out.errors, 1) << path;
    EXPECT_EQ(out.complete, 0) << path;
  }
}

TEST_F(FileTest, ADroppedReadReportsNothing) {
  put(root / "app" / "a.txt", "a");
  Outcome closedOut, goneOut;
  FileStream closed;
  listen(closed, closedOut);
  closed.openAsync(File::applicationDirectory().resolvePath("a.txt"), FileMode::READ);
  closed.close();
  {
    FileStream gone;
    listen(gone, goneOut);
    gone.openAsync(File::applicationDirectory().resolvePath("a.txt"), FileMode::READ);
  }
  ASSERT_TRUE(testing_support::deliverUntilSettled());
  EXPECT_EQ(closedOut.complete + closedOut.errors + goneOut.complete + goneOut.errors, 0);
}

TEST_F(FileTest, WritesCreateTheStorageDirectoryAndReadBack) {
  const std::string key = "0123456789abcdef0123456789abcdef";
  const std::vector<uint32_t> pixels = {0xFF000000, 0x80FF8000, 0x00000000};
  write("banerKey.ban", key);
  write("banerPic.ban", pixels);

  const fs::path dir = root / "storage" / "pip-kin";
  EXPECT_EQ(fs::file_size(dir / "banerKey.ban"), 34u);
  EXPECT_EQ(fs::file_size(dir / "banerPic.ban"), 3u + 4 * pixels.size());  // a one-byte length
  EXPECT_EQ(storageEntries(), (std::vector<std::string>{"banerKey.ban", "banerPic.ban"}));
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "0 file write banerKey.ban 34");
  EXPECT_EQ(log[1], "0 file write banerPic.ban 15");

  FileStream in;
  in.open(File::applicationStorageDirectory().resolvePath("banerKey.ban"), FileMode::READ);
  EXPECT_EQ(in.readObject(), AmfValue(key));
  EXPECT_EQ(in.bytesAvailable(), 0u);
  in.open(File::applicationStorageDirectory().resolvePath("banerPic.ban"), FileMode::READ);
  EXPECT_EQ(in.readObject(), AmfValue(pixels));

  // Writing again replaces the file whole.
  write("banerKey.ban", std::string("short"));
  EXPECT_EQ(contents(dir / "banerKey.ban"), amf3::encode(AmfValue(std::string("short"))));
}

TEST_F(FileTest, ReadObjectRejectsDamagedFiles) {
  const fs::path dir = root / "storage" / "pip-kin";
  put(dir / "cut.ban", amf3::encode(AmfValue(std::vector<uint32_t>(10, 7))).substr(0, 20));
  put(dir / "other.ban", std::string("\x0A\x0B\x01", 3));
  put(dir / "empty.ban", "");
  FileStream in;
  in.open(File::applicationStorageDirectory().resolvePath("cut.ban"), FileMode::READ);
  EXPECT_THROW(in.readObject(), Amf3Error);
  in.open(File::applicationStorageDirectory().resolvePath("other.ban"), FileMode::READ);
  EXPECT_TRUE(std::holds_alternative<AmfOther>(in.readObject()));
  in.open(File::applicationStorageDirectory().resolvePath("empty.ban"), FileMode::READ);
  EXPECT_THROW(in.readObject(), EOFError);
}

TEST_F(FileTest, AFailedWriteLeavesTheOldFile) {
  write("banerPic.ban", std::vector<uint32_t>{1, 2, 3});
  const fs::path pic = root / "storage" / "pip-kin" / "banerPic.ban";
  const std::string before = contents(pic);

  // A file size limit stands in for a full disk: the write fails part way.
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &old);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 1000;
  ::setrlimit(RLIMIT_FSIZE, &small);
  FileStream out;
  out.open(File::applicationStorageDirectory().resolvePath("banerPic.ban"), FileMode::WRITE);
  out.writeObject(std::vector<uint32_t>(10000, 0xFFFFFFFF));
  EXPECT_THROW(out.close(), IOError);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::sigaction(SIGXFSZ, &old, nullptr);

  EXPECT_EQ(contents(pic), before);
  EXPECT_EQ(storageEntries(), std::vector<std::string>{"banerPic.ban"});
  EXPECT_EQ(log.size(), 1u);  // only the first, successful write

  // So does a write that is never closed.
  {
    FileStream abandoned;
    abandoned.open(File::applicationStorageDirectory().resolvePath("banerPic.ban"),
                   FileMode::WRITE);
    abandoned.writeObject(std::vector<uint32_t>{9});
  }
  EXPECT_EQ(contents(pic), before);
  EXPECT_EQ(storageEntries(), std::vector<std::string>{"banerPic.ban"});
}

TEST_F(FileTest, AWriteRemovesTheTemporaryFilesThatKilledWritesOfItsFileLeft) {
  const fs::path dir = root / "storage" / "pip-kin";
  // What writes killed before their rename leave beside the file.
  const std::vector<std::string> leftovers = {".banerPic.ban.a1B2c3", ".banerPic.ban.ZZZZZZ",
                                              ".banerPic.ban.000000"};
  // Names that only look alike, and the leftover of another file, which the next write of
  // that file removes.
  const std::vector<std::string> others = {".banerPic.ban.a1B2c",
                                           ".banerPic.ban.a1B2c34",
                                           ".banerPic.ban.a1-2c3",
                                           "banerPic.ban.a1B2c3",
                                           ".banerPic.bin.a1B2c3",
                                           ".banerKey.ban.a1B2c3",
                                           "notes.txt"};
  for (const auto& name : leftovers) put(dir / name, "half a picture");
  for (const auto& name : others) put(dir / name, "x");
  fs::create_directory(dir / ".banerPic.ban.dirDIR");
  fs::create_symlink(dir / "notes.txt", dir / ".banerPic.ban.linkLN");
  std::vector<std::string> kept = others;
  kept.insert(kept.end(), {".banerPic.ban.dirDIR", ".banerPic.ban.linkLN"});

  // A write of the same file still in progress keeps its temporary file and ends well.
  const auto beforeIt = storageEntries();
  FileStream inProgress;
  inProgress.open(File::applicationStorageDirectory().resolvePath("banerPic.ban"), FileMode::WRITE);
  inProgress.writeObject(std::vector<uint32_t>{1});
  for (const auto& name : storageEntries()) {
    if (std::find(beforeIt.begin(), beforeIt.end(), name) == beforeIt.end()) kept.push_back(name);
  }
  ASSERT_EQ(kept.size(), others.size() + 3) << "the write in progress has no temporary file";

  write("banerPic.ban", std::vector<uint32_t>{2});
  kept.push_back("banerPic.ban");
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(storageEntries(), kept);
  EXPECT_TRUE(fs::is_symlink(dir / ".banerPic.ban.linkLN"));
  EXPECT_EQ(contents(dir / "notes.txt"), "x");

  inProgress.close();
  EXPECT_EQ(contents(dir / "banerPic.ban"), amf3::encode(std::vector<uint32_t>{1}));
  write("banerKey.ban", std::string("k"));
  EXPECT_FALSE(fs::exists(dir / ".banerKey.ban.a1B2c3"));
}

TEST_F(FileTest, WritingOutsideTheDirectoryIsRefused) {
  FileStream out;
  EXPECT_THROW(
      out.open(File::applicationStorageDirectory().resolvePath("../escape.ban"), FileMode::WRITE),
      IOError);
  EXPECT_THROW(out.writeObject(std::string("x")), IOError);
  EXPECT_FALSE(fs::exists(root / "storage" / "escape.ban"));
}

}  // namespace
