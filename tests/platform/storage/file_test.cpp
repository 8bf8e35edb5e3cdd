/*
 * Exercises the platform file layer against a fresh temporary tree per test. File resolves paths
 * and refuses any that could leave its directory, and FileStream reads synchronously, or
 * asynchronously with COMPLETE and IO_ERROR events delivered only through the loop. Writes into
 * the storage directory take a ".<name>.lock" file, sweep the temporaries that killed writes of
 * the same name left, and rename a new temporary into place on close, so a failed or abandoned
 * write leaves the old file. Each successful write adds one EventLog line that the fixture
 * collects.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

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
  // The root's name carries the process id and the test's name, so parallel runs and separate
  // tests never share files; removing it first clears what a crashed earlier run left behind.
  void SetUp() override {
    PlatformFixture::SetUp();
    root = fs::temp_directory_path() /
           ("pipkin-files-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "app" / "lang");
    // Both directories are set before any File is resolved, since applicationDirectory and
    // applicationStorageDirectory are read from Settings.
    Settings::setApplicationDirectory((root / "app").string());
    Settings::setStorageDirectory((root / "storage" / "pip-kin").string());
    // Every EventLog line is kept, so tests can check which writes were recorded, e.g. "0 file
    // write banerKey.ban 34".
    logSink = EventLog::addSink([this](const std::string& l) { log.push_back(l); });
  }
  // The sink is removed before the tree goes, because its lambda captures this fixture.
  void TearDown() override {
    EventLog::removeSink(logSink);
    fs::remove_all(root);
    PlatformFixture::TearDown();
  }

  // Writes raw bytes without FileStream, for source files and for damaged or look-alike files that
  // the code under test must cope with.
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
  // Goes through open, writeObject and close; the tests below show that a failure surfaces at
  // close as an IOError.
  void write(const std::string& name, const AmfValue& value) {
    FileStream out;
    out.open(File::applicationStorageDirectory().resolvePath(name), FileMode::WRITE);
    out.writeObject(value);
    out.close();
  }
  // Sorted so that comparisons do not depend on directory order; directory_iterator throws if the
  // storage directory does not exist yet, so call it only after a write.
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

// "./" and "//" are normalised, a trailing slash is dropped, and an empty path is the directory
// itself. Names that merely begin with dots stay ordinary names.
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
  // Every ".." component is refused, even one that would land back inside ("lang/../en.xml"), as
  // are absolute paths and an embedded NUL; the length-7 constructor keeps the NUL that a plain
  // literal would cut off.
  const std::string refused[] = {"../app/lang/en.xml", "lang/../../x",
                                 "lang/../en.xml",     "..",
                                 "/etc/passwd",        std::string("lang\0/x", 7)};
  for (const std::string& path : refused) {
    const File f = app.resolvePath(path);
    EXPECT_FALSE(f.valid()) << path;
    EXPECT_FALSE(f.exists()) << path;
    // A refused File has no native path, and anything resolved from it stays refused.
    EXPECT_EQ(f.nativePath(), "") << path;
    // Nothing below a refused path is let back in.
    EXPECT_FALSE(f.resolvePath("lang").valid()) << path;
  }
  EXPECT_EQ(app.resolvePath("lang").resolvePath("en.xml").relativePath(), "lang/en.xml");
  // Resolving is relative to the File it is called on, and the same ".." rule applies there too.
  EXPECT_EQ(app.resolvePath("lang").resolvePath("../x").valid(), false);
}

TEST_F(FileTest, ExistsSeesRealFiles) {
  put(root / "app" / "lang" / "en.xml", "<x/>");
  EXPECT_TRUE(File::applicationDirectory().resolvePath("lang/en.xml").exists());
  EXPECT_TRUE(File::applicationDirectory().resolvePath("lang").exists());
  EXPECT_FALSE(File::applicationDirectory().resolvePath("lang/ru.xml").exists());
  // The storage directory is created by the first write, not by resolving it.
  EXPECT_FALSE(File::applicationStorageDirectory().exists());  // not before the first write
}

TEST_F(FileTest, SynchronousReadGivesTheBytes) {
  put(root / "app" / "lang" / "en.xml", "<lang>Привет</lang>");
  FileStream in;
  in.open(File::applicationDirectory().resolvePath("lang/en.xml"), FileMode::READ);
  // 25 bytes: "<lang>" is 6, the six Cyrillic letters take two UTF-8 bytes each for 12, and
  // "</lang>" is 7; readUTFBytes counts bytes, not characters.
  EXPECT_EQ(in.bytesAvailable(), 25u);
  EXPECT_EQ(in.readUTFBytes(6), "<lang>");
  EXPECT_EQ(in.readUTFBytes(in.bytesAvailable()), "Привет</lang>");
  EXPECT_EQ(in.bytesAvailable(), 0u);
  // Asking for more bytes than remain throws EOFError rather than returning a short string.
  EXPECT_THROW(in.readUTFBytes(1), EOFError);
  in.close();

  // A missing file, a refused path and a directory all fail at open with IOError.
  FileStream missing;
  EXPECT_THROW(
      missing.open(File::applicationDirectory().resolvePath("lang/ru.xml"), FileMode::READ),
      IOError);
  EXPECT_THROW(missing.open(File::applicationDirectory().resolvePath("../etc"), FileMode::READ),
               IOError);
  EXPECT_THROW(missing.open(File::applicationDirectory().resolvePath("lang"), FileMode::READ),
               IOError);
}

// Counters filled in by the listeners that listen() adds.
struct Outcome {
  int complete = 0;
  int errors = 0;
  size_t bytes = 0;
};

// The listeners capture out and stream by reference, so both must outlive any delivery; COMPLETE
// records bytesAvailable at the moment it is reported and checks that the stream is the target.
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
  // The pending read counts as one unit of loop work, and no bytes are visible until its
  // completion is delivered.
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
  // A link to a device resolves to something that is not a regular file.
  fs::create_symlink("/dev/zero", root / "app" / "lang" / "zero.xml");
  // Missing, escaping, a directory, a FIFO and a device link: each must give exactly one IO_ERROR
  // and no COMPLETE.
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

// One stream is closed and the other destroyed while its read is still pending; neither may report
// afterwards.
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

// The key file is 34 bytes: marker, one length byte and 32 characters. The picture is marker, a
// one-byte count, the flag byte and 4 bytes for each of its 3 pixels, so 15.
TEST_F(FileTest, WritesCreateTheStorageDirectoryAndReadBack) {
  const std::string key = "0123456789abcdef0123456789abcdef";
  const std::vector<uint32_t> pixels = {0xFF000000, 0x80FF8000, 0x00000000};
  write("banerKey.ban", key);
  write("banerPic.ban", pixels);

  const fs::path dir = root / "storage" / "pip-kin";
  EXPECT_EQ(fs::file_size(dir / "banerKey.ban"), 34u);
  EXPECT_EQ(fs::file_size(dir / "banerPic.ban"), 3u + 4 * pixels.size());  // a one-byte length
  // Each file has its lock file beside it, kept for the next write.
  EXPECT_EQ(storageEntries(), (std::vector<std::string>{".banerKey.ban.lock", ".banerPic.ban.lock",
                                                        "banerKey.ban", "banerPic.ban"}));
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
  // The encoding of 10 elements is 45 bytes, so 20 of them cut the vector short and give
  // Amf3Error.
  put(dir / "cut.ban", amf3::encode(AmfValue(std::vector<uint32_t>(10, 7))).substr(0, 20));
  put(dir / "other.ban", std::string("\x0A\x0B\x01", 3));
  // An unknown marker is read as AmfOther rather than as an error, while an empty file gives
  // EOFError instead of Amf3Error.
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
  // Neither the temporary nor a log line survives the failure; only the lock file stays.
  EXPECT_EQ(storageEntries(), (std::vector<std::string>{".banerPic.ban.lock", "banerPic.ban"}));
  EXPECT_EQ(log.size(), 1u);  // only the first, successful write

  // So does a write that is never closed.
  {
    FileStream abandoned;
    abandoned.open(File::applicationStorageDirectory().resolvePath("banerPic.ban"),
                   FileMode::WRITE);
    abandoned.writeObject(std::vector<uint32_t>{9});
  }
  EXPECT_EQ(contents(pic), before);
  EXPECT_EQ(storageEntries(), (std::vector<std::string>{".banerPic.ban.lock", "banerPic.ban"}));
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
  // What is not a regular file keeps its temporary-like name: a FIFO would be opened,
  // locked and removed like a leftover if only the name counted.
  fs::create_directory(dir / ".banerPic.ban.dirDIR");
  fs::create_symlink(dir / "notes.txt", dir / ".banerPic.ban.linkLN");
  ASSERT_EQ(::mkfifo((dir / ".banerPic.ban.fifoFF").c_str(), 0600), 0);
  // A socket's path is short: made in the temporary directory, then moved beside the file.
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const fs::path socketPath = fs::temp_directory_path() / ("pk" + std::to_string(::getpid()));
  ASSERT_LT(socketPath.string().size(), sizeof(address.sun_path));
  std::strcpy(address.sun_path, socketPath.c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  fs::rename(socketPath, dir / ".banerPic.ban.sockSK");
  // An older build's write in progress locks only its temporary file: kept.
  put(dir / ".banerPic.ban.oldBLD", "a write going on");
  const int older = ::open((dir / ".banerPic.ban.oldBLD").c_str(), O_RDONLY | O_CLOEXEC);
  // The exclusive lock is held through the write below; the sweep must skip a temporary that
  // another process still has locked.
  ASSERT_EQ(::flock(older, LOCK_EX | LOCK_NB), 0);

  write("banerPic.ban", std::vector<uint32_t>{2});
  ::close(older);
  ::close(sock);
  std::vector<std::string> kept = others;
  kept.insert(kept.end(), {".banerPic.ban.dirDIR", ".banerPic.ban.linkLN", ".banerPic.ban.fifoFF",
                           ".banerPic.ban.sockSK", ".banerPic.ban.oldBLD", ".banerPic.ban.lock",
                           "banerPic.ban"});
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(storageEntries(), kept);
  EXPECT_TRUE(fs::is_symlink(dir / ".banerPic.ban.linkLN"));
  EXPECT_TRUE(fs::is_fifo(dir / ".banerPic.ban.fifoFF"));
  EXPECT_TRUE(fs::is_socket(dir / ".banerPic.ban.sockSK"));
  EXPECT_EQ(contents(dir / "notes.txt"), "x");
  EXPECT_EQ(contents(dir / "banerPic.ban"), amf3::encode(std::vector<uint32_t>{2}));

  // Writing banerKey.ban sweeps that file's own leftover, which the banerPic.ban write had left
  // alone.
  write("banerKey.ban", std::string("k"));
  EXPECT_FALSE(fs::exists(dir / ".banerKey.ban.a1B2c3"));
}

// Two instances of the game write the same file at once: the second, started while the
// first is about to rename its temporary into place, must not sweep that temporary away
// as a killed write's leftover. It waits for the first and then writes its own.
TEST_F(FileTest, AWriteAboutToRenameKeepsItsTemporaryFromAnotherWritersSweep) {
  const File pic = File::applicationStorageDirectory().resolvePath("banerPic.ban");
  const auto firstThread = std::this_thread::get_id();
  std::thread other;
  std::atomic<bool> otherWaits{false}, otherDone{false};
  std::string otherError;
  std::string firstTemporary;
  // The hook runs at each write step in either thread. Only the first thread, at its RENAMING
  // step, starts the second writer and then holds until that writer is seen waiting for the lock
  // or has finished, with a 10-second cap.
  setWriteStepHookForTests([&](WriteStep step, const std::string& path) {
    if (step == WriteStep::WAITING_FOR_LOCK) otherWaits = true;
    // The thread check keeps the second writer's own RENAMING step from starting yet another
    // thread.
    if (step != WriteStep::RENAMING || std::this_thread::get_id() != firstThread) return;
    firstTemporary = path;
    other = std::thread([&] {
      try {
        // The error is kept as text for the main thread to check after join.
        writeWholeFile(pic, amf3::encode(std::vector<uint32_t>{2}));
      } catch (const IOError& e) {
        otherError = e.what();
      }
      otherDone = true;
    });
    // Held here until the other write has either swept and finished or is seen waiting.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!otherWaits && !otherDone && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  EXPECT_NO_THROW(write("banerPic.ban", std::vector<uint32_t>{1}));
  setWriteStepHookForTests(nullptr);
  ASSERT_TRUE(other.joinable());
  other.join();
  EXPECT_TRUE(otherWaits);
  EXPECT_EQ(otherError, "");
  // 7 bytes: marker, one-byte count, flag byte and one 4-byte pixel.
  EXPECT_EQ(log, std::vector<std::string>{"0 file write banerPic.ban 7"});
  // The first write's temporary was renamed into place, not left or swept.
  EXPECT_FALSE(fs::exists(firstTemporary));
  // The other write came second and stands.
  const fs::path dir = root / "storage" / "pip-kin";
  // The second writer waited for the lock and then wrote, so its content is the one that remains.
  EXPECT_EQ(contents(dir / "banerPic.ban"), amf3::encode(std::vector<uint32_t>{2}));
  EXPECT_EQ(storageEntries(), (std::vector<std::string>{".banerPic.ban.lock", "banerPic.ban"}));
}

// The lock file is opened by name in a directory others may write in: a link or a FIFO
// there is never followed or waited on, and the write fails instead.
TEST_F(FileTest, AWriteWhoseLockFileIsNotARegularFileFails) {
  const fs::path dir = root / "storage" / "pip-kin";
  put(dir / "elsewhere.txt", "keep");
  fs::create_symlink(dir / "elsewhere.txt", dir / ".banerKey.ban.lock");
  ASSERT_EQ(::mkfifo((dir / ".banerPic.ban.lock").c_str(), 0600), 0);
  // A symlinked lock file and a FIFO lock file each make close throw; no target file appears, the
  // link's target is untouched, and nothing is logged.
  for (const char* name : {"banerKey.ban", "banerPic.ban"}) {
    FileStream out;
    out.open(File::applicationStorageDirectory().resolvePath(name), FileMode::WRITE);
    out.writeObject(std::string("k"));
    EXPECT_THROW(out.close(), IOError) << name;
    EXPECT_FALSE(fs::exists(dir / name)) << name;
  }
  EXPECT_EQ(contents(dir / "elsewhere.txt"), "keep");
  EXPECT_TRUE(log.empty());
}

TEST_F(FileTest, WritingOutsideTheDirectoryIsRefused) {
  FileStream out;
  EXPECT_THROW(
      out.open(File::applicationStorageDirectory().resolvePath("../escape.ban"), FileMode::WRITE),
      IOError);
  // The stream never opened, so a write on it also throws IOError.
  EXPECT_THROW(out.writeObject(std::string("x")), IOError);
  EXPECT_FALSE(fs::exists(root / "storage" / "escape.ban"));
}

}  // namespace
