// Whatever is found at a save path — a directory, a named pipe, a link — is
// never followed, never waited on, never written through, and never stops
// the next save.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "engine/store/guarded_file.h"
#include "engine/store/safe_file.h"
#include "store_test_support.h"

namespace pursuit {
namespace {

namespace fs = std::filesystem;
using LeftoverTest = testing::TempDirTest;

// The text goes in without a terminating NUL, so B("g1") is exactly two bytes.
Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }

// One kind of obstacle. `kind` is what FileKindAt must still report once the obstacle has been
// moved aside. `make` is a plain function pointer, so the lambdas in the table can capture nothing
// and get both paths as arguments.
struct Leftover {
  const char* name;
  FileKind kind;
  // Puts the thing at `at`; `victim` is a file elsewhere that a link may point to.
  void (*make)(const std::string& at, const std::string& victim);
};

const Leftover kLeftovers[] = {
    {"directory", FileKind::Directory,
     [](const std::string& at, const std::string&) { fs::create_directory(at); }},
    {"fifo", FileKind::Fifo,
     [](const std::string& at, const std::string&) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
    {"symlink", FileKind::Symlink,
     [](const std::string& at, const std::string& victim) { fs::create_symlink(victim, at); }},
    {"dangling symlink", FileKind::Symlink,
     [](const std::string& at, const std::string& victim) {
       // The target, victim.txt.nowhere, is never created. A check that follows links would report
       // this name as free although a link occupies it.
       fs::create_symlink(victim + ".nowhere", at);
     }},
};

// Twelve combinations: each of the four obstacles is put at the save itself, at its temporary and
// at its backup.
TEST_F(LeftoverTest, NoLeftoverAtAnyOfTheThreeNamesStopsASaveOrIsFollowed) {
  for (const char* suffix : {"", ".tmp", ".bak"}) {
    for (const Leftover& l : kLeftovers) {
      SCOPED_TRACE(std::string(l.name) + " at carInfo.dat" + suffix);
      // Each combination gets its own directory, for example "fifo.bak" or plain "fifo" for the
      // save itself. The numbering of moved-aside things therefore starts at 1 every time, which
      // the ".not-a-file-1" check relies on.
      const std::string sub = Path(std::string(l.name) + suffix);
      fs::create_directory(sub);
      const std::string file = sub + "/carInfo.dat";
      const std::string victim = sub + "/victim.txt";
      WriteRaw(victim, "not the game's");
      // For ".tmp" and ".bak" a first save gives the next one something to back up. It also leaves
      // the suffixed name free, since a first save has no previous copy to keep. For the empty
      // suffix the save's own name must stay unused, or mkfifo and the other makers would fail on
      // it.
      if (*suffix != '\0') {
        ASSERT_TRUE(WriteFileAtomic(file, B("first")));
      }
      const std::string at = file + suffix;
      l.make(at, victim);

      // With a FIFO in place, an ordinary blocking open for writing would hang here until a reader
      // appeared, so returning at all is part of what is tested.
      ASSERT_TRUE(WriteFileAtomic(file, B("second")));
      EXPECT_EQ(ReadFile(file), B("second"));
      EXPECT_EQ(ReadRaw(victim), "not the game's") << "a link was written through";
      // The ".tmp" name is left out: for a thing found there, only the result of the saves is
      // checked. FileKindAt must describe a link itself and not its target, or neither symlink row
      // could match.
      if (*suffix == '\0' || std::string_view(suffix) == ".bak") {
        // The thing itself is kept, out of the way, for the player to look at.
        EXPECT_EQ(FileKindAt(at + ".not-a-file-1"), l.kind);
        EXPECT_TRUE(Logged("platform", "not a file"));
      }
      // Moving the obstacle away must not cost the backup. The same save goes on to put the
      // previous content, "first", at the freed name.
      if (std::string_view(suffix) == ".bak") {
        EXPECT_EQ(ReadFile(at), B("first"));
      }
      // And the save after that works as always.
      ASSERT_TRUE(WriteFileAtomic(file, B("third")));
      EXPECT_EQ(ReadFile(file), B("third"));
      EXPECT_EQ(FileKindAt(file + ".tmp"), FileKind::Missing);
    }
  }
}

// The plain symlink row is the telling one: its target is a regular, readable file, yet the read
// must be refused because of the link. `out` has to stay empty, so none of "secret" gets through.
TEST_F(LeftoverTest, ReadsRefuseAnythingButARegularFileWithoutWaiting) {
  const std::string victim = Path("victim.txt");
  WriteRaw(victim, "secret");
  for (const Leftover& l : kLeftovers) {
    SCOPED_TRACE(l.name);
    const std::string at = Path(std::string("carInfo.dat-") + l.name);
    l.make(at, victim);
    Bytes out;
    std::string error;
    // A FIFO without a writer would block an ordinary open for ever.
    const ReadStatus status = ReadRegularFile(at, out, &error);
    EXPECT_EQ(status, ReadStatus::NotRegular);
    EXPECT_TRUE(out.empty());
    EXPECT_NE(error, "");
  }
}

// The limit is inclusive: 5000 bytes are too many for a cap of 4096 but pass with a cap of exactly
// 5000. The error names the actual size, which is why the text is searched for "5000".
TEST_F(LeftoverTest, ReadsCapTheSize) {
  const std::string file = Path("big");
  WriteRaw(file, std::string(5000, 'x'));
  Bytes out;
  std::string error;
  EXPECT_EQ(ReadRegularFile(file, out, &error, 4096), ReadStatus::TooLarge);
  EXPECT_NE(error.find("5000"), std::string::npos);
  EXPECT_EQ(ReadRegularFile(file, out, &error, 5000), ReadStatus::Ok);
}

// MoveAside returns the new path and takes the next number when an earlier one is in use, so the
// second call gives ".damaged-2" and leaves "one" alone. An empty string means that nothing was
// moved.
TEST_F(LeftoverTest, MoveAsideNeverReplacesAnEarlierOne) {
  const std::string file = Path("carInfo.dat");
  WriteRaw(file, "one");
  EXPECT_EQ(MoveAside(file, "damaged"), file + ".damaged-1");
  WriteRaw(file, "two");
  EXPECT_EQ(MoveAside(file, "damaged"), file + ".damaged-2");
  EXPECT_EQ(ReadRaw(file + ".damaged-1"), "one");
  EXPECT_EQ(ReadRaw(file + ".damaged-2"), "two");
  EXPECT_EQ(MoveAside(file, "damaged"), "") << "nothing left to move";
}

// --- generations and digests ---------------------------------------------------

class GuardedFileTest : public testing::TempDirTest {
 protected:
  // The judge that GuardedFile::Write consults about copies already on disk. Despite the name it
  // turns down a Mismatch; it accepts Verified and also NoDigest.
  static bool AlwaysGood(const Bytes&, DigestCheck check) { return check != DigestCheck::Mismatch; }
  // Builds a throwaway GuardedFile just to ask for the path. Generation 0 is the current file, and
  // higher numbers are older.
  std::string Gen(int g) const { return GuardedFile(Path("carInfo.dat")).GenerationPath(g); }
};

// Five different contents go in, so after the last write the chain reads g5, g4, g3, g2 and g1 has
// dropped off the end.
TEST_F(GuardedFileTest, KeepsThreeOlderGenerationsAndSkipsUnchangedWrites) {
  GuardedFile f(Path("carInfo.dat"));
  for (const char* content : {"g1", "g2", "g2", "g3", "g4", "g5"}) {
    ASSERT_TRUE(f.Write(B(content), AlwaysGood));
  }
  EXPECT_EQ(ReadFile(Gen(0)), B("g5"));
  EXPECT_EQ(ReadFile(Gen(1)), B("g4"));
  EXPECT_EQ(ReadFile(Gen(2)), B("g3"));
  EXPECT_EQ(ReadFile(Gen(3)), B("g2")) << "the repeated g2 did not push g1 and g2 both out";
  for (int g = 0; g < GuardedFile::kGenerations; ++g) {
    EXPECT_EQ(f.Read(g).check, DigestCheck::Verified) << g;
  }
  // The list stays short however many saves there are.
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(f.Write(B("save " + std::to_string(i)), AlwaysGood));
  const std::string list = ReadRaw(f.DigestPath());
  // By now 45 different contents have been written, 5 above and 40 in the loop. The digest list
  // must have been pruned along the way, but not so far that a generation still on disk loses its
  // line.
  EXPECT_LE(std::count(list.begin(), list.end(), '\n'), 9);
  for (int g = 0; g < GuardedFile::kGenerations; ++g) {
    EXPECT_EQ(f.Read(g).check, DigestCheck::Verified) << g;
  }
}

// Check judges the bytes it is handed, whatever the file holds. The same object answers NoDigest
// once the list is deleted, so the list has to be consulted on disk and not remembered from the
// write.
TEST_F(GuardedFileTest, AnyChangedByteIsAMismatchAndNoListMeansNoDigest) {
  GuardedFile f(Path("carInfo.dat"));
  ASSERT_TRUE(f.Write(B("the save"), AlwaysGood));
  EXPECT_EQ(f.Check(B("the save")), DigestCheck::Verified);
  EXPECT_EQ(f.Check(B("the sbve")), DigestCheck::Mismatch);
  fs::remove(f.DigestPath());
  EXPECT_EQ(f.Check(B("the sbve")), DigestCheck::NoDigest);
}

// "flipped" has no line in the list, so the judge sees a Mismatch when the third write looks at
// the current copy. Instead of becoming generation 1 and pushing "good 1" back, it is moved to
// ".damaged-1".
TEST_F(GuardedFileTest, ACopyThatFailsItsChecksNeverEntersTheChain) {
  GuardedFile f(Path("carInfo.dat"));
  ASSERT_TRUE(f.Write(B("good 1"), AlwaysGood));
  ASSERT_TRUE(f.Write(B("good 2"), AlwaysGood));
  WriteRaw(Gen(0), "flipped");  // damaged in place
  ASSERT_TRUE(f.Write(B("good 3"), AlwaysGood));
  EXPECT_EQ(ReadFile(Gen(1)), B("good 1")) << "the good backup stays where it was";
  EXPECT_EQ(ReadRaw(Gen(0) + ".damaged-1"), "flipped");
  EXPECT_EQ(f.Read(0).check, DigestCheck::Verified);
}

// The list is written before the new file is renamed in, and it names both contents. Whichever of
// the two a crash leaves at generation 0 then has its digest listed. In the opposite order, a
// crash after the rename would make the new save look damaged.
TEST_F(GuardedFileTest, ACrashBetweenListAndFileLeavesBothContentsVerified) {
  GuardedFile f(Path("carInfo.dat"));
  ASSERT_TRUE(f.Write(B("old"), AlwaysGood));
  // What the list holds in the moment before the new file is renamed in.
  WriteRaw(f.DigestPath(), "sha256 " + GuardedFile::Digest(B("new")) + "\nsha256 " +
                               GuardedFile::Digest(B("old")) + "\n");
  EXPECT_EQ(f.Read(0).check, DigestCheck::Verified);
  WriteRaw(Gen(0), "new");
  EXPECT_EQ(f.Read(0).check, DigestCheck::Verified);
}

// There is no list yet, so digests can't settle anything and the judge goes by content. The write
// shifts "current" to 1, "older, good" to 2 and "older, bad" to 3. The rejected one gets no line
// in the new list, so it reads as a Mismatch from then on.
TEST_F(GuardedFileTest, BackupsFromBeforeTheListAreJudgedByTheCaller) {
  WriteRaw(Gen(0), "current");
  WriteRaw(Gen(1), "older, good");
  WriteRaw(Gen(2), "older, bad");
  GuardedFile f(Path("carInfo.dat"));
  auto judge = [](const Bytes& b, DigestCheck check) {
    return check == DigestCheck::Verified ||
           std::string(b.begin(), b.end()).find("bad") == std::string::npos;
  };
  ASSERT_TRUE(f.Write(B("new"), judge));
  EXPECT_EQ(f.Read(1).check, DigestCheck::Verified);  // the old current copy
  EXPECT_EQ(f.Read(2).check, DigestCheck::Verified);  // "older, good"
  EXPECT_EQ(f.Read(3).check, DigestCheck::Mismatch);  // "older, bad" is not vouched for
}

}  // namespace
}  // namespace pursuit
