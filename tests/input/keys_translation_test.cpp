// Key events as SDL delivers them, translated into the key texts the program reads.
#include "input/keys_test_support.h"
#include "support/system_keys.h"

namespace {

// One row of the table: events go in order to a keyboard that the fixture has just reset, and keys
// is all that may then be waiting to be read. A row therefore has to press its own modifiers
// first; nothing carries over from the row before.
struct TranslationCase {
  const char* name;
  std::vector<KeyEvent> events;
  // One string for each key read, not for each byte: an extended key is a single entry of two
  // bytes. An empty list states that the events queue nothing.
  std::vector<std::string> keys;
};

// The text of a key without a character: a zero byte, then its code. The braces matter: with
// parentheses the zero would be taken as a repeat count and the string would come out empty. A
// literal such as "\0H" would likewise end at its zero byte.
std::string Extended(char scanCode) { return std::string{'\0', scanCode}; }

// Modifiers and locks arrive as SDL reports them: a press, and a release for a modifier.
const KeyEvent kShift = Down(SDLK_LSHIFT);
// Followed by right Alt it counts as AltGr, so the rows below use it both for Ctrl and as the
// first half of that pair.
const KeyEvent kCtrl = Down(SDLK_LCTRL);
// Left Alt, which stays plain Alt even when the character delivered with it is one from the AltGr
// level.
const KeyEvent kAlt = Down(SDLK_LALT);
// A press with no release after it means the lock is on, since SDL 1.2 reports a lock going off as
// the key's release.
const KeyEvent kCapsLockOn = Down(SDLK_CAPSLOCK);

// Whether a keypad digit comes with a character tells its Num Lock state, and Shift reverses it:
// keypad 2 with '2' reads "2", with Shift as the Down arrow. Digits typed on the keypad under Alt
// build one number whose low byte is queued when Alt goes up: 3, 2, 1 give 321 - 256 = 65, "A",
// and 3, 2, 2 give 66, "B". Another key in between drops the number. Characters beyond ASCII read
// as their code page 437 byte, so 0xE9 gives 0x82.
const TranslationCase kCases[] = {
    {"MainRowTwo", {Down('2', '2')}, {"2"}},
    {"KeypadTwoWithCharacter", {Down(SDLK_KP2, '2')}, {"2"}},
    {"KeypadTwoWithoutCharacter", {Down(SDLK_KP2)}, {Extended('P')}},
    {"KeypadTwoWithCharacterAndShift", {kShift, Down(SDLK_KP2, '2')}, {Extended('P')}},
    {"KeypadTwoWithoutCharacterAndShift", {kShift, Down(SDLK_KP2)}, {"2"}},
    {"KeypadPeriodWithCharacter", {Down(SDLK_KP_PERIOD, '.')}, {"."}},
    {"KeypadDivide", {Down(SDLK_KP_DIVIDE, '/')}, {"/"}},
    {"KeypadDivideWithAlt", {kAlt, Down(SDLK_KP_DIVIDE, '/')}, {Extended('\xA4')}},
    {"KeypadEnter", {Down(SDLK_KP_ENTER, 13)}, {"\r"}},
    {"KeypadEnterWithCtrl", {kCtrl, Down(SDLK_KP_ENTER, 13)}, {"\n"}},
    {"KeypadHomeWithCtrl", {kCtrl, Down(SDLK_KP7)}, {Extended('w')}},
    {"LetterAsDelivered", {Down('a', 'a')}, {"a"}},
    {"LetterWithShiftAsDelivered", {kShift, Down('a', 'A')}, {"A"}},
    {"LetterWithCapsLockAsDelivered", {kCapsLockOn, Down('a', 'A')}, {"A"}},
    {"LetterCaseNotChangedAgain", {kCapsLockOn, kShift, Down('a', 'A')}, {"A"}},
    {"LetterWithoutCharacter", {Down('a')}, {"a"}},
    {"LetterWithoutCharacterShift", {kShift, Down('a')}, {"A"}},
    {"LetterWithoutCharacterCapsLock", {kCapsLockOn, Down('a')}, {"A"}},
    {"LetterWithoutCharacterCapsLockAndShift", {kCapsLockOn, kShift, Down('a')}, {"a"}},
    {"ShiftReleasedBeforeLetter", {kShift, Up(SDLK_LSHIFT), Down('a')}, {"a"}},
    {"CtrlA", {kCtrl, Down('a', 1)}, {"\x01"}},
    {"CtrlShiftA", {kCtrl, kShift, Down('a', 1)}, {"\x01"}},
    {"CtrlAWithoutCharacter", {kCtrl, Down('a')}, {"\x01"}},
    {"AltA", {kAlt, Down('a', 'a')}, {Extended('\x1E')}},
    {"AltOne", {kAlt, Down('1', '1')}, {Extended('\x78')}},
    {"AltZero", {kAlt, Down('0', '0')}, {Extended('\x81')}},
    {"AltF4", {kAlt, Down(SDLK_F4)}, {Extended('\x6B')}},
    {"Enter", {Down(SDLK_RETURN, 13)}, {"\r"}},
    {"Backspace", {Down(SDLK_BACKSPACE, 8)}, {"\b"}},
    {"BackspaceDeliveredAsDelete", {Down(SDLK_BACKSPACE, 127)}, {"\b"}},
    {"CtrlBackspace", {kCtrl, Down(SDLK_BACKSPACE, 127)}, {"\b"}},
    {"DeleteDeliveredWithCharacter", {Down(SDLK_DELETE, 127)}, {Extended('S')}},
    {"Escape", {Down(SDLK_ESCAPE, 27)}, {"\x1B"}},
    {"Tab", {Down(SDLK_TAB, 9)}, {"\t"}},
    {"ShiftTab", {kShift, Down(SDLK_TAB, 9)}, {Extended('\x0F')}},
    {"ShiftTabWithoutCharacter", {kShift, Down(SDLK_TAB)}, {Extended('\x0F')}},
    {"ShiftEnterAsLineFeed", {kShift, Down(SDLK_RETURN, 10)}, {"\r"}},
    {"BackspaceWithoutCharacter", {Down(SDLK_BACKSPACE)}, {"\b"}},
    {"CtrlTabWithoutCharacter", {kCtrl, Down(SDLK_TAB)}, {Extended('\x94')}},
    {"CtrlTabAsTab", {kCtrl, Down(SDLK_TAB, 9)}, {Extended('\x94')}},
    {"CtrlAltTabAsTab", {kCtrl, kAlt, Down(SDLK_TAB, 9)}, {}},
    {"CtrlAltTabWithoutCharacter", {kCtrl, kAlt, Down(SDLK_TAB)}, {}},
    {"CtrlEnterAsCarriageReturn", {kCtrl, Down(SDLK_RETURN, 13)}, {"\n"}},
    {"EscapeWithoutCharacter", {Down(SDLK_ESCAPE)}, {"\x1B"}},
    {"Space", {Down(SDLK_SPACE, ' ')}, {" "}},
    {"Up", {Down(SDLK_UP)}, {Extended('H')}},
    {"Down", {Down(SDLK_DOWN)}, {Extended('P')}},
    {"Left", {Down(SDLK_LEFT)}, {Extended('K')}},
    {"Right", {Down(SDLK_RIGHT)}, {Extended('M')}},
    {"CtrlRight", {kCtrl, Down(SDLK_RIGHT)}, {Extended('t')}},
    {"AltUp", {kAlt, Down(SDLK_UP)}, {Extended('\x98')}},
    {"F1", {Down(SDLK_F1)}, {Extended(';')}},
    {"ShiftF1", {kShift, Down(SDLK_F1)}, {Extended('T')}},
    {"F10", {Down(SDLK_F10)}, {Extended('D')}},
    {"F11", {Down(SDLK_F11)}, {Extended('\x85')}},
    {"CtrlF12", {kCtrl, Down(SDLK_F12)}, {Extended('\x8A')}},
    {"F13HasNoCode", {Down(SDLK_F13)}, {}},
    {"CtrlEscapeWithoutCharacter", {kCtrl, Down(SDLK_ESCAPE)}, {"\x1B"}},
    {"CtrlEnterWithoutCharacter", {kCtrl, Down(SDLK_RETURN)}, {"\n"}},
    {"CtrlEnterAsLineFeed", {kCtrl, Down(SDLK_RETURN, 10)}, {"\n"}},
    {"CtrlTwoWithoutCharacter", {kCtrl, Down('2')}, {Extended('\x03')}},
    {"CtrlSixAsRecordSeparator", {kCtrl, Down('6', 30)}, {"\x1E"}},
    {"CtrlLeftBracket", {kCtrl, Down('[', 27)}, {"\x1B"}},
    {"CtrlBackslash", {kCtrl, Down('\\', 28)}, {"\x1C"}},
    {"CtrlDigitDropped", {kCtrl, Down('1', '1')}, {}},
    {"CtrlWithShiftedCharacterWithoutRow", {kCtrl, kShift, Down('3', 0xA7)}, {"\x15"}},
    {"CtrlWithAltGrCharacterWithoutRow", {kCtrl, Down(SDLK_MODE), Down('4', 0xBC)}, {"\xAC"}},
    {"CtrlAltWithControlCharacterOfDigit", {kCtrl, kAlt, Down('3', 27)}, {Extended('\x7A')}},
    {"PunctuationWithoutCharacterDropped", {Down(',')}, {}},
    {"ShiftedSymbol", {kShift, Down('1', '!')}, {"!"}},
    {"AltCodeWithoutNumLock",
     {kAlt, Down(SDLK_KP3), Up(SDLK_KP3), Down(SDLK_KP2), Up(SDLK_KP2), Down(SDLK_KP1), Up(SDLK_KP1), Up(SDLK_LALT)},
     {"A"}},
    {"AltCodeWithNumLock",
     {Down(SDLK_RALT), Down(SDLK_KP3, '3'), Up(SDLK_KP3), Down(SDLK_KP2, '2'), Up(SDLK_KP2), Down(SDLK_KP1, '1'),
      Up(SDLK_KP1), Up(SDLK_RALT)},
     {"A"}},
    {"AltCodeKeepsTheLowByte", {kAlt, Down(SDLK_KP3), Down(SDLK_KP2), Down(SDLK_KP2), Up(SDLK_LALT)}, {"B"}},
    {"AltCodeBrokenByAnotherKey",
     {kAlt, Down(SDLK_KP6), Down('x', 'x'), Down(SDLK_KP5), Up(SDLK_LALT)},
     {Extended('\x2D')}},
    {"AltAloneQueuesNothing", {kAlt, Up(SDLK_LALT)}, {}},
    {"AltGrAsCtrlAndRightAlt", {kCtrl, Down(SDLK_RALT), Down('q', '@')}, {"@"}},
    {"AltGrAsModeKey", {Down(SDLK_MODE), Down('q', '@')}, {"@"}},
    {"AltGrAsModeKeyWithShift", {Down(SDLK_MODE), kShift, Down(SDLK_COMMA, 0xB7)}, {"\xFA"}},
    // AltGr with a key that types no character takes the Alt column; one that does gives it.
    {"AltGrAsModeKeyWithF1", {Down(SDLK_MODE), Down(SDLK_F1)}, {Extended('\x68')}},
    {"AltGrAsModeKeyWithKeypadDivide", {Down(SDLK_MODE), Down(SDLK_KP_DIVIDE, '/')}, {Extended('\xA4')}},
    {"AltGrAsModeKeyWithKeypadEnter", {Down(SDLK_MODE), Down(SDLK_KP_ENTER, 13)}, {Extended('\xA6')}},
    {"AltGrAsModeKeyWithLetterWithoutCharacter", {Down(SDLK_MODE), Down('a')}, {Extended('\x1E')}},
    {"AltGrAsModeKeyWithEscape", {Down(SDLK_MODE), Down(SDLK_ESCAPE, 27)}, {"\x1B"}},
    {"AltGrAsModeKeyWithArrow", {Down(SDLK_MODE), Down('z', 0x2190)}, {"\x1B"}},
    {"AltGrAsCtrlAndRightAltWithF1", {kCtrl, Down(SDLK_RALT), Down(SDLK_F1)}, {Extended('\x68')}},
    {"AltGrAsCtrlAndRightAltLeavesNoAltCode", {kCtrl, Down(SDLK_RALT), Down('q', '@'), Up('q'), Up(SDLK_RALT)}, {"@"}},
    // Right Alt with a key that has no third level (every key of a layout without AltGr).
    {"RightAltWithAnotherCharacterIsAlt", {Down(SDLK_RALT), Down('q', '@')}, {Extended('\x79')}},
    {"ShiftRightAltWithDigitIsAlt", {kShift, Down(SDLK_RALT), Down('1', '!')}, {Extended('\x78')}},
    {"ShiftRightAltWithPeriodIsAlt", {kShift, Down(SDLK_RALT), Down('.', '>')}, {Extended('\x34')}},
    {"RightAltWithKeypadEqualsIsAlt", {Down(SDLK_RALT), Down(SDLK_KP_EQUALS, '=')}, {Extended('\x83')}},
    {"RightAltWithItsOwnLetterIsAlt", {Down(SDLK_RALT), Down('a', 'a')}, {Extended('\x1E')}},
    {"LeftAltWithAltGrCharacterIsAlt", {kAlt, Down('q', '@')}, {Extended('\x79')}},
    {"EuroSignIsNotInCodePage437", {Down(SDLK_MODE), Down('e', 0x20AC)}, {}},
    {"NoBreakSpaceHasNoCodeOfItsOwn", {Down(0, 0xA0)}, {}},
    {"AccentedLetter", {Down(SDLK_WORLD_73, 0xE9)}, {"\x82"}},
    {"CharacterWithoutKey", {Down(0, 'x')}, {"x"}},
    {"FullWidthLetter", {Down(0, 0xFF21)}, {"A"}},
    {"IdeographicSpace", {Down(0, 0x3000)}, {" "}},
    {"SmileyGlyph", {Down(0, 0x263A)}, {"\x01"}},
    {"KeyRepeat", {Down('a', 'a'), Down('a', 'a'), Up('a')}, {"a", "a"}},
};

// KeyboardTest already is a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class KeyTranslation : public KeyboardTest, public ::testing::WithParamInterface<TranslationCase> {};

TEST_P(KeyTranslation, ReadsAsThePcKey) {
  Send(GetParam().events);
  // Compares the whole queue, so a surplus key fails a row just as a missing or misplaced one
  // does. Strings compare by length too, which keeps the zero byte of an extended key significant.
  EXPECT_EQ(ReadAllKeys(), GetParam().keys);
}

// GoogleTest accepts only letters, digits and underscores here, and each name once per suite, so a
// new row needs a name of that form.
std::string CaseName(const ::testing::TestParamInfo<TranslationCase>& testCase) { return testCase.param.name; }

// A row runs as Events/KeyTranslation.ReadsAsThePcKey/AltA, which lets a filter pick it alone.
INSTANTIATE_TEST_SUITE_P(Events, KeyTranslation, ::testing::ValuesIn(kCases), CaseName);

using KeyCommands = KeyboardTest;

TEST_F(KeyCommands, PauseSwallowsTheNextKey) {
  // The release is sent as well, to show that letting go of Pause does not end the pause.
  Send({Down(SDLK_PAUSE), Up(SDLK_PAUSE)});
  EXPECT_EQ(suspendFlags.load(), kSuspendPaused);
  EXPECT_EQ(eventPending.load(), 1u);
  // This press only ends the pause: its "2" must not reach the queue.
  Send({Down('2', '2'), Up('2')});
  EXPECT_EQ(suspendFlags.load(), 0);
  EXPECT_TRUE(ReadAllKeys().empty());
  // The same key once more, now read as usual, shows that just one press was swallowed.
  Send({Down('2', '2')});
  EXPECT_EQ(ReadAllKeys(), std::vector<std::string>{"2"});
}

// Pause is the exception to the rule that the next key ends a pause. The two presses have no
// release between them, which is also what a held, repeating key sends.
TEST_F(KeyCommands, PauseKeyWhilePausedStaysPaused) {
  Send({Down(SDLK_PAUSE), Down(SDLK_PAUSE)});
  EXPECT_EQ(suspendFlags.load(), kSuspendPaused);
}

// With Ctrl down, Num Lock does the work of the Pause key, down to raising eventPending.
TEST_F(KeyCommands, CtrlNumLockPauses) {
  Send({Down(SDLK_LCTRL), Down(SDLK_NUMLOCK)});
  EXPECT_EQ(suspendFlags.load(), kSuspendPaused);
  EXPECT_EQ(eventPending.load(), 1u);
}

TEST_F(KeyCommands, NumLockAloneOnlyTurnsItOn) {
  Send({Down(SDLK_NUMLOCK)});
  EXPECT_EQ(suspendFlags.load(), 0);
  // A key without a character is held under 100000 plus its SDL symbol; Num Lock is symbol 300.
  // For a lock key, held means that the lock is on.
  EXPECT_TRUE(Keys_IsHeld(100300));
}

TEST_F(KeyCommands, BreakKeysRequestTheEndWithoutPausing) {
  // Ctrl is taken from either side of the keyboard. The last pair matters most: Pause alone
  // suspends the program, but with Ctrl it has to request the end instead.
  const std::vector<std::vector<KeyEvent>> breakKeys = {{Down(SDLK_BREAK)},
                                                        {Down(SDLK_RCTRL), Down(SDLK_SCROLLOCK)},
                                                        {Down(SDLK_LCTRL), Down(SDLK_F15)},
                                                        {Down(SDLK_LCTRL), Down(SDLK_PAUSE)}};
  for (const auto& events : breakKeys) {
    // SetUp resets only once for the whole test, so without this the end requested by the first
    // combination would let the later ones pass unproved.
    TestRuntime_Reset();
    Send(events);
    EXPECT_EQ(endRequested.load(), 1);
    EXPECT_EQ(suspendFlags.load(), 0);
    EXPECT_TRUE(ReadAllKeys().empty());
  }
}

// SDL 1.2 over SDL 2 on X, where right Alt is the layout's level shift: it reports AltGr as right Alt.
struct RightAltAsAltGrCase {
  const char* name;
  // In the order plain, Shift, AltGr, Shift+AltGr, with 0 where a level types nothing. Rows that
  // leave it empty press keys through Down, which gives no scan code; the others use DownOnKey.
  PlatformKeyLevels levels;  // of the key typed
  std::vector<KeyEvent> events;
  std::vector<std::string> keys;
};

// 0x2190 is E2 86 90 in UTF-8. With the middle byte's low six bits, 6, in place of the last
// byte's, it arrives as 0x2000 + 6 * 64 + 6 = 0x2186, the character that the rows below deliver.
constexpr PlatformKeyLevels kZKey{'z', 'Z', 0x2190, 0xA5};
// Both arrows, E2 86 93 and E2 86 91, garble to the same 0x2186, so only the Shift state can tell
// which one was typed.
constexpr PlatformKeyLevels kUKey{'u', 'U', 0x2193, 0x2191};
constexpr PlatformKeyLevels kQKey{'q', 'Q', '@', 0};
// The same event as in the table above, where right Alt with 'q' and '@' reads as Alt+Q. Here the
// test's rightAltShiftsLevel turns it into AltGr.
const KeyEvent kRightAlt = Down(SDLK_RALT);

// Escape and Tab keep their own character under this AltGr, while F1 and keypad Enter take the Alt
// column. Restored arrows then read as code page 437 bytes: 0x2190 as 0x1B, 0x2193 as 0x19, 0x2191
// as 0x18. The last row checks that left Alt is not drawn into the level shift.
const RightAltAsAltGrCase kRightAltAsAltGrCases[] = {
    {"Escape", {}, {kRightAlt, Down(SDLK_ESCAPE, 27)}, {"\x1B"}},
    {"Tab", {}, {kRightAlt, Down(SDLK_TAB, 9)}, {"\t"}},
    {"F1", {}, {kRightAlt, Down(SDLK_F1)}, {Extended('\x68')}},
    {"KeypadEnter", {}, {kRightAlt, Down(SDLK_KP_ENTER, 13)}, {Extended('\xA6')}},
    {"Character", kQKey, {kRightAlt, DownOnKey('q', '@')}, {"@"}},
    // The arrows of code page 437 arrive garbled.
    {"LeftArrow", kZKey, {kRightAlt, DownOnKey('z', 0x2186)}, {"\x1B"}},
    {"DownArrow", kUKey, {kRightAlt, DownOnKey('u', 0x2186)}, {"\x19"}},
    {"UpArrowWithShift", kUKey, {kRightAlt, kShift, DownOnKey('u', 0x2186)}, {"\x18"}},
    {"LeftAltIsAlt", kQKey, {kAlt, DownOnKey('q', '@')}, {Extended('\x79')}},
};

class RightAltAsAltGr : public KeyboardTest, public ::testing::WithParamInterface<RightAltAsAltGrCase> {};

TEST_P(RightAltAsAltGr, ReadsAsAltGrOfThatLevelShift) {
  // The layout has to be in place before the first event is sent, because the keyboard consults it
  // to interpret right Alt and the garbled characters.
  systemKeys.rightAltShiftsLevel = true;
  systemKeys.levels = GetParam().levels;
  Send(GetParam().events);
  EXPECT_EQ(ReadAllKeys(), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(Events, RightAltAsAltGr, ::testing::ValuesIn(kRightAltAsAltGrCases),
                         [](const ::testing::TestParamInfo<RightAltAsAltGrCase>& testCase) {
                           // CaseName takes the other table's parameter type, so this suite names
                           // its rows itself, under the same GoogleTest rules.
                           return std::string(testCase.param.name);
                         });

// SDL 1.2 over SDL 2 reports every press and release of a lock key, with the lock's state after it in its
// modifier state: each is taken as SDL 1.2 reports the key. Ctrl+Num Lock pauses when it turns Num Lock
// on, and only then; Caps Lock stays on over its release.
TEST_F(KeyCommands, LockKeyReportedOnEveryPressAndReleaseIsTakenAsSdl12ReportsIt) {
  // The steps build on each other: each starts from the lock state that the one before left, so
  // they cannot be reordered or run singly.
  const struct {
    int32_t symbol;
    bool down;
    // The lock's bit here, not the direction of the event, decides whether the lock ends up on: a
    // press without KMOD_NUM turns Num Lock off, and a release with it leaves the lock on.
    uint16_t modifiersAfter;
    bool pauses;
    bool held;
  } steps[] = {
      {SDLK_NUMLOCK, true, KMOD_LCTRL | KMOD_NUM, true, true},  // turns it on
      {SDLK_NUMLOCK, false, KMOD_LCTRL | KMOD_NUM, false, true},
      {SDLK_NUMLOCK, true, KMOD_LCTRL, false, false},  // turns it off
      {SDLK_NUMLOCK, false, KMOD_LCTRL, false, false},
      {SDLK_CAPSLOCK, true, KMOD_LCTRL | KMOD_CAPS, false, true},
      {SDLK_CAPSLOCK, false, KMOD_LCTRL | KMOD_CAPS, false, true},
      {SDLK_CAPSLOCK, true, KMOD_LCTRL, false, false},
  };
  // Ctrl stays down through all steps, so a wrongly detected switching on of Num Lock would show
  // as a pause.
  Send({Down(SDLK_LCTRL)});
  for (const auto& step : steps) {
    // Clears the pause of the step before, which would otherwise be counted again and could
    // swallow the next press.
    suspendFlags.store(0);
    if (step.down) {
      // Called directly because KeyEvent has no field for the modifier state, and Send leaves that
      // argument at its default.
      Keys_OnKeyDownEvent(step.symbol, 0, 0, step.modifiersAfter);
    } else {
      Keys_OnKeyUpEvent(step.symbol, step.modifiersAfter);
    }
    // Num Lock, symbol 300, is looked up as 100300 and Caps Lock, symbol 301, as 100301.
    const uint32_t code = 100000 + static_cast<uint32_t>(step.symbol);
    EXPECT_EQ(suspendFlags.load() == kSuspendPaused, step.pauses) << step.symbol << " down " << step.down;
    EXPECT_EQ(Keys_IsHeld(code), step.held) << step.symbol << " down " << step.down;
  }
}

// SDL reports Num Lock switched off at the press, X only when the key is let go: while the key is down its
// event has the last word, and once it is up the system's state again, a press of its own with Ctrl held.
TEST_F(KeyCommands, LockKeysEventHasTheLastWordWhileItsKeyIsDown) {
  Send({Down(SDLK_LCTRL)});
  // What the system itself reports: toggled lists the locks that are on, held the keys that are
  // down. The two are set separately to let the system disagree with SDL's events.
  systemKeys.toggled = {PlatformKey::NumLock};
  Keys_OnKeyDownEvent(SDLK_NUMLOCK, 0, 0, KMOD_LCTRL | KMOD_NUM);
  ASSERT_EQ(suspendFlags.load(), kSuspendPaused);
  // Cleared so that a second pause, from a sync that wrongly turns the lock on again, would be
  // noticed.
  suspendFlags.store(0);
  systemKeys.held = {PlatformKey::NumLock};
  // The event says off while the system still says on with the key down. The sync that follows
  // must keep the event's answer.
  Keys_OnKeyUpEvent(SDLK_NUMLOCK, KMOD_LCTRL);
  Keys_SyncLockStates();
  EXPECT_FALSE(Keys_IsHeld(100300));
  // With the key up the system's state counts again; it now agrees that the lock is off, so this
  // sync changes nothing.
  systemKeys.held.clear();
  systemKeys.toggled.clear();
  Keys_SyncLockStates();
  EXPECT_FALSE(Keys_IsHeld(100300));
  EXPECT_EQ(suspendFlags.load(), 0);
  systemKeys.toggled = {PlatformKey::NumLock};  // switched on where the board did not see the key
  // The key is up and the system reports the lock on, so the sync takes it over. As Ctrl is still
  // held, that pauses just as a press would.
  Keys_SyncLockStates();
  EXPECT_TRUE(Keys_IsHeld(100300));
  EXPECT_EQ(suspendFlags.load(), kSuspendPaused);
}

TEST_F(KeyCommands, ScrollLockWithoutCtrlTogglesItsMarker) {
  Send({Down(SDLK_SCROLLOCK), Up(SDLK_SCROLLOCK)});
  EXPECT_EQ(endRequested.load(), 0);
  // 200011 marks a state, not a key that is down: it stays set after the release and only the next
  // press clears it.
  EXPECT_TRUE(Keys_IsHeld(200011));
  Send({Down(SDLK_SCROLLOCK), Up(SDLK_SCROLLOCK)});
  EXPECT_FALSE(Keys_IsHeld(200011));
}

TEST_F(KeyCommands, AltEnterRequestsFullScreenAndQueuesNothing) {
  Send({Down(SDLK_LALT), Down(SDLK_RETURN, 13), Up(SDLK_RETURN)});
  EXPECT_EQ(Display_FullScreenRequests(), 1);
  // Alt is still down from the first line, and Return was released in between, so this is a new
  // press and not a repeat.
  Send({Down(SDLK_RETURN, 13)});
  // The count is a running total; reading it does not set it back.
  EXPECT_EQ(Display_FullScreenRequests(), 2);
  EXPECT_TRUE(ReadAllKeys().empty());
}

TEST_F(KeyCommands, InsertTogglesTheInsertStateUnlessRepeatedOrModified) {
  Send({Down(SDLK_INSERT), Down(SDLK_INSERT)});  // the repeat finds it held
  EXPECT_TRUE(Keys_IsHeld(200012));
  // The release makes the next press a fresh one, which switches the state off again.
  Send({Up(SDLK_INSERT), Down(SDLK_INSERT), Up(SDLK_INSERT)});
  EXPECT_FALSE(Keys_IsHeld(200012));
  Send({Down(SDLK_LSHIFT), Down(SDLK_INSERT)});
  EXPECT_FALSE(Keys_IsHeld(200012));
  // Toggling and queuing are separate: all four presses give the Insert text, including the repeat
  // and the one with Shift.
  EXPECT_EQ(ReadAllKeys(), (std::vector<std::string>{Extended('R'), Extended('R'), Extended('R'), Extended('R')}));
}

TEST_F(KeyCommands, ReleaseForgetsTheKeyItsPressMade) {
  Send({Down(SDLK_LSHIFT), Down('a', 'A')});
  EXPECT_TRUE(Keys_IsHeld('A'));
  // A release carries only the symbol 'a', and Shift is already up, so working the code out anew
  // would give 'a' and leave 'A' held. The keyboard has to remember what the press made.
  Send({Up(SDLK_LSHIFT), Up('a')});
  EXPECT_FALSE(Keys_IsHeld('A'));
  EXPECT_FALSE(Keys_IsHeld(100304));
}

TEST_F(KeyCommands, CharacterOutsideCodePage437IsHeldButNotQueued) {
  Send({Down('e', 0x20AC)});
  // A character without a code page 437 byte is held under 0x40000000 plus its code point, which
  // keeps it apart from byte codes and from the 100000 range.
  EXPECT_TRUE(Keys_IsHeld(0x40000000u + 0x20AC));
  EXPECT_TRUE(ReadAllKeys().empty());
  Send({Up('e')});
  EXPECT_FALSE(Keys_IsHeld(0x40000000u + 0x20AC));
}

// With symbol 0 there is no key whose later release could be matched to this press, so the
// character would otherwise stay held. Its text is still queued, as the table's row for it shows.
TEST_F(KeyCommands, CharacterWithoutKeyIsReleasedAtOnce) {
  Send({Down(0, 'x')});
  EXPECT_FALSE(Keys_IsHeld('x'));
}

// Character code 0 is held under a marker of its own, 200013. Its text must be one zero byte,
// because an empty string from Keys_ReadKey means that no key is waiting.
TEST_F(KeyCommands, CharacterCodeZeroReadsAsOneZeroByte) {
  Keys_KeyDown(0);
  EXPECT_TRUE(Keys_IsHeld(200013));
  // Built from a count, since a "\0" literal would convert to an empty string.
  EXPECT_EQ(Keys_ReadKey(), std::string(1, '\0'));
  Keys_KeyUp(0);
  EXPECT_FALSE(Keys_IsHeld(200013));
}

}  // namespace
