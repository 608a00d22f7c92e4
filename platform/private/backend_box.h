// The modal box that each backend shows, beneath the question and notice boxes of platform.h.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// A question offers Yes and No, which nothing else answers: Escape and the window manager's close do
// nothing. A notice offers OK, which Escape and the close answer too.
enum class BoxKind { Question, Notice };

// Shows the box in front of all windows and blocks the calling thread only, until it is answered.
// The button chosen, counted from 0 in the order offered ("Yes", "No"; "OK"); nullopt when the box
// could not be shown or failed before an answer.
std::optional<size_t> Backend_ShowBox(const std::string& caption, const std::string& text, BoxKind kind);
