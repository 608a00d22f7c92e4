// The launcher under Wine, which the Windows tests trust with the end of a program and with the texts of its
// windows: a whole exit code, a crash told from an end, and a message box read through the system.
#include <gtest/gtest.h>

#include "harness/wine_harness.h"

namespace {

using namespace std::chrono_literals;

constexpr xharness::Milliseconds kDeadline = 60s;

struct ProbeEnd {
  const char* name;
  std::vector<std::string> arguments;
  xharness::WindowsEnd end;
};

class LauncherProbe : public ::testing::Test {
 protected:
  xharness::XServer x;
  xharness::WinePrefix prefix{WINE_WORK_FOLDER};
  const std::string probe = prefix.install(LAUNCHER_PROBE, "probe");
};

class LauncherEnd : public LauncherProbe, public ::testing::WithParamInterface<ProbeEnd> {};

TEST_P(LauncherEnd, ReportsHowTheProgramEnded) {
  xharness::WindowsProgramRun run(WINE_LAUNCHER, prefix, x, probe, GetParam().arguments);
  EXPECT_EQ(run.waitEnd(kDeadline), GetParam().end) << run.log();
}

INSTANTIATE_TEST_SUITE_P(
    Launcher, LauncherEnd,
    ::testing::Values(
        ProbeEnd{"WholeExitCode", {"exit", "70000"}, xharness::WindowsEnd::Exited(70000)},
        ProbeEnd{"CrashIsNoEnd", {"crash"}, xharness::WindowsEnd{xharness::WindowsEnd::Kind::Crashed, 0xC0000005}}),
    [](const ::testing::TestParamInfo<ProbeEnd>& probeEnd) { return std::string(probeEnd.param.name); });

TEST_F(LauncherProbe, ReportsAMessageBoxWithItsTextsAndLayout) {
  xharness::WindowsProgramRun run(WINE_LAUNCHER, prefix, x, probe, {"box"});
  const auto box =
      run.waitWindow([](const xharness::WindowsWindow& shown) { return shown.caption == "Launcher Probe"; }, kDeadline);
  ASSERT_TRUE(box) << run.log();
  EXPECT_EQ(box->className, "#32770");
  EXPECT_EQ(box->text, "C:\\probe\ttab\nsecond line");
  EXPECT_EQ(box->buttons, std::vector<std::string>{"OK"});
  const auto window = x.findWindow("Launcher Probe", kDeadline);
  ASSERT_TRUE(window);
  const auto frame = x.windowGeometry(*window);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->width, box->frameWidth);
  EXPECT_EQ(frame->height, box->frameHeight);
  ASSERT_TRUE(x.focus(*window));
  ASSERT_TRUE(x.key("Return"));
  EXPECT_EQ(run.waitEnd(kDeadline), xharness::WindowsEnd::Exited(0)) << run.log();
}

}  // namespace
