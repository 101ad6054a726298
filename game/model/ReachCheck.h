// Checks of the pack against what a battle can do with it: a target selector
// that can never select a unit, a special ability its unit can never pay for,
// a trigger the battle never raises for the effect's holder, a trait no stage
// uses. The pack loads with any of them, but the rule it carries never acts
// in play; each is reported at the definition and key that hold it.
#pragma once

#include <functional>
#include <string>

class Content;

namespace ReachCheck {

// Where a problem is (a definition of the pack and the key under it) and
// what it is.
using Report = std::function<void(const void* definition, const std::string& key, const std::string& message)>;

void Check(const Content& content, const Report& report);

} // namespace ReachCheck
