// The full-screen video modes: reading the platform's list and choosing the modes for a picture.
#include <SDL/SDL.h>

#include <algorithm>

#include "screen/display.h"

// Keeps the full-screen sizes that SDL lists and picks the tightest fit for a picture.
// Display_ReadVideoModes fills the list afresh on each call. Display_ChooseFullScreenModes returns
// positions in the list it is given, so a choice is good only while that list stays unchanged.
std::vector<VideoMode> videoModes;

namespace {

constexpr int kMinimumModeWidth = 640;
constexpr int kDoublingMaxWidth = 512;
constexpr int kDoublingMaxHeight = 384;

}  // namespace

void Display_ReadVideoModes() {
  videoModes.clear();
  SDL_Rect** modes = SDL_ListModes(nullptr, SDL_FULLSCREEN | SDL_HWSURFACE);
  // nullptr: no mode at all; -1: any size, which leaves nothing to choose from either.
  if (modes == nullptr || modes == reinterpret_cast<SDL_Rect**>(-1)) return;
  for (SDL_Rect** mode = modes; *mode != nullptr; ++mode) videoModes.push_back({(*mode)->w, (*mode)->h});
}

int Display_FullScreenScale(int pictureWidth, int pictureHeight, const VideoMode& mode) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return kPictureScaleMin;
  return std::clamp(std::min(mode.width / pictureWidth, mode.height / pictureHeight), kPictureScaleMin,
                    kPictureScaleMax);
}

FullScreenChoice Display_ChooseFullScreenModes(const std::vector<VideoMode>& modes, int pictureWidth,
                                               int pictureHeight) {
  // A small picture takes only a mode that shows it at least doubled.
  const int scale = pictureWidth <= kDoublingMaxWidth && pictureHeight <= kDoublingMaxHeight ? 2 : 1;
  const int neededWidth = scale * pictureWidth;
  const int neededHeight = scale * pictureHeight;
  FullScreenChoice choice;
  int closestScore = 0;
  int fourByThreeScore = 0;
  for (int i = 0; i < static_cast<int>(modes.size()); ++i) {
    const VideoMode& mode = modes[static_cast<size_t>(i)];
    if (mode.width < kMinimumModeWidth || mode.width < neededWidth || mode.height < neededHeight) continue;
    const int score = (mode.width - neededWidth) + (mode.height - neededHeight);
    if (choice.closest < 0 || score <= closestScore) {
      choice.closest = i;
      closestScore = score;
    }
    if (mode.width / 4 == mode.height / 3 && (choice.closestFourByThree < 0 || score <= fourByThreeScore)) {
      choice.closestFourByThree = i;
      fourByThreeScore = score;
    }
  }
  return choice;
}
