// The targets that this build's drivers register, and how a board's end reads in a failure message.
#include <algorithm>

#include "e2e/board/board_driver.h"

namespace e2e {
namespace {

// Built on the first call, so a registration that runs during another source file's static
// initialisation finds the vector ready, whatever the order.
std::vector<Target>& Registered() {
  static std::vector<Target> targets;
  return targets;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const End& end) {
  switch (end.kind) {
    case End::Kind::Exited: return out << "exit code " << end.code;
    case End::Kind::Crashed: return out << "crash, " << end.code;
    case End::Kind::Unreported: break;
  }
  return out << "no report of the end";
}

bool RegisterTarget(Target target) {
  std::vector<Target>& targets = Registered();
  targets.push_back(std::move(target));
  // Sorting after each addition keeps the order by platform independent of which driver registers
  // first.
  std::sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) { return a.platform < b.platform; });
  return true;
}

std::vector<const Target*> Targets(std::initializer_list<Platform> platforms) {
  std::vector<const Target*> chosen;
  for (const Target& target : Registered()) {
    // An empty list chooses every registered target.
    if (platforms.size() == 0 || std::find(platforms.begin(), platforms.end(), target.platform) != platforms.end()) {
      // These pointers lead into the registry itself: a later RegisterTarget may move its
      // elements, so register everything before calling this.
      chosen.push_back(&target);
    }
  }
  return chosen;
}

}  // namespace e2e
