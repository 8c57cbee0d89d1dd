// Named inputs from keys and pads: the default table, edges, remapping, and the
// table kept in the preferences store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/bindings_text.h"
#include "engine/input/input.h"
#include "engine/input/input_driver.h"
#include "engine/store/prefs_store.h"

namespace pursuit {
namespace {

using testing::InputDriver;

// The preferences key these tests keep a table under; the game passes its own.
constexpr std::string_view kKey = "InputBindings";

// One row of the table test: what the player does, and the state of one axis and four buttons one
// frame later.
struct DefaultCase {
  const char* what;
  std::function<void(InputDriver&)> act;
  float horizontal;
  bool handbrake, useItem, cancel, submit;
};

TEST(InputBindingsTest, DefaultTableFromKeysAndPads) {
  // The stick rows fix the dead zone at 0.2: a push of 0.15 reads as 0, and 0.6 becomes (0.6 -
  // 0.2) / (1 - 0.2) = 0.5. Sources of one axis do not sum: two keys for left still give -1,
  // opposite keys give 0, and a full key outweighs a stick at -0.5. The unplugged row writes the
  // axis directly without connecting the pad, so its value must be ignored. A single pad button
  // may feed two actions, as A does for Handbrake and Submit.
  const std::vector<DefaultCase> cases = {
      {"nothing", [](InputDriver&) {}, 0.f, false, false, false, false},
      {"A", [](InputDriver& d) { d.Press(Key::A); }, -1.f, false, false, false, false},
      {"Left arrow", [](InputDriver& d) { d.Press(Key::Left); }, -1.f, false, false, false, false},
      {"D", [](InputDriver& d) { d.Press(Key::D); }, 1.f, false, false, false, false},
      {"Right arrow", [](InputDriver& d) { d.Press(Key::Right); }, 1.f, false, false, false, false},
      {"A and Left do not add up", [](InputDriver& d) { d.Press(Key::A).Press(Key::Left); }, -1.f,
       false, false, false, false},
      {"A and D cancel", [](InputDriver& d) { d.Press(Key::A).Press(Key::D); }, 0.f, false, false,
       false, false},
      {"stick inside the dead zone",
       [](InputDriver& d) { d.Connect(0).PadAxisTo(0, PadAxis::LeftX, 0.15f); }, 0.f, false, false,
       false, false},
      {"stick past the dead zone is rescaled",
       [](InputDriver& d) { d.Connect(0).PadAxisTo(0, PadAxis::LeftX, 0.6f); }, 0.5f, false, false,
       false, false},
      {"stick full left", [](InputDriver& d) { d.Connect(1).PadAxisTo(1, PadAxis::LeftX, -1.f); },
       -1.f, false, false, false, false},
      {"stick on an unplugged pad", [](InputDriver& d) { d.next().pads[0].axes[0] = -1.f; }, 0.f,
       false, false, false, false},
      {"keys beat a half-pushed stick",
       [](InputDriver& d) { d.Connect(0).PadAxisTo(0, PadAxis::LeftX, -0.6f).Press(Key::D); }, 1.f,
       false, false, false, false},
      {"d-pad left", [](InputDriver& d) { d.Connect(0).PadPress(0, PadButton::DpadLeft); }, -1.f,
       false, false, false, false},
      {"d-pad right", [](InputDriver& d) { d.Connect(0).PadPress(0, PadButton::DpadRight); }, 1.f,
       false, false, false, false},
      {"Space", [](InputDriver& d) { d.Press(Key::Space); }, 0.f, true, false, false, false},
      {"Down arrow", [](InputDriver& d) { d.Press(Key::Down); }, 0.f, true, false, false, false},
      {"right trigger pressed",
       [](InputDriver& d) { d.Connect(0).PadAxisTo(0, PadAxis::RightTrigger, 0.7f); }, 0.f, true,
       false, false, false},
      {"right trigger brushed",
       [](InputDriver& d) { d.Connect(0).PadAxisTo(0, PadAxis::RightTrigger, 0.3f); }, 0.f, false,
       false, false, false},
      {"pad A", [](InputDriver& d) { d.Connect(0).PadPress(0, PadButton::A); }, 0.f, true, false,
       false, true},
      {"Up arrow", [](InputDriver& d) { d.Press(Key::Up); }, 0.f, false, true, false, false},
      {"W", [](InputDriver& d) { d.Press(Key::W); }, 0.f, false, true, false, false},
      {"Left Ctrl", [](InputDriver& d) { d.Press(Key::LeftCtrl); }, 0.f, false, true, false, false},
      {"pad X", [](InputDriver& d) { d.Connect(0).PadPress(0, PadButton::X); }, 0.f, false, true,
       false, false},
      {"pad B", [](InputDriver& d) { d.Connect(2).PadPress(2, PadButton::B); }, 0.f, false, true,
       true, false},
      {"Escape", [](InputDriver& d) { d.Press(Key::Escape); }, 0.f, false, false, true, false},
      {"Backspace", [](InputDriver& d) { d.Press(Key::Backspace); }, 0.f, false, false, true,
       false},
      {"system back key", [](InputDriver& d) { d.Press(Key::AcBack); }, 0.f, false, false, true,
       false},
      {"pad Back", [](InputDriver& d) { d.Connect(0).PadPress(0, PadButton::Back); }, 0.f, false,
       false, true, false},
      {"Enter", [](InputDriver& d) { d.Press(Key::Enter); }, 0.f, false, false, false, true},
      {"pad Start", [](InputDriver& d) { d.Connect(0).PadPress(0, PadButton::Start); }, 0.f, false,
       false, false, true},
      {"S is nothing", [](InputDriver& d) { d.Press(Key::S); }, 0.f, false, false, false, false},
  };
  for (const DefaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    // New for each row, so no key or pad stays held from the row before.
    Input input;
    InputDriver driver(input);
    c.act(driver);
    // What act did becomes visible to the input only with this call.
    driver.Frame();
    // All five are checked in each row, so an input that also sets off an action it should not is
    // caught.
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), c.horizontal);
    EXPECT_EQ(input.GetButton("Handbrake"), c.handbrake);
    EXPECT_EQ(input.GetButton("UseItem"), c.useItem);
    EXPECT_EQ(input.GetButton("Cancel"), c.cancel);
    EXPECT_EQ(input.GetButton("Submit"), c.submit);
  }
}

TEST(InputBindingsTest, ButtonEdgesAcrossFrames) {
  Input input;
  InputDriver d(input);
  // held is the state after the frame; down and up are the edges seen within it. A quick tap can
  // set both edges while held is false.
  struct Step {
    std::function<void()> act;
    bool held, down, up;
  };
  // One run of frames, not separate cases: keys stay down from step to step, so the order matters.
  // Handbrake is held as long as one of its sources is, which is why letting go of Space while
  // Down is pressed gives no up edge, and only the release of the last key does.
  const std::vector<Step> steps = {
      {[&] { d.Press(Key::Space); }, true, true, false},
      {[] {}, true, false, false},
      // A second key of the same button while it is held is no new press.
      {[&] { d.Press(Key::Down); }, true, false, false},
      {[&] { d.Release(Key::Space); }, true, false, false},
      {[&] { d.Release(Key::Down); }, false, false, true},
      {[] {}, false, false, false},
      // Pressed and released between two frames: seen going down and up.
      {[&] { d.Tap(Key::Space); }, false, true, true},
      {[] {}, false, false, false},
      // The trigger has no events of its own: its edges come from the held state.
      {[&] { d.Connect(0).PadAxisTo(0, PadAxis::RightTrigger, 1.f); }, true, true, false},
      {[&] { d.PadAxisTo(0, PadAxis::RightTrigger, 0.f); }, false, false, true},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "frame " << i);
    // The change comes before Frame, so it counts for the frame that is checked right after it.
    steps[i].act();
    d.Frame();
    EXPECT_EQ(input.GetButton("Handbrake"), steps[i].held);
    EXPECT_EQ(input.GetButtonDown("Handbrake"), steps[i].down);
    EXPECT_EQ(input.GetButtonUp("Handbrake"), steps[i].up);
  }
}

TEST(InputBindingsTest, KeysAnyKeyAndUnknownNames) {
  Input input;
  InputDriver d(input);
  d.Press(Key::Q).Frame();
  EXPECT_TRUE(input.GetKey(Key::Q));
  EXPECT_TRUE(input.GetKeyDown(Key::Q));
  EXPECT_TRUE(input.anyKeyDown());
  // Nothing changes in this frame: the key remains held, but its down edge lasts one frame only.
  d.Frame();
  EXPECT_TRUE(input.GetKey(Key::Q));
  EXPECT_FALSE(input.GetKeyDown(Key::Q));
  EXPECT_FALSE(input.anyKeyDown());
  d.Release(Key::Q).Frame();
  EXPECT_TRUE(input.GetKeyUp(Key::Q));
  EXPECT_FALSE(input.GetKey(Key::kCount)) << "out-of-range keys read as not held";
  d.Connect(3).PadPress(3, PadButton::Y).Frame();
  EXPECT_TRUE(input.anyKeyDown()) << "a pad button counts as a key";
  // Pads are counted by connection, not by slot: the one in slot 3 makes a count of one.
  EXPECT_EQ(input.connectedPadCount(), 1);
  EXPECT_TRUE(input.pad(3).added);
  d.Disconnect(3).Frame();
  EXPECT_EQ(input.connectedPadCount(), 0);
  // The slot can still be read in the frame that reports the removal.
  EXPECT_TRUE(input.pad(3).removed);
  // A slot number out of range answers as an unconnected pad.
  EXPECT_FALSE(input.pad(9).connected);

  // Names that are not in the table read as zero or not held, so a caller needs no check of its
  // own.
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.f);
  EXPECT_FALSE(input.GetButton("Jump"));
  EXPECT_FLOAT_EQ(input.GetAxis("Handbrake"), 0.f) << "a button is no axis";
  EXPECT_EQ(input.gyroAttitude(), Quat(1.f, 0.f, 0.f, 0.f)) << "identity without a gyroscope";
}

TEST(InputBindingsTest, RemappingTakesEffectNextFrame) {
  Input input;
  InputDriver d(input);
  // Replaces the whole source list, so Space and the other default sources of the handbrake go at
  // once.
  ASSERT_TRUE(input.bindings().SetSources("Handbrake", {InputSource::FromKey(Key::LeftShift)}));
  d.Press(Key::Space).Frame();
  EXPECT_FALSE(input.GetButton("Handbrake")) << "Space no longer brakes";
  // Space is still down from the frame before; the button now answers to the shift key alone.
  d.Press(Key::LeftShift).Frame();
  EXPECT_TRUE(input.GetButton("Handbrake"));

  // Bind adds a source to those already there. The -1 is the direction in which the key pushes the
  // axis.
  ASSERT_TRUE(input.bindings().Bind("Horizontal", InputSource::FromKey(Key::J, -1)));
  d.Release(Key::LeftShift).Press(Key::J).Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1.f);
  // J stays held while it is unbound, so the drop to 0 comes from the table and not from a
  // release.
  ASSERT_TRUE(input.bindings().Unbind("Horizontal", InputSource::FromKey(Key::J, -1)));
  d.Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.f);

  // Refused changes leave the table as it was.
  EXPECT_FALSE(input.bindings().Bind("Jump", InputSource::FromKey(Key::J)));
  EXPECT_FALSE(input.bindings().Bind("UseItem", InputSource::FromKey(Key::None)));
  // The type is valid but the button number is out of range, which must be refused before it is
  // used to look up a pad button.
  EXPECT_FALSE(input.bindings().Bind("UseItem", InputSource{InputSource::Type::PadButton, 200, 1}));
  // A dead zone of 1 would leave no stick travel to rescale, so the range stops short of it.
  EXPECT_FALSE(input.bindings().SetDeadZone("Horizontal", 1.f));
  EXPECT_FALSE(input.bindings().SetDeadZone("Horizontal", -0.1f));
  EXPECT_TRUE(input.bindings().SetDeadZone("Horizontal", 0.5f));
  d.Connect(0).PadAxisTo(0, PadAxis::LeftX, 0.75f).Release(Key::J).Frame();
  // With the new dead zone, 0.75 becomes (0.75 - 0.5) / (1 - 0.5) = 0.5.
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.5f);

  input.bindings().ResetToDefaults();
  // Stick back at rest, J and the shift key released earlier, so only Space can be holding the
  // handbrake.
  d.PadAxisTo(0, PadAxis::LeftX, 0.f).Press(Key::Space).Frame();
  EXPECT_TRUE(input.GetButton("Handbrake"));
}

TEST(InputBindingsTest, RemappedTableSurvivesTheStoreOnDisk) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // files.
  const auto dir =
      std::filesystem::temp_directory_path() / ("pursuit-bindings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    // This store and input live only in the inner block. They are gone before the directory is
    // opened again, so what is read back can only come from disk.
    PrefsStore store(dir.string());
    Input input;
    input.bindings().SetSources(
        "UseItem", {InputSource::FromKey(Key::E), InputSource::FromPad(PadButton::RightShoulder)});
    // The right stick is bound with -1, which inverts it. The checks after loading rely on this.
    input.bindings().SetSources("Horizontal",
                                {InputSource::FromKey(Key::J, -1), InputSource::FromKey(Key::L, 1),
                                 InputSource::FromAxis(PadAxis::RightX, -1)});
    input.bindings().SetDeadZone("Horizontal", 0.3f);
    input.SaveBindings(store, kKey);
    // Nothing below means anything without a saved file, so a failure here ends the test.
    ASSERT_TRUE(store.Save());
  }
  PrefsStore reopened(dir.string());
  Input input;
  input.LoadBindings(reopened, kKey);
  InputDriver d(input);
  d.Press(Key::E).Press(Key::L).Frame();
  EXPECT_TRUE(input.GetButton("UseItem"));
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.f);
  d.Release(Key::E).Release(Key::L).Press(Key::W).Frame();
  EXPECT_FALSE(input.GetButton("UseItem")) << "W was unbound before saving";
  d.Connect(0).PadAxisTo(0, PadAxis::RightX, 0.65f).Frame();
  // The push of 0.65 becomes (0.65 - 0.3) / (1 - 0.3) = 0.5, and the stored -1 turns it around.
  EXPECT_NEAR(input.GetAxis("Horizontal"), -0.5f, 1e-6f) << "sign and dead zone kept";
  EXPECT_TRUE(input.GetButton("Handbrake") == false);
  d.Press(Key::Space).Frame();
  EXPECT_TRUE(input.GetButton("Handbrake")) << "untouched actions keep their defaults";
  std::filesystem::remove_all(dir);
}

TEST(InputBindingsTest, TextRoundTripsEveryDefault) {
  const InputBindings defaults = InputBindings::Defaults();
  InputBindings other;
  // The actions have to exist beforehand, because text for an unknown action is skipped. They
  // start without sources, and Horizontal has a dead zone far from the default, so a match at the
  // end must come from the text.
  other.AddAction({"Horizontal", ActionKind::Axis, {}, 0.9f});
  for (const char* n : {"Handbrake", "UseItem", "Cancel", "Pause", "Submit"}) {
    other.AddAction({n, ActionKind::Button, {}, 0.1f});
  }
  // The result counts the actions taken from the text: one axis and five buttons.
  EXPECT_EQ(ApplyBindingsText(other, BindingsToText(defaults)), 6);
  // Must hold before the loop, which reads both tables with the same index. The actions were added
  // above in the order of the defaults for the same reason.
  ASSERT_EQ(other.actions().size(), defaults.actions().size());
  for (size_t i = 0; i < defaults.actions().size(); ++i) {
    EXPECT_EQ(other.actions()[i].sources, defaults.actions()[i].sources)
        << defaults.actions()[i].name;
    EXPECT_FLOAT_EQ(other.actions()[i].deadZone, defaults.actions()[i].deadZone);
  }
}

// A stored text and what should be left of it. The two brake flags show whether the Handbrake line
// was taken: either Left Shift has replaced Space, or Space is still in place.
struct StoredCase {
  const char* what;
  std::string text;
  bool spaceBrakes;  // Space still the handbrake
  bool shiftBrakes;  // the stored Left Shift was taken
  // Number of lines that changed an action, as ApplyBindingsText returns it.
  int applied;
  // Whether loading should leave a message on the dev channel.
  bool logged;
};

TEST(InputBindingsTest, StoredGarbageIsSkippedAndDefaultsKept) {
  // Lines stand or fall whole: a bad dead zone also discards the valid key before it, so Space
  // keeps braking. They are judged one by one, so of three lines with one bad key two are applied.
  // Overlong text is the exception, being refused entirely even though its first line is valid.
  // The binary row passes its length explicitly, because a literal that begins with a zero byte
  // would otherwise make an empty string.
  const std::vector<StoredCase> cases = {
      {"good line", "Handbrake: key:LeftShift\n", false, true, 1, false},
      {"windows line ends and comments", "# mine\r\nHandbrake: key:LeftShift\r\n", false, true, 1,
       false},
      {"misspelt key", "Handbrake: key:LeftShfit\n", true, false, 0, true},
      {"unknown device", "Handbrake: mouse:Left\n", true, false, 0, true},
      {"unknown action", "Jump: key:LeftShift\n", true, false, 0, true},
      {"no colon", "Handbrake key:LeftShift\n", true, false, 0, true},
      {"bad dead zone", "Handbrake: key:LeftShift deadzone:7\n", true, false, 0, true},
      {"not a number dead zone", "Handbrake: key:LeftShift deadzone:nan\n", true, false, 0, true},
      {"binary junk", std::string("\x00\xff\xfe:\x01key:\x02", 9), true, false, 0, true},
      {"one bad line among good ones",
       "Handbrake: key:LeftShift\nUseItem: key:Nope\nSubmit: key:Enter\n", false, true, 2, true},
      {"too many sources",
       "Handbrake:" +
           [] {
             std::string s;
             // Each source is valid by itself; the line is refused for the number of them.
             for (int i = 0; i < 17; ++i) s += " key:LeftShift";
             return s;
           }(),
       true, false, 0, true},
      {"far too long", "Handbrake: key:LeftShift\n" + std::string(20000, '#'), true, false, 0,
       true},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines;
    // Set before loading, since the messages under test go to the dev channel.
    log::SetDevEnabled(true);
    log::SetSink([&](std::string_view channel, std::string_view line) {
      if (channel == "dev") lines.emplace_back(line);
    });
    PrefsStore store;
    store.SetString(kKey, c.text);
    Input input;
    input.LoadBindings(store, kKey);
    // Taken out right after loading: only messages from the load are counted, and the sink refers
    // to lines, which ends with this pass of the loop.
    log::SetSink(nullptr);
    log::SetDevEnabled(false);
    // Works both ways: bad text must leave a message, and good text must leave none.
    EXPECT_EQ(!lines.empty(), c.logged);

    InputDriver d(input);
    d.Press(Key::Space).Frame();
    EXPECT_EQ(input.GetButton("Handbrake"), c.spaceBrakes);
    // Space is let go in the same frame, so that only Left Shift can hold the button now.
    d.Release(Key::Space).Press(Key::LeftShift).Frame();
    EXPECT_EQ(input.GetButton("Handbrake"), c.shiftBrakes);
    d.Release(Key::LeftShift).Press(Key::W).Frame();
    // Covers the row with a bad UseItem line as well: the refused line leaves W bound.
    EXPECT_TRUE(input.GetButton("UseItem")) << "other actions keep their defaults";

    InputBindings fresh = InputBindings::Defaults();
    // Applies the text a second time to an untouched default table, to get at the count, which the
    // load above does not hand to the test.
    EXPECT_EQ(ApplyBindingsText(fresh, c.text), c.applied);
  }
}

TEST(InputBindingsTest, StoredValueOfAnotherTypeKeepsDefaults) {
  PrefsStore store;
  // A number under the key where text is expected, as an unrelated writer of the store might
  // leave. Loading must go on without it.
  store.SetInt(kKey, 42);
  Input input;
  input.LoadBindings(store, kKey);
  InputDriver d(input);
  d.Press(Key::Space).Frame();
  EXPECT_TRUE(input.GetButton("Handbrake"));
}

}  // namespace
}  // namespace pursuit
