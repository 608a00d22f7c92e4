// Changing the roles of the screen's pages for an operation that draws off the visible page.
#include "screen/page_roles.h"

ScreenImage* Screen_ReadFromWritePage() {
  ScreenImage* const previous = readPage;
  readPage = writePage;
  return previous;
}

void Screen_RestoreReadPage(ScreenImage* page) { readPage = page; }
