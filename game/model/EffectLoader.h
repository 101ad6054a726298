// Reads the fields of a combat effect or lasting effect from its entry in
// content/effects.json, after the content loader has created every
// definition, so that references to effects, statuses, abilities, units and
// texts resolve in any order. Problems are reported with their JSON path; an
// unknown key is reported by the JSON reader when the entry is done.
//
// After the whole pack is loaded, CheckCombatEffects reports what the rules
// would trip over at run time: chains of next effects that loop, and lasting
// effects whose recomputed value would never run down or never finish.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>

class CombatEffect;
class Content;
struct CombatEffectModifier;
class JsonObject;
class ProblemSink;

class EffectLoader {
public:
	// Every field but identity, type and value, which the content loader reads.
	static void LoadFields(JsonObject& object, CombatEffect& effect, const Content& content);
	// One modifier, where another record carries one.
	static void LoadModifier(const ProblemSink& sink, const nlohmann::json& node, const std::string& path,
		CombatEffectModifier& modifier, const Content& content);

	// Calls report(effect, key, message) for each problem of the loaded pack.
	using Report = std::function<void(const CombatEffect& effect, const std::string& key,
		const std::string& message)>;
	static void CheckCombatEffects(const Content& content, const Report& report);
};
