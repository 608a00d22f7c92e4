// The screen's text for a screen reader: read from the displayed page's characters, compared with the
// last reading and handed to the platform a few times a second.
#include "screen/private/screen_text.h"

#include <algorithm>
#include <map>

#include "platform/platform.h"
#include "screen/code_page_437.h"
#include "screen/private/page_layout.h"

namespace {

// A reading at every presentation, about 30 a second; the rows handed over about four times a second,
// steady over the readings of the last 0.8 s.
constexpr unsigned kPresentationsPerHandOver = 8;
constexpr size_t kReadingsKept = 24;
constexpr size_t kMostPhrases = 4;

// The readings in a ring whose strings are read into again, so that a reading allocates nothing.
struct Readings {
  unsigned presentations = 0;
  std::vector<std::vector<std::string>> kept = std::vector<std::vector<std::string>>(kReadingsKept);
  size_t latest = 0;
  std::vector<std::string> shown;
};
Readings reader;

bool IsDigit(char code) { return code >= '0' && code <= '9'; }

// Whether the cells from first to end differ in digits alone, if at all.
bool DigitsAlone(const std::string& before, const std::string& after, size_t first, size_t end) {
  for (size_t i = first; i < end; ++i) {
    if (before[i] != after[i] && !(IsDigit(before[i]) && IsDigit(after[i]))) return false;
  }
  return true;
}

bool SameShape(const std::vector<std::string>& one, const std::vector<std::string>& other) {
  if (one.size() != other.size()) return false;
  for (size_t row = 0; row < one.size(); ++row) {
    if (one[row].size() != other[row].size()) return false;
  }
  return true;
}

// The phrase around cell at: outwards until two blanks in a row or the row's end.
std::pair<size_t, size_t> PhraseAround(const std::string& row, size_t at) {
  size_t first = at;
  while (first > 0 && !(row[first - 1] == ' ' && (first == 1 || row[first - 2] == ' '))) --first;
  size_t end = at + 1;
  while (end < row.size() && !(row[end] == ' ' && (end + 1 == row.size() || row[end + 1] == ' '))) ++end;
  return {first, end};
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void AddPhrasesOfRow(const std::string& before, const std::string& after, std::vector<std::string>& phrases) {
  for (size_t cell = 0; cell < after.size() && phrases.size() < kMostPhrases; ++cell) {
    if (before[cell] == after[cell]) continue;
    const auto [first, end] = PhraseAround(after, cell);
    const std::string phrase = Trimmed(after.substr(first, end - first));
    if (!DigitsAlone(before, after, first, end) && phrase.size() > 1) phrases.push_back(phrase);
    cell = end;
  }
}

}  // namespace

void ScreenText_Read(const ScreenImage& page, std::vector<std::string>& rows) {
  const TextGrid grid = Page_Grid(page);
  if (page.pixels == nullptr || (!page.isText && page.characters == nullptr)) {
    rows.clear();
    return;
  }
  const auto columns = static_cast<size_t>(grid.columns);
  rows.resize(static_cast<size_t>(grid.rows));
  size_t cell = 0;
  for (std::string& row : rows) {
    row.resize(columns);
    if (page.isText) {
      for (char& code : row) code = static_cast<char>(page.pixels->byte(2 * cell++));
    } else {
      for (char& code : row) code = static_cast<char>(page.characters->get(cell++));
    }
  }
}

std::vector<std::string> ScreenText_Changes(const std::vector<std::string>& before,
                                            const std::vector<std::string>& after) {
  std::vector<std::string> phrases;
  if (!SameShape(before, after)) return phrases;
  size_t changedRows = 0;
  for (size_t row = 0; row < after.size(); ++row) changedRows += before[row] != after[row] ? 1 : 0;
  if (changedRows * 3 > after.size()) return phrases;
  for (size_t row = 0; row < after.size() && phrases.size() < kMostPhrases; ++row) {
    AddPhrasesOfRow(before[row], after[row], phrases);
  }
  return phrases;
}

std::vector<std::string> ScreenText_Steady(const std::vector<std::vector<std::string>>& readings, size_t latestIndex) {
  if (readings.empty()) return {};
  const std::vector<std::string>& latest = readings[latestIndex];
  std::vector<std::string> steady = latest;
  for (size_t row = 0; row < steady.size(); ++row) {
    std::map<std::string, size_t> counts;
    size_t most = 0;
    for (const std::vector<std::string>& reading : readings) {
      if (SameShape(reading, latest)) most = std::max(most, ++counts[reading[row]]);
    }
    // Of the rows read most often, the one read latest.
    for (size_t back = 0; back < readings.size(); ++back) {
      const std::vector<std::string>& reading = readings[(latestIndex + readings.size() - back) % readings.size()];
      if (SameShape(reading, latest) && counts[reading[row]] == most) {
        steady[row] = reading[row];
        break;
      }
    }
  }
  return steady;
}

std::string ScreenText_Utf8(const std::string& codes) {
  std::string text;
  for (const char code : codes.substr(0, codes.find_last_not_of(' ') + 1)) {
    // Code 0 is an empty cell, shown as a blank.
    const uint16_t unicode = code == 0 ? 0x20 : codePage437Unicode[static_cast<uint8_t>(code)];
    if (unicode < 0x80) {
      text += static_cast<char>(unicode);
    } else if (unicode < 0x800) {
      text += static_cast<char>(0xC0 | unicode >> 6);
      text += static_cast<char>(0x80 | (unicode & 0x3F));
    } else {
      text += static_cast<char>(0xE0 | unicode >> 12);
      text += static_cast<char>(0x80 | (unicode >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (unicode & 0x3F));
    }
  }
  return text;
}

void ScreenText_Follow(const ScreenImage& page) {
  if (!Platform_TakesScreenText()) return;
  reader.latest = (reader.latest + 1) % kReadingsKept;
  ScreenText_Read(page, reader.kept[reader.latest]);
  if (reader.presentations++ % kPresentationsPerHandOver != 0) return;
  // A new screen is handed over once it has been read for as long as a row's steady reading takes.
  for (const std::vector<std::string>& reading : reader.kept) {
    if (!SameShape(reading, reader.kept[reader.latest])) return;
  }
  std::vector<std::string> rows = ScreenText_Steady(reader.kept, reader.latest);
  if (rows == reader.shown) return;
  std::string rowsText;
  for (const std::string& row : rows) rowsText += ScreenText_Utf8(row) + "\n";
  std::string changesText;
  for (const std::string& phrase : ScreenText_Changes(reader.shown, rows)) {
    changesText += ScreenText_Utf8(phrase) + "\n";
  }
  reader.shown = std::move(rows);
  Platform_ShowScreenText(rowsText, changesText);
}
