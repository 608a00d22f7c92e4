// Changing the roles of the screen's pages for an operation that draws off the visible page.
#pragma once

#include "screen/screen_image.h"

// Sends text output to scratch, a copy of the write page, while it lives; the write page itself
// stays as it was. Program thread only.
class ScratchDrawing {
 public:
  explicit ScratchDrawing(ScreenImage& scratch) : page_(writePage) { writePage = &scratch; }
  ~ScratchDrawing() { writePage = page_; }
  ScratchDrawing(const ScratchDrawing&) = delete;
  ScratchDrawing& operator=(const ScratchDrawing&) = delete;

 private:
  ScreenImage* page_;
};

// Makes the write page the read page too, so that what is read back is what was drawn; returns
// the read page that Screen_RestoreReadPage puts back.
ScreenImage* Screen_ReadFromWritePage();
void Screen_RestoreReadPage(ScreenImage* page);
