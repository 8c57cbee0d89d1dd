// Recording the per-frame snapshots and playing them back.
#include "engine/input/input_recording.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/snapshot_text.h"

namespace pursuit {
namespace {

// A session with every kind of field: keys, taps, touches, pads coming and
// going, focus and a gyroscope, and frame lengths that are not round numbers.
std::vector<InputSnapshot> Session() {
  // One snapshot is changed and pushed four times, so held keys, pads and the frame length carry
  // over unless a later step overwrites them. GoodText's "end 4" counts these frames by hand, and
  // the damaged-file cases search for some of these values as text, so changing a number here can
  // mean changing those strings too.
  std::vector<InputSnapshot> frames;
  InputSnapshot s;
  s.deltaTime = 1.0 / 60.0;
  frames.push_back(s);
  s.keysHeld.set(static_cast<size_t>(Key::A));
  s.keysDown.set(static_cast<size_t>(Key::A));
  // AcBack gets a press and a release edge but no held bit, which is how a tap within one frame
  // looks.
  s.keysDown.set(static_cast<size_t>(Key::AcBack));  // the highest key code
  s.keysUp.set(static_cast<size_t>(Key::AcBack));
  s.deltaTime = 0.0171234567891;
  frames.push_back(s);
  // Edges last one frame: without this the press of A and the tap would be recorded again in the
  // third frame.
  s.ClearEdges();
  s.touchCount = 2;
  // The two touches have ids 0 and 3, so a reader that took the id from the array index would fail
  // on the second one.
  s.touches[0] = {0, TouchPhase::Moved, {12.5f, 700.25f}, {-0.1f, 3.f}};
  s.touches[1] = {3, TouchPhase::Ended, {1279.f, 0.f}, {0.f, 0.f}};
  s.pads[1].connected = s.pads[1].added = true;
  s.pads[1].held = s.pads[1].down = 0x4001;
  // 0.333333343f is written as 0.33333334 in the text, which still reads back as the same float.
  s.pads[1].axes = {-1.f, 0.333333343f, 0.f, 1.f, 0.f, 0.72f};
  frames.push_back(s);
  s.ClearEdges();
  // The pad is reset before the removed flag is set; in the other order the reset would wipe the
  // flag.
  s.pads[1] = PadState{};
  s.pads[1].removed = true;
  s.hasFocus = false;
  s.focusChanged = true;
  s.gyroAvailable = true;
  // The four parts have length sqrt(0.95), about 0.975. Normalizing gives a unit quaternion whose
  // parts are not short decimals, a harder test of the text form.
  s.gyroAttitude = glm::normalize(Quat(0.9f, 0.1f, -0.2f, 0.3f));
  s.touchCount = 0;
  frames.push_back(s);
  return frames;
}

// The process id keeps test processes that run at the same time off each other's files, as in
// "pursuit-4242-run.txt". Tests in one process still need different names.
std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() /
          (std::string("pursuit-") + std::to_string(::getpid()) + "-" + name))
      .string();
}

// Binary mode keeps carriage returns and line feeds as they are on disk. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(InputRecordingTest, RecordThenReplayGivesTheSameSnapshots) {
  const std::vector<InputSnapshot> session = Session();
  const std::string path = TempPath("roundtrip.txt");
  std::string error;
  InputRecorder recorder;
  ASSERT_TRUE(recorder.Open(path, 720, 1280, error)) << error;
  for (const InputSnapshot& s : session) recorder.Write(s);
  // Closing is what makes the recording complete: without it, the replay below would load the
  // frames but complete() would be false.
  ASSERT_TRUE(recorder.Close());

  InputReplay replay;
  ASSERT_TRUE(replay.Open(path, error)) << error;
  EXPECT_EQ(replay.screenWidth(), 720);
  EXPECT_EQ(replay.screenHeight(), 1280);
  EXPECT_TRUE(replay.complete());
  ASSERT_EQ(replay.frameCount(), session.size());
  for (size_t i = 0; i < session.size(); ++i) {
    InputSnapshot got;
    ASSERT_TRUE(replay.Next(got));
    EXPECT_TRUE(got == session[i]) << "frame " << i;
    // Compared for exact equality and not within a tolerance, so 0.0171234567891 has to survive
    // the trip through text unchanged.
    EXPECT_EQ(got.deltaTime, session[i].deltaTime) << "frame lengths read back exactly";
  }
  InputSnapshot after;
  // 5.0 matches no frame length in the session, so finding it intact after the failed Next shows
  // that the snapshot was not touched.
  after.deltaTime = 5.0;
  EXPECT_FALSE(replay.Next(after));
  EXPECT_EQ(after.deltaTime, 5.0) << "nothing written past the end";
  std::remove(path.c_str());
}

TEST(InputRecordingTest, RecordingCutShortByACrashStillPlays) {
  const std::vector<InputSnapshot> session = Session();
  const std::string path = TempPath("crash.txt");
  std::string error;
  {
    // The recorder lives in its own block and is still open while the file is read. Its destructor
    // runs at the end of the block, before the file is removed.
    InputRecorder recorder;
    ASSERT_TRUE(recorder.Open(path, 1280, 720, error));
    for (const InputSnapshot& s : session) recorder.Write(s);
    // The lines are on disk before the recorder closes: read them as a crash would leave them.
    const std::string text = ReadAll(path);
    InputReplay replay;
    ASSERT_TRUE(replay.Load(text, error)) << error;
    EXPECT_FALSE(replay.complete());
    EXPECT_EQ(replay.frameCount(), session.size());
  }
  std::remove(path.c_str());
}

// Builds a valid version 1 text, without a run line, as the base that each damaged case alters.
// AppendSnapshotLine adds no line end, so it is added here.
std::string GoodText() {
  std::string text = "pursuit-input 1\nscreen 1280 720\n";
  for (const InputSnapshot& s : Session()) {
    AppendSnapshotLine(s, text);
    text += '\n';
  }
  return text + "end 4\n";
}

// Changes the first match only. If the text is not there, the test fails and the input comes back
// unchanged, so a case whose search string no longer fits the format is reported at once. EXPECT
// is used because ASSERT cannot return from a function with a result.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

struct BadCase {
  const char* what;
  std::string text;
  const char* mentions;  // part of the message the player sees
};

TEST(InputRecordingTest, DamagedOrForeignFilesAreRefused) {
  const std::string good = GoodText();
  InputReplay check;
  std::string error;
  // The undamaged text must load first; otherwise every refusal below could have a cause other
  // than the damage.
  ASSERT_TRUE(check.Load(good, error)) << error;
  // Each search starts one past the previous match, so the nested calls find the line breaks
  // before frames one, two and three; the last + 1 steps onto the third "f". The cut case keeps
  // ten characters of that line.
  const size_t frame3 = good.find("\nf", good.find("\nf", good.find("\nf") + 1) + 1) + 1;

  // Each case should break one thing only. The extra-fields case, for example, adds a fifth frame
  // line and also raises the count to "end 5", so the count agrees and the junk is the error left
  // to report.
  const std::vector<BadCase> cases = {
      {"empty", "", "empty"},
      {"some other file", "\x89PNG\r\n\x1a\n", "not an input recording"},
      {"another version", Replace(good, "pursuit-input 1", "pursuit-input 9"), "version 9"},
      {"version 2 without its run line", Replace(good, "pursuit-input 1", "pursuit-input 2"),
       "run line"},
      {"damaged run line",
       Replace(Replace(good, "pursuit-input 1", "pursuit-input 2"), "screen 1280 720\n",
               "screen 1280 720\nrun seed=1 =3\n"),
       "run line"},
      {"damaged version", Replace(good, "pursuit-input 1", "pursuit-input x"), "version"},
      {"no screen line", "pursuit-input 1\n", "screen"},
      {"absurd screen", Replace(good, "screen 1280 720", "screen 0 720"), "screen"},
      {"cut mid-line", good.substr(0, frame3 + 10), "cut short"},
      {"frame count mismatch", Replace(good, "end 4", "end 5"), "holds 4"},
      {"lines after the end", good + "f 0 0 0 0 1 0 0\n", "follows the end"},
      {"negative frame length", Replace(good, "f 0.016", "f -0.016"), "frame length"},
      {"a key this game lacks",
       Replace(good, "f 0.016666666666666666 0 0 0",
               "f 0.016666666666666666 fffffffffffffffffffffffffffffff 0 0"),
       "held keys"},
      {"too many touches",
       Replace(good, "f 0.016666666666666666 0 0 0 1 0 0", "f 0.016666666666666666 0 0 0 1 11 0"),
       "touch count"},
      {"touch phase out of range", Replace(good, " 3 3 1279", " 3 9 1279"), "touch phase"},
      {"pad axis beyond full tilt", Replace(good, " -1 0.33333334", " -7 0.33333334"), "pad axis"},
      {"not a number", Replace(good, "12.5", "nan"), "touch position"},
      {"extra fields", Replace(good, "end 4", "f 0.1 0 0 0 1 0 0 junk\nend 5"), "extra"},
      {"double space", Replace(good, "f 0.016666666666666666 0", "f  0.016666666666666666 0"),
       "frame length"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    InputReplay replay;
    std::string why;
    EXPECT_FALSE(replay.Load(c.text, why));
    EXPECT_NE(why.find(c.mentions), std::string::npos) << why;
    // Holds even when the damage comes last: with "end 5" all four frames are good, yet none may
    // be kept.
    EXPECT_EQ(replay.frameCount(), 0u) << "nothing of a refused file plays";
    EXPECT_TRUE(replay.finished());
  }
}

TEST(InputRecordingTest, TheRunLineAndForgivingLineEndsReadBack) {
  const std::string path = TempPath("run.txt");
  std::string error;
  {
    InputRecorder recorder;
    // Passing run fields makes this a version 2 file, as checked below, while GoodText covers
    // version 1.
    ASSERT_TRUE(recorder.Open(path, 1280, 720, error, {{"seed", "7"}, {"stage", "3"}}));
    for (const InputSnapshot& s : Session()) recorder.Write(s);
    ASSERT_TRUE(recorder.Close());
  }
  const std::string text = ReadAll(path);
  std::string crlf;
  // Puts a carriage return before each line feed and copies other characters as they are. That is
  // why the CRLF variant below drops two characters to lose its final line end, and the plain one
  // drops one.
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  struct Variant {
    const char* what;
    std::string text;
  } variants[] = {
      {"as written", text},
      {"CRLF line ends", crlf},
      {"no final newline", text.substr(0, text.size() - 1)},
      {"CRLF and no final newline", crlf.substr(0, crlf.size() - 2)},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.what);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the replay opens the file. Truncating removes the previous variant.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << v.text;
    InputReplay replay;
    ASSERT_TRUE(replay.Open(path, error)) << error;
    EXPECT_EQ(replay.version(), 2);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(replay.run(), (RunFields{{"seed", "7"}, {"stage", "3"}}));
    EXPECT_TRUE(replay.complete());
    ASSERT_EQ(replay.frameCount(), Session().size());
    for (const InputSnapshot& want : Session()) {
      InputSnapshot got;
      ASSERT_TRUE(replay.Next(got));
      EXPECT_TRUE(got == want);
    }
  }
  std::remove(path.c_str());
}

TEST(InputRecordingTest, FilesAreRefusedUnreadAboveTheCapAndNeverBlock) {
  const std::string path = TempPath("huge.txt");
  {
    std::ofstream out(path, std::ios::binary);
    out << "pursuit-input 2\n";
  }
  std::filesystem::resize_file(path, kMaxInputRecordingBytes + 1);  // sparse: costs no disk
  InputReplay replay;
  std::string error;
  EXPECT_FALSE(replay.Open(path, error));
  EXPECT_NE(error.find("far too large"), std::string::npos) << error;
  // mkfifo fails if the path exists, so the oversized file has to go before the same name is used
  // again. Opening a pipe for reading normally waits for a writer, and there is none here.
  std::remove(path.c_str());
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  EXPECT_FALSE(replay.Open(path, error));  // a named pipe is no recording, and no wait
  EXPECT_NE(error.find("named pipe"), std::string::npos) << error;
  std::remove(path.c_str());
}

TEST(InputRecordingTest, MissingFilesAndUnwritablePathsAreReported) {
  InputReplay replay;
  std::string error;
  EXPECT_FALSE(replay.Open("/nonexistent/dir/replay.txt", error));
  EXPECT_NE(error.find("/nonexistent/dir/replay.txt"), std::string::npos);
  InputRecorder recorder;
  EXPECT_FALSE(recorder.Open("/nonexistent/dir/rec.txt", 1, 1, error));
  EXPECT_FALSE(recorder.isOpen());
  recorder.Write(InputSnapshot{});  // harmless when not open
}

}  // namespace
}  // namespace pursuit
