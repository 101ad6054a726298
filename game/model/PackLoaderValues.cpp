// The value records several families share (icons, colours, durations,
// costs, rewards, text replacements, weights) and the references to texts.
#include "game/model/PackLoader.h"


// Reads the small value records that other records embed, and the references to texts. Most
// readers take a sink, a node, a path and the object to fill, a form that lets loaders pass them
// to Value as member pointers; those taking a JsonObject read keys out of an object that is
// already open. Bad values are reported at their path but stay stored, so callers must not take a
// filled record as proof of valid input.
void PackLoader::ReadIcon(const ProblemSink& sink, const json& node, const std::string& path, Icon& icon)
{
	JsonObject object(sink, node, path);
	Text(object, "iconName", icon.iconName);
	object.ContentFile("sprite", icon.sprite);
	object.ContentFile("disabledSprite", icon.disabledSprite);
	object.ContentFile("highlightedSprite", icon.highlightedSprite);
}

void PackLoader::ReadColor(const ProblemSink& sink, const json& node, const std::string& path, Color& color)
{
	JsonObject object(sink, node, path);
	// Pairs each key with the channel it fills. The list's type is deduced from the first entry,
	// so that one must keep its std::pair.
	for(auto [key, channel] : {std::pair{"r", &color.r}, {"g", &color.g}, {"b", &color.b}, {"a", &color.a}})
		if(object.Float(key, *channel) && (*channel < 0.f || *channel > 1.f))
			object.Report(key, "colour channels run from 0 to 1");
}

void PackLoader::ReadVector2(const ProblemSink& sink, const json& node, const std::string& path, Vector2& vector)
{
	JsonObject object(sink, node, path);
	object.Float("x", vector.x);
	object.Float("y", vector.y);
}

void PackLoader::ReadVector3(const ProblemSink& sink, const json& node, const std::string& path, Vector3& vector)
{
	JsonObject object(sink, node, path);
	object.Float("x", vector.x);
	object.Float("y", vector.y);
	object.Float("z", vector.z);
}

// Each part is kept as given, with no upper limit and no carrying over: 90 seconds stay 90
// seconds.
void PackLoader::ReadTime(const ProblemSink& sink, const json& node, const std::string& path, TimeQuantity& time)
{
	JsonObject object(sink, node, path);
	for(auto [key, part] : {std::pair{"days", &time.days}, {"hours", &time.hours},
			{"minutes", &time.minutes}, {"seconds", &time.seconds}})
		if(object.Int(key, *part) && *part < 0)
			object.Report(key, "must not be negative");
}

void PackLoader::ReadCost(const ProblemSink& sink, const json& node, const std::string& path, Cost& cost)
{
	JsonObject object(sink, node, path);
	// The currency is required and must be an item of the kind Currency. The quantity is optional
	// and may be zero.
	KindRef(object, "currency", cost.currency, content->items, "item", "Currency", true);
	if(object.Int("quantity", cost.quantity) && cost.quantity < 0)
		object.Report("quantity", "must not be negative");
}

// For an object that is already open, so a caller can read more keys beside the reward's. The item
// may be of any kind, unlike the currency of a cost.
void PackLoader::ReadReward(JsonObject& object, Reward& reward)
{
	Ref(object, "item", reward.item, content->items, "item", true);
	if(object.Int("quantity", reward.quantity) && reward.quantity < 0)
		object.Report("quantity", "must not be negative");
}

void PackLoader::ReadReward(const ProblemSink& sink, const json& node, const std::string& path, Reward& reward)
{
	JsonObject object(sink, node, path);
	ReadReward(object, reward);
}

void PackLoader::ReadRewards(JsonObject& object, std::string_view key, std::vector<Reward>& rewards)
{
	// Each element is appended before it is read, so a reward with an unknown item still takes its
	// place in the list.
	object.Array(key, [&](const json& node, const std::string& path) {
		ReadReward(object.Sink(), node, path, rewards.emplace_back());
	});
}

void PackLoader::ReadTextReplacements(JsonObject& object, std::vector<TextReplacement>& replacements)
{
	object.Array("textReplacements", [&](const json& node, const std::string& path) {
		JsonObject entry(object.Sink(), node, path);
		TextReplacement& replacement = replacements.emplace_back();
		Value(entry, "textColor", replacement.textColor, &PackLoader::ReadColor);
		Ref(entry, "combatEffect", replacement.combatEffect, content->effects, "effect");
		Enum(entry, "replacementType", replacement.replacementType);
		entry.Int("modifierNum", replacement.modifierNum);
		entry.Bool("ignoreLevelBonus", replacement.ignoreLevelBonus);
	});
}

// Required, but only negative values are refused. It is a weight rather than a share, so 3 is
// accepted.
void PackLoader::ReadWeight(JsonObject& object, float& weight)
{
	if(object.Float("probability", weight, true) && weight < 0.f)
		object.Report("probability", "weight must not be negative");
}

// Records refer to texts by reference into content->texts instead of holding the words. The
// required flag decides whether a missing key is a problem.
void PackLoader::Text(JsonObject& object, std::string_view key, const LocaleText*& out, bool required)
{
	Ref(object, key, out, content->texts, "text", required);
}

void PackLoader::TextList(JsonObject& object, std::string_view key, std::vector<const LocaleText*>& out)
{
	RefList(object, key, out, content->texts, "text");
}
